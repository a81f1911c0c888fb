// quorvale-guardian DISPLAY WIDTHxHEIGHT [OUTPUT:MODE...]: the game starts it before it first
// switches the screen, and again if it ever goes away while the game runs.
// It connects to the display, says it is ready and listens: the game tells
// it when the screen runs in a size of the game's, when it is back, and each
// mode the game puts on an output's list or takes off again. When the game's
// end of the link closes, which happens however the game ends (also killed
// or crashed, when none of the game's own code runs), the guardian puts the
// size it was given back and takes off the modes that the game added,
// unless the game has said it did so itself. Modes that other programs put
// on the list meanwhile are theirs, and stay. The guardian never outlives
// the X server: a lost connection ends it at once.
#include "platform/guardianlink.h"
#include "platform/xscreen.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;

// What the game has told so far.
struct told {
    screensize giveback;
    // Until told otherwise the screen may be switched: a game killed between
    // its switch and its word still gets its screen back.
    char state = guardianlink::switched;
    std::vector<std::pair<RROutput, RRMode>> added;

    void hear(const std::string &line)
    {
        if (line.empty())
            return;
        if (line[0] == guardianlink::switched || line[0] == guardianlink::restored) {
            state = line[0];
            return;
        }
        unsigned long output = 0, mode = 0;
        char end = 0;
        if (std::sscanf(line.c_str() + 1, " %lu %lu%c", &output, &mode, &end) != 2)
            return;
        const std::pair<RROutput, RRMode> m{output, mode};
        std::erase(added, m);
        if (line[0] == guardianlink::modeadded)
            added.push_back(m);
    }
};

int serverlost(Display *)
{
    std::_Exit(0);
}

// The game's modes that an output still lists.
std::vector<std::pair<RROutput, RRMode>> stilllisted(Display *dpy, const told &t)
{
    std::vector<std::pair<RROutput, RRMode>> listed;
    for (const auto &m : t.added) {
        const std::vector<RRMode> modes = xscreen::outputmodes(dpy, m.first);
        if (std::find(modes.begin(), modes.end(), m.second) != modes.end())
            listed.push_back(m);
    }
    return listed;
}

bool putbackdone(Display *dpy, const told &t)
{
    return xscreen::current(dpy) == t.giveback && stilllisted(dpy, t).empty();
}

// The server may be taking away the game's own modes at the same moment
// (it does so when the game's connection closes), so the result is looked
// at again and the work repeated a few times if needed.
void putback(Display *dpy, const told &t)
{
    for (int attempt = 0; attempt < 3 && !putbackdone(dpy, t); ++attempt) {
        if (xscreen::current(dpy) != t.giveback)
            xscreen::setsize(dpy, t.giveback.width, t.giveback.height);
        for (const auto &[output, mode] : stilllisted(dpy, t))
            xscreen::removemode(dpy, {output, mode, false});
    }
    XSync(dpy, False);
}

// Listens until the end of the link.
void listen(Display *dpy, told &t)
{
    std::string pending;
    for (;;) {
        pollfd watch[2] = {{guardianlink::fd, POLLIN, 0}, {ConnectionNumber(dpy), POLLIN, 0}};
        if (poll(watch, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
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
            char words[256];
            const ssize_t n = read(guardianlink::fd, words, sizeof words);
            if (n == 0 || (n < 0 && errno != EINTR))
                return;
            for (ssize_t i = 0; i < n; ++i) {
                if (words[i] != '\n') {
                    // No line of the game's is this long: the rest is noise.
                    if (pending.size() < 64)
                        pending += words[i];
                    continue;
                }
                t.hear(pending);
                pending.clear();
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    told t;
    if (argc < 3 || !guardianlink::readsize(argv[2], t.giveback.width, t.giveback.height))
        return 2;
    // The modes a game that replaces its guardian had added already.
    for (int i = 3; i < argc; ++i) {
        unsigned long output = 0, mode = 0;
        if (!guardianlink::readmode(argv[i], output, mode))
            return 2;
        t.added.emplace_back(output, mode);
    }
    // Signals meant to end programs are the game's to handle: those sent to
    // the terminal's group, and a SIGTERM that a `pkill quorvale` (which
    // matches this name, not the game's) or a session's end sends. The game
    // ends the guardian by closing the link, after the screen is safe.
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    Display *dpy = XOpenDisplay(argv[1]);
    if (!dpy)
        return 1;
    XSetIOErrorHandler(serverlost);
    // A game that has ended already closed its end: the screen is put back
    // all the same. Without a link at all there is no game to guard.
    if (write(guardianlink::fd, &guardianlink::ready, 1) != 1 && errno != EPIPE && errno != ECONNRESET)
        return 1;

    listen(dpy, t);
    if (t.state != guardianlink::restored)
        putback(dpy, t);
    XCloseDisplay(dpy);
    return 0;
}
