#include "TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvo::platform {
namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};
bool ending = false;

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// Every dialog waiting for an answer returns unanswered, innermost first, so that the
// code behind each goes on (and asks nothing more) before the window closes.
void closeModalDialogs() {
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(shown); dialog && dialog->isVisible())
            dialog->reject();
}

} // namespace

void catchTerminationSignals() {
    if (signalPipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void closeOnTerminationSignals(std::function<void()> close) {
    catchTerminationSignals();
    if (signalPipe[1] < 0) return;
    auto* notifier =
        new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close = std::move(close)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        ending = true;
        closeModalDialogs();
        close();
    });
}

bool programEnding() {
    return ending;
}

} // namespace kelvo::platform
