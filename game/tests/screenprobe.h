// The tests' hand on the game screen's controls: the panels, timers and parts
// the player sees and the screen keeps to itself, reached as
// `ui(screen).build.command1[3]`.
#pragma once

#include "screen/frmmain.h"

namespace qv {

struct screenui {
    frmmaintimers &timers;
    boardpicture *picScroll;
    renderer &render;
    topbar &top;
    sidepanel &side;
    buildpanel &build;
    newsline &news;
    puzzlebannerframe &puzzle;
    resultframe &result;
    demobanner &demo;
    gamemenuframe &menu;
    preferencesframe &prefs;
    loadframe &load;
    saveframe &save;
    statusframe *status;
    messagebox &messages;
    musicschedule &music;
    mapview &map;
    placementhand &hand;
};

class frmmainprobe {
public:
    static screenui of(frmMain &f)
    {
        return {f.timers, f.picScroll, f.render, f.top,  f.side,   f.build,    f.news, f.puzzle, f.result, f.demo,
                f.menu,   f.prefs,     f.load,   f.save, f.status, f.messages, f.music, f.map,   *f.hand};
    }
};

} // namespace qv

namespace qvtest {

inline qv::screenui ui(qv::frmMain &f) { return qv::frmmainprobe::of(f); }

} // namespace qvtest
