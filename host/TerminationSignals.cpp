/*
 * Turns signals into Qt signals by way of a pipe, since a handler may do very little itself. The
 * handler and the object share the file-level `pipeEnds`, so the pipe must be open before the
 * handlers go in and close after they are gone.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace drillbook::host {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe from the handler to the event loop: [0] read by the loop, [1] written by the handler.
int pipeEnds[2] = {-1, -1};

// Async-signal-safe: only write(2), and errno as the interrupted code left it.
extern "C" void OnSignal(int signal) {
    const int saved = errno;
    // Both signal numbers fit in a byte: SIGINT is 2, SIGTERM 15.
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Non-blocking at both ends: a full pipe cannot hang the handler, and OnReadable's loop can
    // end.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "drillbook-host: no pipe for signals: %s\n", std::strerror(errno));
        // notifier_ stays null, which tells the destructor that no handler was installed.
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Default actions return before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

// Drains the pipe, emitting once per byte, until read() finds it empty and returns -1.
void TerminationSignals::OnReadable() {
    unsigned char byte = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) emit Received(byte);
}

}  // namespace drillbook::host
