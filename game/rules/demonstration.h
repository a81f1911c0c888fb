// The demonstration game: a fixed script that builds a small town on the
// new map of size 28, one step a second, while the clock runs as in any game.
// While `demostep` runs from 1 to 105 it places roads and buildings through
// the scripted placement; at 115 it says goodbye on the news line and at 135
// it goes back to the menu.
#pragma once

#include "model/citystate.h"

#include <optional>

namespace qv {

struct demoplacement {
    int tool;
    int x, y; // the anchor: the footprint's cell with the smallest x and y
};

// The placement of a step, none for the steps that only wait.
std::optional<demoplacement> demoscript(int step);

inline constexpr int demofarewellstep = 115;
inline constexpr int demoreturnstep = 135;
inline constexpr const char *demofarewell = "End of demonstration";

// What a step asks of the game screen.
class demoscreen {
public:
    virtual ~demoscreen() = default;
    virtual bool messageshown() const = 0;
    virtual void hidemessage() = 0;
    // The scripted placement of `demotool` at (`cellx`, `celly`).
    virtual void demobuild() = 0;
    virtual void shownews(const char *text) = 0;
    virtual void returntomenu() = 0;
};

// One tick of the script: the step count, the message box hidden, sound
// effects off, normal speed, the step's placement, the farewell, the return.
void demotick(citystate &cs, gamesetup &gs, demoscreen &screen);

} // namespace qv
