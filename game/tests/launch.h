// The launch settings with which the menu's open play hands a game to the
// game screen.
#pragma once

#include "model/citystate.h"

namespace qvtest {

inline void openplaylaunch(qv::gamesetup &gs)
{
    gs.mapsize = 24;
    gs.startmoney = 2;
    gs.fertility = 1;
    gs.loadonstart = 0;
    gs.soundon = 1;
    gs.gamemode = 15;
    gs.year = 1715;
    gs.campaignstart = 0;
    gs.newmap = 1;
}

} // namespace qvtest
