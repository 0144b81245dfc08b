#include "process/CopyStopper.h"

#include "process/ProcessTree.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr auto kStopPause = std::chrono::milliseconds(CopyStopper::kPauseMs);
const QByteArray kDeletedMark(" (deleted)");

// The path a running copy's /proc/<pid>/exe would show: the folder with its
// links resolved, then the file name as given (a target that is itself a
// symbolic link thus matches nothing rather than whatever it points to).
QByteArray canonicalTarget(const QString &exePath)
{
    if (exePath.isEmpty())
        return {};
    const QFileInfo info(exePath);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || info.fileName().isEmpty())
        return {};
    return QFile::encodeName(QDir(folder).filePath(info.fileName()));
}

bool hasRealUid(const QByteArray &procDir, uid_t uid)
{
    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen((procDir + "/status").constData(), "re"),
                                                      &std::fclose);
    if (!file)
        return false;
    char line[256];
    while (std::fgets(line, sizeof line, file.get())) {
        unsigned long real = 0;
        if (std::sscanf(line, "Uid: %lu", &real) == 1)
            return uid_t(real) == uid;
    }
    return false;
}

bool runsFile(const QByteArray &procDir, const QByteArray &target)
{
    const QByteArray exeLink = procDir + "/exe";
    char buffer[PATH_MAX + 16];
    const ssize_t n = ::readlink(exeLink.constData(), buffer, sizeof buffer);
    if (n <= 0 || std::size_t(n) >= sizeof buffer)
        return false; // gone, a zombie, or a kernel thread
    const QByteArray link(buffer, int(n));
    if (link == target)
        return true;
    // The file was replaced (rebuilt) while the copy ran: the link then
    // names the old file with a mark; the link itself still stats the old
    // inode, whose link count 0 tells the mark apart from a file name that
    // really ends that way.
    if (!link.endsWith(kDeletedMark) || link.chopped(kDeletedMark.size()) != target)
        return false;
    struct stat st {};
    return ::stat(exeLink.constData(), &st) == 0 && st.st_nlink == 0;
}

void sendSignal(pid_t pid, int pidFd, int signal)
{
#ifdef SYS_pidfd_send_signal
    if (pidFd >= 0 && ::syscall(SYS_pidfd_send_signal, pidFd, signal, nullptr, 0) == 0)
        return;
    if (pidFd >= 0 && errno != ENOSYS)
        return; // it has ended meanwhile
#else
    (void)pidFd;
#endif
    ::kill(pid, signal);
}

// Sends `signal` to every process of the calling user whose executable is
// the file at exePath (0: none, the copies are only counted); answers the
// number found in one pass.
int signalCopies(const QString &exePath, int signal)
{
    const QByteArray target = canonicalTarget(exePath);
    if (target.isEmpty())
        return 0;
    const std::unique_ptr<DIR, int (*)(DIR *)> proc(::opendir("/proc"), &::closedir);
    if (!proc)
        return 0;
    const uid_t uid = ::getuid();
    const pid_t self = ::getpid();
    int found = 0;
    while (const dirent *entry = ::readdir(proc.get())) {
        char *end = nullptr;
        const long value = std::strtol(entry->d_name, &end, 10);
        if (value <= 0 || *end != '\0' || pid_t(value) == self)
            continue;
        const pid_t pid = pid_t(value);
        const QByteArray procDir = "/proc/" + QByteArray::number(pid);
        // The executable first: one look at a link rules out nearly every
        // process, where the handle and the owner cost several calls each.
        if (!runsFile(procDir, target))
            continue;
        const int pidFd = openPidFd(pid);
        if (pidFd < 0 && errno == ESRCH)
            continue;
        // Looked at again with the process held: its id may have been reused.
        if (hasRealUid(procDir, uid) && runsFile(procDir, target)) {
            ++found;
            if (signal != 0)
                sendSignal(pid, pidFd, signal);
        }
        if (pidFd >= 0)
            ::close(pidFd);
    }
    return found;
}

} // namespace

int CopyStopper::killAll(const QString &exePath) { return signalCopies(exePath, SIGKILL); }

int CopyStopper::terminateAll(const QString &exePath) { return signalCopies(exePath, SIGTERM); }

int CopyStopper::countRunning(const QString &exePath) { return signalCopies(exePath, 0); }

void CopyStopper::stopNow(const QString &exePath, int graceMs)
{
    if (terminateAll(exePath) == 0)
        return;
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < graceMs) {
        std::this_thread::sleep_for(kStopPause);
        if (countRunning(exePath) == 0)
            return;
    }
    // Bounded: a copy that survives SIGKILL (stuck in the kernel) must not
    // hang the caller.
    for (int pass = 0; pass < kPasses; ++pass) {
        if (killAll(exePath) == 0)
            return;
        std::this_thread::sleep_for(kStopPause);
    }
}

bool CopyStopper::mayStop(const QString &source, const QString &target)
{
    if (target == source || !QFileInfo(source).isFile())
        return false;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString built = QFileInfo(target).canonicalFilePath();
    return built.isEmpty() || built != self;
}

CopyStopper::CopyStopper(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kPauseMs);
    connect(&m_timer, &QTimer::timeout, this, &CopyStopper::look);
}

void CopyStopper::stop(const QString &exePath, int graceMs)
{
    m_exePath = exePath;
    m_graceMs = graceMs;
    m_killPasses = 0;
    m_finishQueued = false; // an earlier stop's end no longer counts
    m_since.start();
    if (terminateAll(exePath) > 0) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    m_finishQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_finishQueued)
                finish(true);
        },
        Qt::QueuedConnection);
}

void CopyStopper::look()
{
    if (m_since.elapsed() < m_graceMs) {
        if (countRunning(m_exePath) == 0)
            finish(true);
        return;
    }
    if (killAll(m_exePath) == 0)
        finish(true);
    else if (++m_killPasses >= kPasses)
        finish(false);
}

void CopyStopper::finish(bool allEnded)
{
    // Cleared before the signal, so that a directly connected slot can call stop() again without
    // its new run being undone here.
    m_timer.stop();
    m_finishQueued = false;
    emit finished(allEnded);
}
