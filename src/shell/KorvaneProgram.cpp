#include "shell/KorvaneProgram.h"

#include "pages/PageFactory.h"
#include "pages/PageInterfaces.h"
#include "platform/Action.h"
#include "info/LicenceWindow.h"
#include "info/DonationWindow.h"
#include "info/AboutWindow.h"
#include "shell/Workbench.h"

#include <QApplication>

void InitializeApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    Action::InstallIdleUpdates();
}

KorvaneProgram::KorvaneProgram(const QStringList &fileArguments)
{
    gApplicationClosing = false;
    InitializeEditorUnit();
    InitializeApplication();
    fMainForm = std::make_unique<Workbench>();
    fMainForm->CommandLineArguments = fileArguments;
    fMainForm->FormCreate();
    // Then, hidden and owned by the main window: licence, About, donation.
    LicForm = new LicenceWindow(fMainForm.get());
    Form1 = new AboutWindow(fMainForm.get(), nullptr);
    Form2 = new DonationWindow(fMainForm.get());
    Form1->SetDonationWindow(Form2);
    fMainForm->fLicenseWindow = LicForm;
    fMainForm->fAboutWindow = Form1;
}

KorvaneProgram::~KorvaneProgram()
{
    fMainForm.reset();
    FinalizeEditorUnit();
    FinalizeEditAppIntfs();
}
