#include "platform/Errors.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString &message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}
