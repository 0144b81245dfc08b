#include "shell/KorvaneProgram.h"

#include "pages/TEditorFactory.h"
#include "pages/uEditAppIntfs.h"
#include "platform/Action.h"
#include "shell/frmMainWorkbook.h"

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
}

TKorvaneProgram::~TKorvaneProgram()
{
    fMainForm.reset();
    FinalizeEditorUnit();
    FinalizeEditAppIntfs();
}
