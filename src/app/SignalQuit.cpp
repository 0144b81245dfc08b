#include "app/SignalQuit.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
// The handler may do next to nothing: it writes one byte that the event
// loop picks up (the self-pipe pattern).
int gSignalFds[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// What each signal did before, put back at the end.
struct sigaction gOldActions[3];
bool gTaken[3] = {false, false, false};

void onTerm(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
    errno = saved;
}
} // namespace

SignalQuit::SignalQuit(QWidget *mainWindow) : m_window(mainWindow)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSignalFds) != 0) {
        qWarning("SIGTERM will end the program without its shutdown: no socket pair");
        return;
    }
    m_notifier = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onSignal(); });
    struct sigaction sa = {};
    sa.sa_handler = onTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        // SIGHUP or SIGINT ignored by whoever started the program (nohup, a
        // background job) stays ignored.
        if (::sigaction(kSignals[i], nullptr, &gOldActions[i]) != 0
            || (kSignals[i] != SIGTERM && gOldActions[i].sa_handler == SIG_IGN))
            continue;
        gTaken[i] = ::sigaction(kSignals[i], &sa, nullptr) == 0;
    }
}

SignalQuit::~SignalQuit()
{
    if (gSignalFds[0] < 0)
        return;
    for (int i = 0; i < 3; ++i)
        if (std::exchange(gTaken[i], false))
            ::sigaction(kSignals[i], &gOldActions[i], nullptr);
    delete m_notifier;
    ::close(gSignalFds[0]);
    ::close(gSignalFds[1]);
    gSignalFds[0] = gSignalFds[1] = -1;
}

void SignalQuit::onSignal()
{
    char buffer[64];
    ssize_t n;
    while ((n = ::read(gSignalFds[1], buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            m_unattended = m_unattended || buffer[i] == SIGTERM || buffer[i] == SIGHUP;
    m_received = true;
    m_closeDialogs = true;
    emit quitRequested(m_unattended);
    closeWindow();
}

void SignalQuit::closeWindow()
{
    if (!m_window || !m_window->isVisible()) // already closed
        return;
    // A dialog in its own loop (open, save, a question) finishes first; the
    // window's close query would otherwise run inside it.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // Nobody answers it after SIGTERM or SIGHUP: it is closed as its
        // close button would (a question then answers Cancel). After SIGINT
        // the dialogs open when it came are closed so (Search waits for
        // nobody); the close query's own question is then answered.
        if (m_unattended || m_closeDialogs)
            modal->close();
        QTimer::singleShot(250, this, [this] { closeWindow(); });
        return;
    }
    m_closeDialogs = false;
    m_window->close();
}
