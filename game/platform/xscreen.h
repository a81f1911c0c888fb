// The screen of an X display through XRandR, in plain Xlib: the size in
// force, the switch between listed sizes, and the modes of the main output.
// Shared by the game's display mode and by its guardian, which runs without
// the toolkit.
#pragma once

#include "platform/display.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

namespace qv::xscreen {

// Catches the X errors of the requests made while it lives instead of
// letting Xlib end the program. One thread talks to X at a time.
class errortrap {
public:
    explicit errortrap(Display *dpy);
    ~errortrap();
    errortrap(const errortrap &) = delete;
    errortrap &operator=(const errortrap &) = delete;
    // Whether a request made so far failed.
    bool failed();

private:
    Display *dpy_;
    int (*previous_)(Display *, XErrorEvent *) = nullptr;
};

// The size of the screen's configuration in force, freshly asked of the
// server: the mode of the main output. On one monitor it is the whole
// screen; with several it is the main monitor's size rather than the desktop
// spanning them all, so that switching back to it works.
screensize current(Display *dpy);

// Switches the screen to a size of its size list; a dispchange code
// (badmode when the list lacks it).
int setsize(Display *dpy, int width, int height);

// The output that a switch works on: the primary one if it drives a crtc,
// else the first connected one that does; 0 if none.
RROutput mainoutput(Display *dpy);

// The modes that an output lists.
std::vector<RRMode> outputmodes(Display *dpy, RROutput output);

// A mode put on an output's list: made by this connection (`created`), or
// one the server knew already.
struct addedmode {
    RROutput output = 0;
    RRMode mode = 0;
    bool created = false;
};

// Puts a standard 60 Hz mode of that size on the main output's list. False
// when there is no standard timing for the size or the server refuses; then
// nothing stays added.
bool addmode(Display *dpy, int width, int height, addedmode &added);

// Takes an added mode off its output's list again, and destroys it if this
// connection made it. Refusals (the mode still in use) are ignored.
void removemode(Display *dpy, const addedmode &added);

} // namespace qv::xscreen
