#include "termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace zazo {

#ifdef Q_OS_UNIX
namespace {
// Written by the handler, read on the event loop: the handler itself may do nothing else.
int wakeFds[2] = {-1, -1};

volatile sig_atomic_t signalsSeen = 0;

void onSignal(int signal) {
    // A second signal while the first is still being handled: the user insists, and the
    // program ends at once rather than wait for anything.
    if (signalsSeen) ::_exit(128 + signal);
    signalsSeen = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[0], &byte, 1);
}
} // namespace

void TerminationSignals::install() {
    if (wakeFds[0] != -1) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeFds) != 0) return;
    for (int fd : wakeFds) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(wakeFds[0], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {
    if (wakeFds[1] == -1) return;
    auto *notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [notifier] {
        char buffer[16];
        if (::read(wakeFds[1], buffer, sizeof buffer) <= 0) return;
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
}
#else
void TerminationSignals::install() {}
TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}
#endif

} // namespace zazo
