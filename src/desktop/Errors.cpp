/*
 * Turns errno codes into readable error texts and shows messages in modal boxes over the active
 * window.
 */
#include "desktop/Errors.h"

#include <QApplication>
#include <QMessageBox>

#include <cstring>

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The code fills %1 and its reason %2: on Linux, 13 reads "System Error. Code: 13. Permission
// denied" in an English locale.
OsError::OsError(int code)
    : InOutError(
        QCoreApplication::translate("OsError", "System Error. Code: %1. %2").arg(code).arg(systemReason(code))),
      m_code(code)
{}

void showErrorBox(const QString &message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void showInformationBox(const QString &message)
{
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void assertionFailure(const char *unit, int line) { qFatal("Assertion failure (%s, line %d)", unit, line); }
