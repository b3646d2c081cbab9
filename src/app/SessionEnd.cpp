#include "app/SessionEnd.h"

#include "app/MainWindow.h"
#include "platform/SessionEnding.h"
#include "platform/WaitIndicator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// How long the end waits, in slices of 10 ms, for a wait under way to unwind.
constexpr int kUnwindPolls = 300;

#ifdef Q_OS_UNIX
// A signal handler may only write to a pipe; the event loop reads it.
int g_pipe[2] = {-1, -1};

extern "C" {
static void onTerminationSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}
}

bool installHandlers()
{
    if (g_pipe[0] < 0) {
        if (::pipe(g_pipe) != 0)
            return false;
        // Both ends are non-blocking: a full pipe cannot stall the handler, and the read loop
        // stops at an empty pipe instead of freezing the event loop.
        for (int fd : g_pipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

void removeHandlers()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
#endif

}  // namespace

SessionEnd::SessionEnd(MainWindow& window, std::function<void()> quit) : m_window(window), m_quit(std::move(quit))
{
    if (!m_quit)
        m_quit = [] { QCoreApplication::quit(); };
#ifdef Q_OS_UNIX
    if (installHandlers()) {
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readSignals);
    }
#endif
    // The session manager asks every program to save before logging out;
    // this program has nothing to ask then, it keeps its backup and ends.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { end(); });
}

SessionEnd::~SessionEnd()
{
#ifdef Q_OS_UNIX
    removeHandlers();
#endif
    SessionEnding::Clear();
}

void SessionEnd::readSignals()
{
#ifdef Q_OS_UNIX
    char bytes[16];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(g_pipe[0], bytes, sizeof bytes);
        if (n > 0) {
            m_received += int(n);
            m_lastSignal = static_cast<unsigned char>(bytes[n - 1]);
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (!any)
        return;
    if (m_finished) {
        // Still here after the quit steps: something holds the program, and
        // the sender means it. The signal's own action ends it.
        removeHandlers();
        ::raise(m_lastSignal);
        return;
    }
    end();
#endif
}

void SessionEnd::end()
{
    if (m_ended)
        return;
    m_ended = true;
    SessionEnding::Begin();  // a wait under way ends now, as cancelled
    finishEnding();
}

void SessionEnd::finishEnding()
{
    // A wait under way holds the windows' close requests back: let it unwind
    // first (it ends at its next slice), then close.
    if (QtWaitIndicator::AnyWaiting() && m_unwindPolls++ < kUnwindPolls) {
        QTimer::singleShot(10, this, &SessionEnd::finishEnding);
        return;
    }
    m_window.endSession();
    m_finished = true;
    m_quit();
}
