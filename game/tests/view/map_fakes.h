// Recording stand-ins for the game screen as the map view's logic sees it.
#pragma once

#include "view/scrolling.h"
#include "view/viewmodes.h"
#include "view/walkers.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// One recorded draw call; the defaulted comparison lets a test compare whole vectors of blits
// against an expected list.
struct blit {
    int index, left, top, width, height;
    bool operator==(const blit &) const = default;
};

class fakecanvas : public qv::walkercanvas {
public:
    // The clip is not recorded; when the buffer index is drawn, the frame last loaded into the
    // buffer is stored too, so a test can check which frame each buffer blit used.
    void maskedpair(int index, int left, int top, int width, int height, const qv::blockclip &) override
    {
        blits.push_back({index, left, top, width, height});
        if (index == qv::walkers::buffer) bufferframes.push_back(buffer);
    }
    // Tall blits go into the same list as masked ones and are also counted on their own.
    void tallpair(int index, int left, int top, int width, int height) override
    {
        blits.push_back({index, left, top, width, height});
        ++tallblits;
    }
    void loadwalkerbuffer(int frame) override { buffer = frame; }
    void refreshboard() override { ++refreshes; }

    std::vector<blit> blits;
    std::vector<int> bufferframes; // the frame in the buffer at each buffer blit
    // -1 until loadwalkerbuffer is first called, so a buffer blit before any load shows up as -1
    // in bufferframes.
    int buffer = -1;
    int refreshes = 0;
    int tallblits = 0;
};

class fakecontrols : public qv::walkercontrols {
public:
    bool walkclockrunning() const override { return walkclock; }
    void setwalkclock(bool running) override { walkclock = running; }
    void setspawner(bool running) override { spawner = running; }
    void setspritecaption(const std::string &c) override { caption = c; }

    // These starting values match the screen's start: spawner running, walk clock waiting for the
    // first walker, sprites caption "On".
    bool walkclock = false, spawner = true;
    std::string caption = "On";
};

// Records each drawing pass and sound as a string so tests can compare the call order with one
// vector equality.
class fakeviewscreen : public qv::viewscreen {
public:
    void houselevels() override { calls.push_back("houselevels"); }
    void DrawTiles32(int w, int h, int o, int n) override
    {
        calls.push_back("DrawTiles32 " + params(w, h, o, n));
    }
    void DrawTiles2(int w, int h, int o, int n) override
    {
        calls.push_back("DrawTiles2 " + params(w, h, o, n));
    }
    void setcurrentview(const std::string &c) override { caption = c; }
    void playeffect(const std::string &f) override { effects.push_back(f); }
    bool statusvisible() const override { return statusopen; }
    void placelegend(int l, int t) override { legendleft = l, legendtop = t; }
    void setlegendvisible(bool v) override { legendshown = v; }
    bool bannervisible() const override { return bannershown; }
    void setbannervisible(bool v) override { bannershown = v; }

    // Joins the four values with commas, e.g. (64, 64, 16, 1) gives "64,64,16,1", the suffix after
    // the pass name in calls.
    static std::string params(int w, int h, int o, int n)
    {
        return std::to_string(w) + "," + std::to_string(h) + "," + std::to_string(o) + "," +
               std::to_string(n);
    }

    std::vector<std::string> calls, effects;
    std::string caption;
    bool statusopen = false, legendshown = false, bannershown = false;
    int legendleft = 24, legendtop = 1360;
};

class fakepointerscreen : public qv::pointerscreen {
public:
    fakepointerscreen()
    {
        lines.fill({});
        labels.fill(0x123456); // the toolkit's default text colour before the first tick
    }
    struct line {
        bool visible = false;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        qv::rgb colour = qv::colours::green;
        int visibilitywrites = 0;
    };

    // Board position, lines and label colours are plain fields, so a tick's effect is read
    // straight off the struct.
    int boardleft() const override { return left; }
    int boardtop() const override { return top; }
    void moveboard(int l, int t) override { left = l, top = t; }
    // Fixed at 1984 by 1056, the board picture's size on the game screen.
    int boardwidth() const override { return 1984; }
    int boardheight() const override { return 1056; }
    bool linevisible(int i) const override { return lines[i].visible; }
    void setlinevisible(int i, bool v) override
    {
        lines[i].visible = v;
        ++lines[i].visibilitywrites;
    }
    void setlineends(int i, int x1, int y1, int x2, int y2) override
    {
        lines[i].x1 = x1, lines[i].y1 = y1, lines[i].x2 = x2, lines[i].y2 = y2;
    }
    qv::rgb linecolor(int i) const override { return lines[i].colour; }
    void setlinecolor(int i, qv::rgb c) override { lines[i].colour = c; }
    // Labels are numbered from 1, so n - 1 indexes the array and n must lie in 1..21.
    qv::rgb labelcolor(int n) const override { return labels[n - 1]; }
    void setlabelcolor(int n, qv::rgb c) override { labels[n - 1] = c; }

    int left = qv::boardstart::left, top = qv::boardstart::top;
    // Eight lines, the most any footprint in the outline tests uses (footprint 3).
    std::array<line, 8> lines;
    std::array<qv::rgb, 21> labels;
};

// A state with 64-pixel tiles, a 31-cell board and a one-cell footprint; 31 cells put the centre
// cell at (15, 15), which the outline tests use as their anchor.
inline std::unique_ptr<qv::citystate> newstate()
{
    auto s = std::make_unique<qv::citystate>();
    s->tilewidth = 64;
    s->tileheight = 64;
    s->boardsize = 31;
    s->tileoffsety = 16;
    s->footprint = 1;
    return s;
}

} // namespace qvtest
