// Recording stand-ins for the game screen and the neighbours placement calls,
// and small builders for towns.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"
#include "rules/buildings.h"
#include "rules/placement.h"
#include "rules/placementport.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

using cell = std::pair<int, int>;

// The screen: records every call in order, and the flat cells marked for the
// flat pass at the moment it runs.
struct fakescreen : qv::screenport {
    explicit fakescreen(const qv::citystate &cs) : cs(cs) {}
    const qv::citystate &cs;
    std::vector<std::string> calls;
    std::vector<std::string> news;
    std::vector<std::string> effects;
    std::set<cell> marked; // cells 0..30 with redraw 1 when DrawTiles32 last ran

    void shownews(const std::string &t) override { news.push_back(t); calls.push_back("news"); }
    void showmessage(const std::string &) override { calls.push_back("message"); }
    void DrawTiles32(int w, int h, int o, int b) override
    {
        calls.push_back("DrawTiles32(" + args(w, h, o, b) + ")");
        marked.clear();
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y)
                if (cs.redraw(x, y) == 1) marked.insert({x, y});
    }
    void DrawTiles2(int w, int h, int o, int b) override { calls.push_back("DrawTiles2(" + args(w, h, o, b) + ")"); }
    void DrawTiles3(int w, int h, int o, int b) override { calls.push_back("DrawTiles3(" + args(w, h, o, b) + ")"); }
    void showbuildbutton(int) override {}
    void checkmission() override {}
    void playeffect(const std::string &f) override { effects.push_back(f); calls.push_back("effect"); }
    void setcaption(qv::caption, const std::string &) override {}
    std::string captiontext(qv::caption) const override { return {}; }
    bool statusvisible() const override { return false; }
    void showstatus() override {}
    void setquaketimer(bool) override {}
    void shiftboard(int) override {}

    static std::string args(int w, int h, int o, int b)
    {
        return std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(o) + "," + std::to_string(b);
    }
};

// The neighbours: the chain steps are recorded; the removal timer runs on a
// manual clock with the toolkit's rule that starting a running timer keeps
// its count.
struct fakeport : qv::placementport {
    std::vector<std::string> calls;
    int colour = qv::outlinecolours::green;
    int walkerremovals = 0;
    int hidden = 0;
    bool removalrunning = false;
    int now = 0, deadline = 0;
    qv::placement *hand = nullptr;

    void serviceareas() override { calls.push_back("serviceareas"); }
    void serviceaccess(bool newresidence) override
    {
        calls.push_back(newresidence ? "serviceaccess(new residence)" : "serviceaccess(full)");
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
    qv::placement hand{cs, setup, screen, port};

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
        screen.calls.clear();
        screen.news.clear();
        screen.effects.clear();
        screen.marked.clear();
        port.calls.clear();
    }
};

} // namespace qvtest
