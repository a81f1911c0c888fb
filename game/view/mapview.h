// The map view's part of the game screen, ready to be composed into it: the
// view modes, the footprint outline, the walkers and the 25 ms pointer tick.
// The controls are the game screen's: it answers the map view's
// port, which is the view modes' and the walkers' ports in one (the drawing
// passes, the residence levels, the status report, the view's caption and
// legend, the puzzle banner, the walker timers and the walkers' button) with
// the picture store's pieces, the board's pixels and the pointer's view of
// the board, and forwards the handlers.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "platform/platform.h"
#include "platform/timer.h"
#include "view/scrolling.h"
#include "view/viewmodes.h"
#include "view/viewpanels.h"
#include "view/walkerdrawing.h"
#include "view/walkers.h"

#include <memory>

namespace qv {

// What the map view asks of the screen it is part of: what the view modes
// and the walkers ask, answered by the screen itself, and the picture store's
// two sets of board pieces. The walker clock (Timer6, 150 ms) and the walker
// spawner (Timer7, 3 s) are the screen's; it forwards their ticks to
// Timer6_Timer and Timer7_Timer.
class mapviewport : public viewscreen, public walkercontrols {
public:
    virtual const picture &firstpiece(int index) const = 0;
    virtual const picture &secondpiece(int index) const = 0;
    // The board picture's pixels the walkers are drawn on, and the board
    // shown again once they are.
    virtual picture &boardcanvas() = 0;
    virtual void presentboard() = 0;
    // The pointer tick's view of the board box, its outline and the labels
    // the pointer lights (the view-mode box's and the side panel's).
    virtual pointerscreen &boardpointer() = 0;
};

class mapview {
public:
    mapview(citystate &s, gamesetup &g, platform &services, randomsource &rnd, mapviewport &port);
    ~mapview();
    mapview(const mapview &) = delete;
    mapview &operator=(const mapview &) = delete;

    // The walkers' drawing on the board's pixels, once the screen answers
    // for them.
    void createcanvas();

    // Handlers.
    void seer_Click(int index);
    void showview();
    void removewalkers();
    void spriteonoff_Click();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();

private:
    citystate &s_;
    gamesetup &g_;
    platform &services_;
    randomsource &rnd_;
    mapviewport &port_;
    std::unique_ptr<picturewalkercanvas> canvas_;
};

} // namespace qv
