// The new-game set-up: the values a fresh game starts from in every game mode,
// the start gold, a puzzle's goal banner, the demonstration's start, the terrain
// and the first paint of the board. The state changes live here; what it asks
// of the game screen's controls goes through `newgamescreen`.
#pragma once

#include "model/citystate.h"
#include "model/decimal.h"
#include "model/random.h"
#include "model/screenport.h"

#include <string>

namespace qv {

// What the set-up asks of the game screen, in the order it asks it.
class newgamescreen : public virtual boardpasses {
public:
    // Start the puzzle goal test and write its goal into the banner button.
    virtual void startpuzzletest(const std::string &goaltext) = 0;
    // The top bar's gold and date captions.
    virtual void settopbar(const std::string &goldcaption, const std::string &datecaption) = 0;
    // Info panel visible, outline hidden, School/Tavern/Church/Doctor buttons hidden.
    virtual void resetboardcontrols() = 0;
    // The first full paint of the board picture; the flat pass follows it.
    virtual void DrawTiles(int tilewidth, int tileheight, int offsety, int boardsize) = 0;
    // The demonstration: side panel hidden, script started from its first step,
    // outline hidden, the banner moved right of the top bar.
    virtual void startdemonstration() = 0;
};

// Gold a new game starts with, before the campaign and demonstration amounts.
// No value for a money level outside 1..3: the gold is then left as it was.
num startgold(const gamesetup &gs);
// Gold of campaign missions that start on a new map; no value for the others.
num campaigngold(int gamemode);
// The goal text of puzzle modes 20..29; empty for any other mode.
std::string puzzlebanner(int gamemode);

// The whole set-up: returns at once (changing nothing but `newmap` for the
// missions that start fresh) unless a new map is due.
void newgame(citystate &cs, gamesetup &gs, randomsource &rnd, newgamescreen &screen);

} // namespace qv
