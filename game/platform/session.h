// The game's place in the user's desktop session: the X display it needs,
// the session bus that the libraries under it look for, and the rule of one
// game per X screen.
#pragma once

#include <string>

struct _XDisplay;

namespace qv {

// Points the libraries that look for the session bus (the toolkit's
// accessibility bridge, the sound library's device lookup) at the user's
// bus when none is named (DBUS_SESSION_BUS_ADDRESS unset or empty). Left
// alone, they would each fork a helper to start a bus from the running
// program, which can hang a threaded process and leaves a bus daemon
// behind. Call before any thread starts.
void usesessionbus();

// The game's own connection to the X display it runs on, opened before the
// toolkit's and kept for the whole run.
//
// Kept open, it keeps the server from resetting before the toolkit is
// connected: a server whose last client leaves starts afresh, and a
// connection made meanwhile fails. And it carries the game's claim on its
// screen: a selection of the X server that this connection owns, so that
// every client of that screen sees it, whatever display name, user or
// runtime folder it comes with, and the server drops it as soon as the
// game's connection closes, however the game ends.
class xsession {
public:
    // Opens the display that DISPLAY names.
    explicit xsession(const std::string &program);
    ~xsession();
    xsession(const xsession &) = delete;
    xsession &operator=(const xsession &) = delete;

    // Why the program cannot run on that display, as one sentence for the
    // terminal ("Quorvale needs an X display: cannot open ':71'"), or
    // nothing when it opened.
    const std::string &problem() const { return problem_; }

    // Claims the display's screen for this game: one game per screen, as two
    // would each switch the screen and each give back what it found, the
    // second one the first one's 800 by 600. False when another game holds
    // it, or when the claim cannot be made.
    bool claimscreen();

private:
    _XDisplay *dpy_ = nullptr;
    std::string problem_;
};

} // namespace qv
