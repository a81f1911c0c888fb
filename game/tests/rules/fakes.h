// Recording stand-ins for the neighbours placement calls, a fresh game board
// with the recording screen, and small builders for towns.
#pragma once

#include "model/citystate.h"
#include "rules/buildings.h"
#include "rules/placement.h"
#include "rules/placementport.h"
#include "tests/fakescreen.h"

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// The neighbours: the chain steps are recorded; the removal timer runs on a
// manual clock with the toolkit's rule that starting a running timer keeps
// its count.
struct fakeport : qv::developmentsteps, qv::placementport {
    std::vector<std::string> calls;
    int colour = qv::outlinecolours::green;
    int walkerremovals = 0;
    int hidden = 0;
    bool removalrunning = false;
    int now = 0, deadline = 0;
    qv::placement *hand = nullptr;

    void serviceareas() override { calls.push_back("serviceareas"); }
    void serviceaccess(qv::accessform form) override
    {
        calls.push_back(form == qv::accessform::newresidence ? "serviceaccess(new residence)" : "serviceaccess(full)");
    }
    void housescores() override { calls.push_back("housescores"); }
    void houselevels() override { calls.push_back("houselevels"); }
    void removewalkers() override { ++walkerremovals; }
    int outlinecolour() const override { return colour; }
    void hideoutline() override { ++hidden; }
    void startremoval() override
    {
        if (removalrunning) return;
        removalrunning = true;
        deadline = now + 7500;
    }
    void stopremoval() override { removalrunning = false; }
    // Moves the manual clock on, firing the one-shot when it is due.
    void advance(int ms)
    {
        now += ms;
        if (removalrunning && now >= deadline && hand) hand->removecutoff();
    }
};

// A fresh game board: open play on the largest map, plenty of gold, sound on,
// the road tool, ids from 1.
struct town {
    std::unique_ptr<qv::citystate> state = std::make_unique<qv::citystate>();
    qv::citystate &cs = *state;
    qv::gamesetup setup;
    fakescreen screen{cs};
    fakeport port;
    qv::placement hand{cs, setup, screen, port, port};

    town()
    {
        setup.gamemode = 15;
        setup.mapsize = 28;
        setup.soundon = 1;
        cs.gold = 1000;
        cs.nextid = 1;
        cs.tool = 8;
        cs.footprint = 1;
        cs.viewmode = 0;
        port.hand = &hand;
    }

    // Places with the scripted entry, which needs no guards, then forgets the calls.
    void build(int tool, int x, int y)
    {
        cs.demotool = tool;
        cs.cellx = x;
        cs.celly = y;
        hand.demobuild();
        forget();
    }
    void roadline(int x0, int y0, int x1, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) build(qv::tools::road, x, y);
    }
    // The player's tool at a cell, past the hit test.
    void use(int tool, int x, int y)
    {
        cs.tool = tool;
        cs.cellx = x;
        cs.celly = y;
        hand.placetool();
    }
    void forget()
    {
        screen = fakescreen(cs);
        port.calls.clear();
    }
};

} // namespace qvtest
