#include "app/MainWindow.h"

#include "pages/RecentFiles.h"
#include "files/UserFolders.h"
#include "app/settings/EditorPreferencesFile.h"
#include "build/BuildContext.h"
#include "files/IniFile.h"
#include "app/WindowPlacement.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QStatusBar>
#include <QTimer>
#include <climits>
#include <exception>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kMRUFiles = QStringLiteral("MRUFiles");

// How long the status bar shows a settings file that was not read.
constexpr int kSettingsMessageMs = 15000;
// How long a write waits for another Korvane's write to end.
constexpr int kSettingsLockWaitMs = 3000;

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

QString MainWindow::settingsFileName()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString folder = exe.absolutePath();
    // An installed copy (its desktop entry in ../share/applications) keeps
    // per-user settings even when its folder is writable, as it is for root:
    // nothing writes into the install prefix at run time. A build folder or a
    // portable copy keeps its settings beside the program while it may.
    const QString desktopEntry =
        QStringLiteral("/../share/applications/") + QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    const bool installed = !QGuiApplication::desktopFileName().isEmpty() && QFileInfo::exists(folder + desktopEntry);
    if (!installed && QFileInfo(folder).isWritable())
        return folder + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg");
    return xdgBaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/korvane/korvane.cfg");
}

void MainWindow::loadSettings()
{
    if (!m_placement) {
        m_placement = new WindowPlacement(this);
        connect(m_placement, &WindowPlacement::changed, this, [this] { scheduleSettingsSave(); });
    }
    const IniFile ini(settingsFileName());
    if (!ini.readError().isEmpty()) {
        // Said once; the file is then left as it is, also at the end.
        const QString message = tr("Settings file \"%1\" ignored: %2.").arg(ini.fileName(), ini.readError());
        qWarning("%s", qPrintable(message));
        statusBar()->showMessage(message, kSettingsMessageMs);
    }
    const int left = ini.readInteger(kMain, QStringLiteral("Left"), 0);
    const int top = ini.readInteger(kMain, QStringLiteral("Top"), 0);
    const int width = ini.readInteger(kMain, QStringLiteral("Width"), 0);
    const int height = ini.readInteger(kMain, QStringLiteral("Height"), 0);
    // Otherwise the designed placement stays, position included.
    if (usableRect(left, top, width, height))
        m_placement->setNormalOuterRect(WindowPlacement::ontoScreens(QRect(left, top, width, height)));
    // Set before the window is shown, which keeps it: the window opens
    // maximised and the rectangle above is its normal one.
    if (ini.readInteger(kMain, QStringLiteral("Maximized"), 0) != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Each entry goes to the front, so the last added (MRUFile1) leads.
    const QSignalBlocker quiet(m_recentFiles.get());
    for (int n = 5; n >= 1; --n) {
        const QString entry = ini.readString(kMRUFiles, mruKey(n), QString());
        m_recentFiles->add(entry);
    }
    readEditorPreferences(ini, *m_editorPreferences);
    m_build->setCompilerSettings(CompilerSettings::read(ini));
    m_recentFiles->markStored();
}

void MainWindow::scheduleSettingsSave()
{
    // Not restarted by later changes: at most one write a second.
    if (!m_settingsTimer->isActive())
        m_settingsTimer->start();
}

void MainWindow::saveSettings()
{
    // Runs on the way out of the destructor: nothing may escape, and a
    // failed write leaves the old file as it was.
    QString fileName, error;
    if (!writeSettings(fileName, error))
        reportUnsavedSettings(fileName, error);
}

bool MainWindow::writeSettings(QString &fileName, QString &error)
{
    m_settingsTimer->stop();
    try {
        fileName = settingsFileName();
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!makePrivateFolder(folder)) {
            error = tr("cannot create the folder %1").arg(folder);
            return false;
        }
        // Another Korvane may write the file at the same moment: under the
        // lock, the file is read again just before it is written.
        QLockFile lock(fileName + QStringLiteral(".lock"));
        if (!lock.tryLock(kSettingsLockWaitMs))
            qWarning("Settings file \"%s\" written without its lock file", qPrintable(fileName));
        IniFile ini(fileName);
        QStringList stored;
        for (int n = 1; n <= 5; ++n)
            stored << ini.readString(kMRUFiles, mruKey(n), QString());
        {
            const QSignalBlocker quiet(m_recentFiles.get());
            m_recentFiles->setFiles(m_recentFiles->mergedWith(stored));
        }
        const QRect r = m_placement ? m_placement->normalOuterRect() : frameGeometry();
        ini.writeInteger(kMain, QStringLiteral("Left"), r.left());
        ini.writeInteger(kMain, QStringLiteral("Top"), r.top());
        ini.writeInteger(kMain, QStringLiteral("Width"), r.width());
        ini.writeInteger(kMain, QStringLiteral("Height"), r.height());
        ini.writeInteger(kMain, QStringLiteral("Maximized"), windowState().testFlag(Qt::WindowMaximized) ? 1 : 0);
        // isHidden, not isVisible: the window itself may be closed by now.
        ini.writeInteger(kMain, QStringLiteral("ShowStatusbar"), statusBar()->isHidden() ? 0 : 1);
        for (int i = 1; i <= 5; ++i) {
            const QString entry = m_recentFiles->file(i - 1);
            // A name that cannot stand on one line is not stored.
            if (entry.isEmpty() || !ini.writeString(kMRUFiles, mruKey(i), entry))
                ini.deleteKey(kMRUFiles, mruKey(i));
        }
        writeEditorPreferences(ini, *m_editorPreferences);
        // Only settings changed here: another Korvane's stay as it wrote them.
        if (m_compilerSettingsChanged)
            m_build->compilerSettings().write(ini);
        if (!ini.save()) {
            error = ini.errorString();
            return false;
        }
        m_recentFiles->markStored();
        return true;
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

void MainWindow::reportUnsavedSettings(const QString &fileName, const QString &reason)
{
    const QString text = tr("Settings not saved to %1: %2").arg(fileName, reason);
    qWarning("%s", qPrintable(text));
    emit settingsNotSaved(text);
}
