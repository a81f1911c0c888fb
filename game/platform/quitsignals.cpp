/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the event loop through a self-pipe. The handler
 * writes the signal number as one byte to the pipe's write end. A QSocketNotifier on the read end
 * then runs drain(), which hands each byte to the callback. The write end sits in a file-scope
 * variable because a signal handler can reach no object.
 */
#include "platform/quitsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

namespace {

constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler; -1 while no quitsignals lives.
volatile sig_atomic_t writeend = -1;

void onsignal(int sig)
{
    // write may change errno, and the interrupted code may be about to read it, so it is put back.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(sig);
    if (writeend >= 0 && write(writeend, &number, 1) < 0) {
        // A full pipe already holds a request to end.
    }
    errno = saved;
}

void sethandler(int sig, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

} // namespace

quitsignals::quitsignals(std::function<void(int)> onsignal) : onsignal_(std::move(onsignal))
{
    // Without a pipe no handler is installed, and the signals keep their default action.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // This is published before the handlers go in, so a signal that comes at once already finds
    // the pipe.
    writeend = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    for (int sig : handled)
        sethandler(sig, qv::onsignal, SA_RESTART | SA_RESETHAND);
}

quitsignals::~quitsignals()
{
    if (pipe_[0] < 0)
        return;
    for (int sig : handled)
        sethandler(sig, SIG_DFL, 0);
    // This is cleared after the default handlers are back and before the pipe closes, so no
    // handler writes to a closed or reused descriptor.
    writeend = -1;
    delete notifier_;
    close(pipe_[0]);
    close(pipe_[1]);
}

void quitsignals::drain()
{
    unsigned char numbers[16];
    ssize_t n;
    // The read end is nonblocking, so the loop ends once the pipe is empty instead of stalling the
    // event loop.
    while ((n = read(pipe_[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            if (onsignal_)
                onsignal_(numbers[i]);
}

} // namespace qv
