#include "desktop/Errors.h"

#include <QApplication>
#include <QMessageBox>

void showErrorBox(const QString &message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void showInformationBox(const QString &message)
{
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void assertionFailure(const char *unit, int line) { qFatal("Assertion failure (%s, line %d)", unit, line); }
