// The earthquake of the third campaign mission: the clock starts it at a month
// end, Timer12 shakes the board every 30 ms and, at its 60th tick, brings
// buildings down at random, reruns the development chain and repaints the
// whole board; the clock's next tick reports the dead.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "model/screenport.h"

namespace qv {

inline constexpr int quakeshaketicks = 60; // the collapse comes in this tick
inline constexpr int quakeshift = 32;      // pixels the board jumps each tick
inline constexpr const char *quakenews = "EARTHQUAKE!!!";

// The start, at the month end that makes the month 3 in mission 3.
void quakestart(citystate &s, screenport &screen);

// One tick of Timer12: a shake step, and in the 60th tick the collapse.
void quaketick(citystate &s, screenport &screen, randomsource &rng);

// The clock's report of a finished quake, shown once after its collapse:
// the people the town has lost since the quake began, never fewer than none.
void quakereportstep(citystate &s, screenport &screen);

// A new game, and a game loaded in place of another, forget a quake of the
// game before: no pending report, no shaking.
void resetquake(citystate &s, screenport &screen);

} // namespace qv
