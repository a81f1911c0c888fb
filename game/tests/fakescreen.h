// A game screen for the rules' tests and the fuzz targets: it records what the
// model and the placement ask of it. Plain C++, so the Qt-free fuzz targets
// can use it too.
#pragma once

#include "model/citystate.h"
#include "model/screenport.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

using cell = std::pair<int, int>;

struct fakescreen : qv::screenport {
    fakescreen() = default;
    // Knowing the town, it also notes the cells marked for the flat pass.
    explicit fakescreen(const qv::citystate &town) : cs(&town) {}

    const qv::citystate *cs = nullptr;

    // Every call in order: "news", "message", "DrawTiles32(64,32,8,31)",
    // "button", "missioncheck", "effect", "caption", "status", "quaketimer",
    // "shift". The questions the screen answers are not calls.
    std::vector<std::string> calls;

    std::vector<std::string> news, messages, effects;
    std::vector<std::string> draws; // "32", "2", "3" in call order
    std::vector<int> buttons;
    int missionchecks = 0;
    std::map<qv::caption, std::string> captions;
    int captionwrites = 0;
    bool statusopen = false;
    int statusfills = 0;
    bool quaketimer = false;
    int boardx = 0; // where shiftboard has moved the board picture
    std::vector<int> shifts;
    std::set<cell> marked; // cells 0..30 with redraw 1 when DrawTiles32 last ran, if the town is known
    bool badparameters = false; // a drawing pass came with other than the game's fixed parameters

    void shownews(const std::string &t) override
    {
        news.push_back(t);
        calls.push_back("news");
    }
    void showmessage(const std::string &t) override
    {
        messages.push_back(t);
        calls.push_back("message");
    }
    void DrawTiles32(int w, int h, int o, int b) override
    {
        draw("32", w, h, o, b, 64, 32, 8);
        if (!cs) return;
        marked.clear();
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y)
                if (cs->redraw(x, y) == 1) marked.insert({x, y});
    }
    void DrawTiles2(int w, int h, int o, int b) override { draw("2", w, h, o, b, 64, 64, 16); }
    void DrawTiles3(int w, int h, int o, int b) override { draw("3", w, h, o, b, 64, 64, 16); }
    void showbuildbutton(int i) override
    {
        buttons.push_back(i);
        calls.push_back("button");
    }
    void checkmission() override
    {
        ++missionchecks;
        calls.push_back("missioncheck");
    }
    void playeffect(const std::string &f) override
    {
        effects.push_back(f);
        calls.push_back("effect");
    }
    void setcaption(qv::caption c, const std::string &t) override
    {
        captions[c] = t;
        ++captionwrites;
        calls.push_back("caption");
    }
    std::string captiontext(qv::caption c) const override
    {
        auto it = captions.find(c);
        return it == captions.end() ? std::string() : it->second;
    }
    bool statusvisible() const override { return statusopen; }
    void showstatus() override
    {
        ++statusfills;
        calls.push_back("status");
    }
    void setquaketimer(bool on) override
    {
        quaketimer = on;
        calls.push_back("quaketimer");
    }
    void shiftboard(int dx) override
    {
        boardx += dx;
        shifts.push_back(dx);
        calls.push_back("shift");
    }

    std::string lastnews() const { return news.empty() ? "" : news.back(); }
    std::string lastmessage() const { return messages.empty() ? "" : messages.back(); }
    std::string caption(qv::caption c) const { return captiontext(c); }

private:
    void draw(const char *pass, int w, int h, int o, int b, int ew, int eh, int eo)
    {
        draws.push_back(pass);
        calls.push_back(std::string("DrawTiles") + pass + "(" + std::to_string(w) + "," + std::to_string(h) + "," +
                        std::to_string(o) + "," + std::to_string(b) + ")");
        if (w != ew || h != eh || o != eo || b != 31) badparameters = true;
    }
};

} // namespace qvtest
