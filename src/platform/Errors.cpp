/*
 * Shows an error in a modal box, or ends the program through qFatal, which never returns.
 */
#include "platform/Errors.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString &message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void AssertionFailure(const char *unit, int line)
{
    qFatal("Assertion failure (%s, line %d)", unit, line);
}
