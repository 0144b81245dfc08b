/*
 * Starts Qt, passes the command-line arguments after the program name to KorvaneProgram, shows its
 * workbench and runs the event loop.
 */
#include "shell/KorvaneProgram.h"
#include "shell/SignalQuit.h"
#include "shell/Workbench.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    KorvaneProgram program(files);
    SignalQuit quitOnSignal(program.workbench());
    program.workbench()->show();
    return app.exec();
}
