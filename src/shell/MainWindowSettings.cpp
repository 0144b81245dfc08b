#include "shell/MainWindow.h"

#include "pages/CommandModule.h"
#include "shell/IniFile.h"
#include "shell/WindowPlacement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStatusBar>
#include <climits>
#include <exception>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kMRUFiles = QStringLiteral("MRUFiles");

QString mruKey(int n) { return QString::asprintf("MRUFile%d", n); }

// A rectangle a window can take: positive size within the window system's
// limit, and edges that do not overflow.
bool usableRect(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX)
        return false;
    return qint64(left) + width <= INT_MAX && qint64(top) + height <= INT_MAX;
}
} // namespace

QString MainWindow::SettingsFileName() const
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
}

void MainWindow::LoadSettings()
{
    if (!fPlacement)
        fPlacement = new WindowPlacement(this);
    const IniFile ini(SettingsFileName());
    const int left = ini.ReadInteger(kMain, QStringLiteral("Left"), 0);
    const int top = ini.ReadInteger(kMain, QStringLiteral("Top"), 0);
    const int width = ini.ReadInteger(kMain, QStringLiteral("Width"), 0);
    const int height = ini.ReadInteger(kMain, QStringLiteral("Height"), 0);
    // Otherwise the designed placement stays, position included.
    if (usableRect(left, top, width, height))
        fPlacement->SetNormalOuterRect(WindowPlacement::OntoScreens(QRect(left, top, width, height)));
    // Set before the window is shown, which keeps it: the window opens
    // maximised and the rectangle above is its normal one.
    if (ini.ReadInteger(kMain, QStringLiteral("Maximized"), 0) != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Each entry goes to the front, so the last added (MRUFile1) leads.
    for (int n = 5; n >= 1; --n) {
        const QString entry = ini.ReadString(kMRUFiles, mruKey(n), QString());
        if (!entry.isEmpty() && gCommandModule)
            gCommandModule->AddMRUEntry(entry);
    }
}

void MainWindow::SaveSettings()
{
    // Runs on the way out of the destructor: nothing may escape, and a
    // failed write leaves the old file as it was.
    try {
        IniFile ini(SettingsFileName());
        const QRect r = fPlacement ? fPlacement->NormalOuterRect() : frameGeometry();
        ini.WriteInteger(kMain, QStringLiteral("Left"), r.left());
        ini.WriteInteger(kMain, QStringLiteral("Top"), r.top());
        ini.WriteInteger(kMain, QStringLiteral("Width"), r.width());
        ini.WriteInteger(kMain, QStringLiteral("Height"), r.height());
        ini.WriteInteger(kMain, QStringLiteral("Maximized"), windowState().testFlag(Qt::WindowMaximized) ? 1 : 0);
        // isHidden, not isVisible: the window itself may be closed by now.
        ini.WriteInteger(kMain, QStringLiteral("ShowStatusbar"), StatusBar->isHidden() ? 0 : 1);
        for (int i = 1; i <= 5; ++i) {
            const QString entry = gCommandModule ? gCommandModule->GetMRUEntry(i - 1) : QString();
            // A name that cannot stand on one line is not stored.
            if (entry.isEmpty() || !ini.WriteString(kMRUFiles, mruKey(i), entry))
                ini.DeleteKey(kMRUFiles, mruKey(i));
        }
        if (!ini.UpdateFile())
            qWarning("Settings not saved to %s: %s", qPrintable(ini.FileName()), qPrintable(ini.ErrorString()));
    } catch (const std::exception &e) {
        qWarning("Settings not saved: %s", e.what());
    }
}
