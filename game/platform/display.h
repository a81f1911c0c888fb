// The display mode: the screen size in pixels, queried and changed.
#pragma once

#include <memory>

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

// The display mode through XRandR on the X display the application runs on.
// Without an X display every change fails (dispchange::failed).
class xrandrdisplay final : public displaymode {
public:
    xrandrdisplay();
    ~xrandrdisplay() override;
    xrandrdisplay(const xrandrdisplay &) = delete;
    xrandrdisplay &operator=(const xrandrdisplay &) = delete;

    screensize current() override;
    int change(int width, int height) override;
};

} // namespace qv
