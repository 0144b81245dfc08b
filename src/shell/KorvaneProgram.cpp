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
    TAction::InstallIdleUpdates();
}

TKorvaneProgram::TKorvaneProgram(const QStringList &fileArguments)
{
    gApplicationClosing = false;
    InitializeEditorUnit();
    InitializeApplication();
    fMainForm = std::make_unique<TKorvaneMainForm>();
    fMainForm->CommandLineArguments = fileArguments;
    fMainForm->FormCreate();
    // Then, hidden and owned by the main window: licence, About, donation.
    LicForm = new TLicForm(fMainForm.get());
    Form1 = new TForm1(fMainForm.get(), nullptr);
    Form2 = new TForm2(fMainForm.get());
    Form1->SetDonationWindow(Form2);
    fMainForm->LicenseWindow = LicForm;
    fMainForm->AboutWindow = Form1;
}

TKorvaneProgram::~TKorvaneProgram()
{
    fMainForm.reset();
    FinalizeEditorUnit();
    FinalizeEditAppIntfs();
}
