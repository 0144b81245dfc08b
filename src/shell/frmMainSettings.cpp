/*
 * Derives the settings path from the running executable: /opt/app/tool.bin gives
 * /opt/app/tool.cfg, whatever the working folder.
 */
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QFileInfo>

QString TMainForm::SettingsFileName() const
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
}

void TMainForm::LoadSettings() {}
void TMainForm::SaveSettings() {}
