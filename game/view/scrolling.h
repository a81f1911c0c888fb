// The 25 ms pointer tick of the game screen: it lights the side-panel label
// under the pointer, scrolls the board while the pointer rests at a screen
// edge, and moves and colours the footprint outline, eight lines laid over the
// board picture (never drawn into it) framing the cells the tool would act on.
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"
#include "platform/pointer.h"

#include <array>
#include <cstdint>

namespace qv {

// A colour as red, green, blue in 0xRRGGBB.
using rgb = std::uint32_t;
namespace colours {
constexpr rgb black = 0x000000, yellow = 0xFFFF00, red = 0xFF0000, green = 0x00FF00;
}

// What the pointer tick reads and moves on the game screen.
class pointerscreen {
public:
    virtual ~pointerscreen() = default;

    // The board picture box `picScroll`: its place on the game screen and size.
    virtual int boardleft() const = 0;
    virtual int boardtop() const = 0;
    virtual void moveboard(int left, int top) = 0;
    virtual int boardwidth() const = 0;
    virtual int boardheight() const = 0;

    // The outline lines Line1(0..7), in the board picture's pixels.
    virtual bool linevisible(int line) const = 0;
    virtual void setlinevisible(int line, bool visible) = 0;
    virtual void setlineends(int line, int x1, int y1, int x2, int y2) = 0;
    virtual rgb linecolor(int line) const = 0;
    virtual void setlinecolor(int line, rgb colour) = 0;

    // Text colour of side-panel label `number` (1..21, the hover table).
    virtual rgb labelcolor(int number) const = 0;
    virtual void setlabelcolor(int number, rgb colour) = 0;
};

namespace pointer {
constexpr int outlinelines = 8;
constexpr int hoverlabels = 21;
} // namespace pointer

// One line of an outline: both ends relative to the anchor A.
struct outlineend { int x1, y1, x2, y2; };
// The lines footprint f (1..3) uses, in line order; an empty result for any other.
std::array<outlineend, pointer::outlinelines> outlineshape(int footprint, int &lines);

// A side-panel label's hover box in screen pixels, both bounds included.
struct hoverbox {
    int number;
    int x1, x2, y1, y2;
    const char *control; // the label's object name
};
const std::array<hoverbox, pointer::hoverlabels> &hoverboxes();

// Picks the anchor cell: the top corner of the lattice diamond under the pick
// point, plus the anchor's offset.
void pickanchor(citystate &s);

void panelhover(citystate &s, pointerscreen &screen);
void outlinecolor(citystate &s, pointerscreen &screen);
// The 25 ms tick; the pointer comes from the platform in screen pixels.
void pointertick(citystate &s, const gamesetup &g, pointerquery &pointer, pointerscreen &screen);

} // namespace qv
