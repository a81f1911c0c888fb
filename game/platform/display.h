// The display mode: the screen size in pixels, queried and changed.
#pragma once

#include <memory>
#include <string>

namespace qv {

// Results of a display change: 0 is success, everything else a failure.
namespace dispchange {
constexpr int successful = 0;
constexpr int restart = 1;   // the change needs a restart (a failure for the game)
constexpr int failed = -1;   // no display, or the system refused the change
constexpr int badmode = -2;  // the size is not available
} // namespace dispchange

struct screensize {
    int width = 0;
    int height = 0;
    friend bool operator==(const screensize &, const screensize &) = default;
};

class displaymode {
public:
    virtual ~displaymode() = default;
    // The size of the screen in pixels now.
    virtual screensize current() = 0;
    // Switches the screen to width by height pixels; returns a dispchange
    // code. The change lasts for the session only and is never stored as
    // the system's default.
    virtual int change(int width, int height) = 0;
};

// The display mode through XRandR on the X display the application runs on,
// or on a display of its own when given a name (tools and tests).
// Without an X display every change fails (dispchange::failed).
//
// Before its first change it starts the guardian, a small program beside the
// game that records the screen as it is and puts it back, taking off any
// mode the game added, when the game ends without having done so itself (a
// kill, a crash). A switch back to the recorded size takes the added modes
// off at once, and a failed switch leaves none behind.
class xrandrdisplay final : public displaymode {
public:
    // `guardian`: the guardian's path; empty for the one beside the program.
    explicit xrandrdisplay(std::string guardian = {}, std::string xdisplay = {});
    ~xrandrdisplay() override;
    xrandrdisplay(const xrandrdisplay &) = delete;
    xrandrdisplay &operator=(const xrandrdisplay &) = delete;

    screensize current() override;
    int change(int width, int height) override;

    // The guardian's process id once it runs, else 0.
    int guardianpid() const;

private:
    struct state;
    std::unique_ptr<state> s_;
};

} // namespace qv
