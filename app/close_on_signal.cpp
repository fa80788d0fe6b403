#include "close_on_signal.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the user-interface thread reads
// the other end and closes the windows there. Both ends are non-blocking, so a
// burst of signals cannot stall the handler on a full socket.
int signalSockets[2] = {-1, -1};

extern "C" void announceTerminationSignal(int)
{
    const int savedErrno = errno;
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &signalled, 1);
    errno = savedErrno;
}

}  // namespace

void closeWindowsOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char signalled[64];
        while (::read(signalSockets[1], signalled, sizeof signalled) > 0) {
        }
        QApplication::closeAllWindows();
    });

    struct sigaction action = {};
    action.sa_handler = announceTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

#else

// Windows sends a window program no such signals.
void closeWindowsOnTerminationSignals() {}

#endif
