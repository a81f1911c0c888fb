// What the game's fuzz targets share: a lived-in town to start from, the
// load steps of a saved game without its window, and a loud end for a broken
// rule (the fuzzer reports an abort with the input that caused it).
#pragma once

#include "model/clock.h"
#include "model/housing.h"
#include "model/newgame.h"
#include "model/random.h"
#include "model/terrain.h"
#include "rules/gamestatefile.h"
#include "rules/loadedgame.h"
#include "rules/roads.h"
#include "tests/fakescreen.h"
#include "tests/model/town.h"
#include "testsupport/developmentchain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace qvfuzz {

[[noreturn]] inline void broken(const char *rule, const std::string &detail = {})
{
    std::fprintf(stderr, "broken: %s %s\n", rule, detail.c_str());
    std::abort();
}

struct game {
    std::unique_ptr<qv::citystate> cs = std::make_unique<qv::citystate>();
    qv::gamesetup gs;
};

// The new-game set-up asks nothing of a screen here.
struct noscreen : qv::newgamescreen {
    void startpuzzletest(const std::string &) override {}
    void settopbar(const std::string &, const std::string &) override {}
    void resetboardcontrols() override {}
    void DrawTiles(int, int, int, int) override {}
    void DrawTiles32(int, int, int, int) override {}
    void DrawTiles2(int, int, int, int) override {}
    void startdemonstration() override {}
};

// An open-play game as the set-up starts it, with a street of residences,
// every service and a farm, lived in for two months.
inline game livedintown()
{
    game g;
    g.gs.gamemode = qv::modes::openplay;
    g.gs.mapsize = 24;
    g.gs.fertility = 1;
    g.gs.startmoney = 2;
    g.gs.year = 1715;
    g.gs.soundon = 1;
    g.gs.newmap = 1;
    qv::seededrandom rnd(7);
    noscreen ns;
    qv::newgame(*g.cs, g.gs, rnd, ns);
    auto &s = *g.cs;
    modeltest::roadline(s, 4, 10, 26, 10);
    modeltest::roadline(s, 15, 4, 15, 20);
    for (int x : {4, 6, 8, 10, 17, 19, 21, 23}) modeltest::residence(s, x, 11);
    modeltest::market(s, 12, 8);
    modeltest::school(s, 17, 8);
    modeltest::church(s, 21, 8);
    modeltest::tavern(s, 12, 11);
    modeltest::doctor(s, 16, 12);
    modeltest::farm(s, 4, 6);
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x)
            if (s.kind(x, y) == qv::kinds::road) s.tilepic(x, y) = qv::roadpiece(s, x, y);
    qvtest::developmentchain(s, qv::accessform::fullpass);
    qvtest::fakescreen screen;
    for (int t = 0; t < 60; ++t) qv::clocktick(s, g.gs, screen);
    return g;
}

// What the game does with a game just read, before its first tick, apart
// from drawing: the same steps as the game screen's.
inline void loadsteps(qv::citystate &cs, const qv::gamesetup &gs, qv::randomsource &rnd)
{
    qv::freshstateforload(cs, gs, rnd);
    qv::settleloadedtown(cs);
}

inline std::string textof(const game &g)
{
    std::string t;
    if (!qv::gamestatetext(*g.cs, g.gs, t)) broken("a game of the set-up holds a value that is not a number");
    return t;
}

} // namespace qvfuzz
