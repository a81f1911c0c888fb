// The one-second game clock and the economy: population growth toward the
// housing capacity, taxes and maintenance per tick, the calendar with its month
// ends (food, famine, the king's supplies, the scripted events, the goal test),
// the unlocks, the farm stages, the ratings and the status history; the 200 ms
// top-bar refresh and the game-speed buttons.
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"
#include "model/screenport.h"

#include <string>

namespace qv {

// An unlock: once the population reaches the building's unlock threshold,
// its button appears and the message box congratulates.
struct unlockinfo {
    num citystate::*flag;
    int tool;
    int slot; // unlocked(slot)

    const buildinginfo &what() const { return buildingof(tool); }
    int button() const { return tool - 1; } // command1(button)
    std::string message() const { return unlockmessage(what()); }
};

inline const unlockinfo unlocks[4] = {
    {&citystate::churchmsg, tools::church, 1},
    {&citystate::schoolmsg, tools::school, 2},
    {&citystate::doctormsg, tools::doctor, 3},
    {&citystate::tavernmsg, tools::tavern, 4},
};

namespace clocknews {
inline constexpr const char *kingsfoodandgold = "The king has sent you foods and golds";
inline constexpr const char *lowfood = "Your food supply is low";
inline constexpr const char *famine = "Famine started,people leave your city!";
} // namespace clocknews

// One tick of the game clock (frmMain.Timer2, every second).
void clocktick(citystate &s, gamesetup &g, screenport &screen);

// The month end of a tick: calendar, food, famine, supplies, scripted events
// and the goal test.
void monthend(citystate &s, gamesetup &g, screenport &screen);

// The five service ratings: the share of residence cells with access.
void serviceratings(citystate &s);

// Rows 1..14 of the current month's column of the status history.
void statusrecord(citystate &s, const gamesetup &g);

// The top-bar refresh (frmMain.Timer1, every 200 ms).
void topbartick(citystate &s, screenport &screen);

// The game-speed buttons of the PREFERENCES frame: "<" slower, ">" faster.
void gamespeedminus(citystate &s, screenport &screen);
void gamespeedplus(citystate &s, screenport &screen);
// "Fast", "Normal" or "Slow" for 16, 25 or 34; empty for any other value.
std::string speedcaption(double speed);
// A speed that is none of the three (a file from elsewhere) becomes Normal,
// so that the PREFERENCES frame always has a caption to show.
void settlespeed(citystate &s);

// Farm animation switched off: every growing or ripe field goes back to a
// bare one at once, in whatever view, marked for the repaint.
void barefields(citystate &s);

} // namespace qv
