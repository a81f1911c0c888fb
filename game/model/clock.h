// The one-second game clock and the economy: population growth toward the
// housing capacity, taxes and maintenance per tick, the calendar with its month
// ends (food, famine, the king's supplies, the scripted events, the goal test),
// the unlocks, the farm stages, the ratings and the status history; the 200 ms
// top-bar refresh and the game-speed buttons.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"

#include <string>

namespace qv {

// An unlock: once the population reaches the threshold, the building's
// button appears and the message box congratulates.
struct unlockinfo {
    num citystate::*flag;
    int threshold;
    int slot;   // unlocked(slot)
    int button; // command1(button)
    const char *message;
};

inline const unlockinfo unlocks[4] = {
    {&citystate::churchmsg, 100, 1, 4,
     " Congratulations, your settlement  has more than 100 inhabitants,    you can now build church."},
    {&citystate::schoolmsg, 250, 2, 2,
     " Congratulations, your settlement  has more than 250 inhabitants,    you can now build school."},
    {&citystate::doctormsg, 500, 3, 5,
     " Congratulations, your settlement  has more than 500 inhabitants,    you can now build doctor."},
    {&citystate::tavernmsg, 1000, 4, 3,
     " Congratulations, your settlement  has more than 1000 inhabitants,    you can now build tavern."},
};

namespace clocknews {
inline constexpr const char *kingsfood = "The king has sent you 100 units of food";
inline constexpr const char *kingsfoodandgold = "The king has sent you foods and golds";
inline constexpr const char *lowfood = "Your food supply is low";
inline constexpr const char *famine = "Famine started,people leave your city!";
} // namespace clocknews

// Columns of the status history: the current month's column cycles back to 4
// after the 43rd.
inline constexpr int lasthistorycol = 43;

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

} // namespace qv
