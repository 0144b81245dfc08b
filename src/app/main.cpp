#include "pages/RecoveryStore.h"
#include "app/KorvaneProgram.h"
#include "app/SignalQuit.h"
#include "app/MainWindow.h"
#include "app/Translations.h"
#include "files/IniFile.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The language is set before the first widget is made: from the
    // settings file (View > Language), else from the locale.
    initializeApplication();
    Translations translations;
    const IniFile settings(MainWindow::settingsFileName());
    translations.install(Translations::chosenLanguage(
        settings.readString(Translations::kSection, Translations::kKey, Translations::kSystem),
        QProcessEnvironment::systemEnvironment()));
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    QString unsavedSettings;
    bool sessionEnding = false;
    bool signalled = false;
    int code = 0;
    {
        KorvaneProgram program(files);
        SignalQuit quitOnSignal(program.mainWindow());
        QObject::connect(program.mainWindow(), &MainWindow::settingsNotSaved, &app,
                         [&](const QString &message) { unsavedSettings = message; });
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&] { sessionEnding = true; });
        // Unsaved text is kept before any question about it is asked. Once
        // every modified page has its copy, SIGTERM and SIGHUP end the
        // program without a question (the next start offers the texts);
        // SIGINT, from someone at the terminal, asks as Exit does.
        QObject::connect(&quitOnSignal, &SignalQuit::quitRequested, &app, [&](bool unattended) {
            if (program.mainWindow()->recoveryStore()->flushAll() && unattended)
                program.mainWindow()->quitKeepingCopies();
        });
        program.mainWindow()->show();
        program.mainWindow()->offerRecovery();
        code = app.exec();
        signalled = quitOnSignal.received();
    } // the settings are written here
    // Standard error has the failed settings write already. Who ended the
    // program with Exit or the close button is told as well; after SIGTERM
    // or at the session's end nobody is there to answer a dialog, and it
    // would hold the logout up.
    if (!unsavedSettings.isEmpty() && !signalled && !sessionEnding) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Korvane IDE"),
                        QCoreApplication::translate("main",
                                                    "The settings (window placement, recent files) could not be saved "
                                                    "anywhere.\n\n%1")
                            .arg(unsavedSettings),
                        QMessageBox::Ok);
        box.exec();
    }
    return code;
}
