// quorvale-guardian DISPLAY: the game starts it before it first switches the
// screen. It records the screen as it is (its size and the modes that its
// main output lists), says it is ready, and waits. The game tells it when the
// screen is back as recorded; when the game's end of the link closes, which
// happens however the game ends (also killed or crashed, when none of the
// game's own code runs), the guardian puts the recorded size back and takes
// off every mode the game added, unless the game has said it did so itself.
// It never outlives the X server: a lost connection ends it at once.
#include "platform/guardianlink.h"
#include "platform/xscreen.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

using namespace qv;

struct recording {
    screensize size;
    RROutput output = 0;
    std::vector<RRMode> modes;
};

int serverlost(Display *)
{
    std::_Exit(0);
}

std::vector<RRMode> addedsince(Display *dpy, const recording &r)
{
    std::vector<RRMode> added;
    if (!r.output)
        return added;
    for (RRMode m : xscreen::outputmodes(dpy, r.output))
        if (std::find(r.modes.begin(), r.modes.end(), m) == r.modes.end())
            added.push_back(m);
    return added;
}

bool asrecorded(Display *dpy, const recording &r)
{
    return xscreen::current(dpy) == r.size && addedsince(dpy, r).empty();
}

// The server may be taking away the game's own modes at the same moment
// (it does so when the game's connection closes), so the result is looked
// at again and the work repeated a few times if needed.
void putback(Display *dpy, const recording &r)
{
    for (int attempt = 0; attempt < 3 && !asrecorded(dpy, r); ++attempt) {
        if (xscreen::current(dpy) != r.size)
            xscreen::setsize(dpy, r.size.width, r.size.height);
        for (RRMode m : addedsince(dpy, r))
            xscreen::removemode(dpy, {r.output, m, false});
    }
    XSync(dpy, False);
}

// Waits for the end of the link; the last word of the game before it.
char waitforend(Display *dpy)
{
    char last = 0;
    for (;;) {
        pollfd watch[2] = {{guardianlink::fd, POLLIN, 0}, {ConnectionNumber(dpy), POLLIN, 0}};
        if (poll(watch, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return last;
        }
        if (watch[1].revents) {
            // Nothing is asked of the server here: readable means it has
            // gone, and Xlib's reading then ends the guardian.
            while (XPending(dpy) > 0) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
        }
        if (watch[0].revents) {
            char words[64];
            const ssize_t n = read(guardianlink::fd, words, sizeof words);
            if (n > 0)
                last = words[n - 1];
            else if (n == 0 || errno != EINTR)
                return last;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    // Signals sent to the terminal's group are the game's to handle.
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    Display *dpy = XOpenDisplay(argv[1]);
    if (!dpy)
        return 1;
    XSetIOErrorHandler(serverlost);

    recording r;
    r.size = xscreen::current(dpy);
    r.output = xscreen::mainoutput(dpy);
    if (r.output)
        r.modes = xscreen::outputmodes(dpy, r.output);
    if (write(guardianlink::fd, &guardianlink::ready, 1) != 1)
        return 1;

    if (waitforend(dpy) != guardianlink::restored)
        putback(dpy, r);
    XCloseDisplay(dpy);
    return 0;
}
