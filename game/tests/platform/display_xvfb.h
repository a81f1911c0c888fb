// X servers of the tests' own (Xvfb with RandR, started on a free display
// number and ended with the test), a client that looks at their screen, and
// the start of programs on them. Nothing here needs an X server beforehand.
#pragma once

#include <gtest/gtest.h>

#include "platform/xscreen.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace qvtest {

using namespace std::chrono_literals;

// Polls `done` until it holds or `limit` has passed (real processes and an X
// server are watched here, not timers of the game).
template <class F>
bool within(std::chrono::milliseconds limit, F done)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

// Starts a program with the given changes to the environment ("NAME=value"
// replaces NAME, a bare "NAME" removes it), and the descriptor `pass` as `as`
// if given; its output goes to the file `output`. 0 when it cannot start.
pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &setenv = {},
            int pass = -1, int as = -1, const std::string &output = "/dev/null");

// The wait status of a child once it ended, or nothing past the limit.
std::optional<int> waitend(pid_t pid, std::chrono::milliseconds limit);

// Ends a child at once and reaps it; nothing if it has ended.
void killchild(pid_t pid);

// The two screens that the game meets: one whose output lists no 800 by 600
// mode (the game adds its own, which the server deletes with the game's
// connection), and one whose output lists an 800 by 600 mode that another
// client keeps alive.
enum class output { lacks800by600, lists800by600 };
std::string outputname(output o);

class xvfb {
public:
    // A screen of the given size with RandR; running() says if it started.
    // `options` go to the server as well, and what it writes to the file
    // `log`.
    explicit xvfb(const std::string &size = "1024x768", const std::vector<std::string> &options = {},
                  const std::string &log = "/dev/null");
    ~xvfb();
    xvfb(const xvfb &) = delete;
    xvfb &operator=(const xvfb &) = delete;

    bool running() const { return pid_ > 0; }
    // The display's name, ":N".
    const std::string &name() const { return name_; }
    // Ends the server now.
    void stop();

private:
    pid_t pid_ = 0;
    std::string name_;
};

// A client of the server: looks at its screen and can hold a mode alive.
class xviewer {
public:
    explicit xviewer(const std::string &display);
    ~xviewer();
    xviewer(const xviewer &) = delete;
    xviewer &operator=(const xviewer &) = delete;

    Display *dpy() const { return dpy_; }
    qv::screensize size() const { return dpy_ ? qv::xscreen::current(dpy_) : qv::screensize{}; }
    // The modes that the main output lists, in the server's order.
    std::vector<RRMode> modes() const;
    // Makes an 800 by 600 mode, and puts it on the main output's list unless
    // told not to; the mode lives as long as this connection (the server
    // deletes a client's modes when it leaves).
    void make800by600(bool onoutput = true);
    // Puts a standard mode of that size on the main output's list, made by
    // this connection; its id.
    RRMode addmode(int width, int height);

private:
    Display *dpy_ = nullptr;
};

// A 1024 by 768 screen of a test's own with the given kind of output, and a
// client that looks at it (and keeps the output's 800 by 600 mode alive).
struct desktopscreen {
    explicit desktopscreen(output kind);
    xvfb server;
    xviewer look;
    std::vector<RRMode> before; // the output's modes at the start

    // The screen at 1024 by 768 with the output's modes as at the start.
    bool asbefore() const;
    // What it is now, for a failure's message.
    std::string describe() const;
};

} // namespace qvtest
