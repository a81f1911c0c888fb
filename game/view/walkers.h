// Walkers: small figures that stroll along the straight stretches of road once
// the town has twenty people. They are decoration only: the model never reads
// them and a saved game keeps only the switch and the newest slot number.
//
// A walker is a 12 by 17 opaque frame that carries the road surface around the
// figure, so moving it two pixels across and one along needs no erase: the new
// block covers the old one but for a thin edge of road.
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"
#include "model/random.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The pixels of a walker's block that may be drawn: bit i of row j stands for
// the pixel i across and j down from the block's top-left corner.
struct blockclip {
    std::array<std::uint16_t, 17> rows{};
    bool covers(int i, int j) const { return (rows[std::size_t(j)] >> i) & 1; }
};

// The board picture as the walker code draws on it.
class walkercanvas {
public:
    virtual ~walkercanvas() = default;
    // The masked pair of picture `index` (AND of its first picture, then OR of
    // its second) as a width by height block at (left, top) of the board
    // picture, on the pixels of `clip` only; nothing is read from outside the
    // source pictures.
    virtual void maskedpair(int index, int left, int top, int width, int height, const blockclip &clip) = 0;
    // The same for a tall piece: its 64 by 64 source scaled to the block.
    virtual void tallpair(int index, int left, int top, int width, int height) = 0;
    // Both pictures of the walker buffer (21) become the first picture of `frame`.
    virtual void loadwalkerbuffer(int frame) = 0;
    // The screen shows the board picture as it now stands.
    virtual void refreshboard() = 0;
};

// The two walker timers and the Sprites switch's caption.
class walkercontrols {
public:
    virtual ~walkercontrols() = default;
    virtual bool walkclockrunning() const = 0;        // Timer6
    virtual void setwalkclock(bool running) = 0;
    virtual void setspawner(bool running) = 0;        // Timer7
    virtual void setspritecaption(const std::string &caption) = 0; // spriteonoff
};

namespace walkers {
constexpr int slotcount = 10;
constexpr int north = 0, south = 1, east = 2, west = 3;
constexpr int width = pics::walkerwidth, height = pics::walkerheight;
constexpr int buffer = pics::walkerbuffer;
constexpr int patchns = pics::roadpatchns, patchwe = pics::roadpatchwe;
constexpr int roadns = pics::roadns, roadwe = pics::roadwe;
// A new walker needs this many people and a board not being repainted heavily.
constexpr int minpopulation = 20;
constexpr int maxdrawcount = 100;
constexpr int maxwalkersforspawn = 9;
} // namespace walkers

// Frame picture of a walker going `dir` at animation frame `frame`.
int walkerpicture(int dir, int frame);
// Top-left corner of slot k's block on the board picture.
int walkerleft(const citystate &s, int k);
int walkertop(const citystate &s, int k);
// The pixels of a block at (left, top) that lie on cells showing a road
// piece: a walker and its patch are drawn only there.
blockclip roadclip(const citystate &s, int left, int top);

// Timer7: places up to two new walkers on straight road cells.
void spawnwalker(citystate &s, randomsource &rnd, walkercontrols &controls);
// Timer6: moves every walker, draws them, ends finished walks.
void walkstep(citystate &s, walkercanvas &canvas);
// The walker drawing of one tick with the tall-pass parameters.
void DrawTiles4(citystate &s, walkercanvas &canvas, int tilewidth, int tileheight, int offsety,
                int boardsize);
// Erases every walker, frees every slot and draws every tall piece again; the
// board picture is left unrefreshed. Demolition calls it before it clears cells.
void removewalkers(citystate &s, walkercanvas &canvas);
// The Sprites switch in the preferences.
void togglewalkers(citystate &s, walkercanvas &canvas, walkercontrols &controls);

} // namespace qv
