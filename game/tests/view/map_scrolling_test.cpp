/*
 * Tests the pointer tick and the pick anchor as plain functions, driving them with a fake pointer
 * and a fake screen that keeps the board box, the eight outline lines and the 21 label colours in
 * fields. The boardpointer fixture moves the pointer and runs one or more ticks against a fresh
 * state, so each case starts from the board's starting box and zero scroll. Three groups follow:
 * edge scrolling and its limits, the footprint outline's placement, colour and hiding, and which
 * side-panel label lights under the pointer. Expected numbers are traced from the tick's fixed
 * steps: 64 pixels across and 32 down per scroll, and outline lines spaced 30 across by 15 down
 * for each footprint cell.
 */
#include "map_fakes.h"

#include "testsupport/fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

struct boardpointer {
    std::unique_ptr<citystate> s = newstate();
    gamesetup g;
    fakepointerscreen screen;
    fakepointer pointer;

    boardpointer() { s->tool = tools::road; g.gamemode = modes::openplay; }
    // Moves the pointer once, then runs the tick the given number of times with the pointer
    // standing there.
    void at(int x, int y, int ticks = 1)
    {
        pointer.moveto(x, y);
        for (int i = 0; i < ticks; ++i) qv::pointertick(*s, g, pointer, screen);
    }
    // Counts the outline lines currently visible, 4, 6 or 8 depending on the footprint.
    int shown() const
    {
        int n = 0;
        for (const auto &l : screen.lines) n += l.visible;
        return n;
    }
};

struct edgecase {
    const char *name;
    int x, y, ticks;
    int left, top, scrollx, scrolly;
};

} // namespace

TEST(EdgeScrolling, TheBoardStopsAtItsLimitsFromTheStart)
{
    // Left: 9 ticks of +64 take the box from -592 to -16 and scrollx to -576, and a tenth changes
    // nothing; right stops after 12 steps at -1360, up after 8 steps of 32 at 28, and down after 7
    // at -452.
    const edgecase cases[] = {
        {"left, nine steps", 5, 300, 9, -16, -228, -576, 0},
        {"left, the tenth does nothing", 5, 300, 10, -16, -228, -576, 0},
        {"right, twelve steps to the side panel", 799, 300, 13, -1360, -228, 768, 0},
        {"up, eight steps", 400, 2, 9, -592, 28, 0, -256},
        {"down, seven steps", 400, 598, 8, -592, -452, 0, 224},
        {"x = 10 is not the edge", 10, 300, 3, -592, -228, 0, 0},
        {"x = 795 is not the edge", 795, 300, 3, -592, -228, 0, 0},
        {"y = 10 is not the edge", 400, 10, 3, -592, -228, 0, 0},
        {"y = 595 is not the edge", 400, 595, 3, -592, -228, 0, 0},
        {"a corner scrolls both ways in one tick", 3, 3, 1, -528, -196, -64, -32},
    };
    for (const edgecase &c : cases) {
        boardpointer t;
        t.at(c.x, c.y, c.ticks);
        EXPECT_EQ(t.screen.left, c.left) << c.name;
        EXPECT_EQ(t.screen.top, c.top) << c.name;
        EXPECT_EQ(t.s->scrollx, c.scrollx) << c.name;
        EXPECT_EQ(t.s->scrolly, c.scrolly) << c.name;
        // The standing relation between the box and the scroll members.
        EXPECT_EQ(t.screen.left, -592 - t.s->scrollx) << c.name;
        EXPECT_EQ(t.screen.top, -228 - t.s->scrolly) << c.name;
    }
}

TEST(EdgeScrolling, ScrollingGoesOnOverTheSidePanelWithTheOutlineHidden)
{
    boardpointer t;
    t.at(400, 300);
    ASSERT_EQ(t.shown(), 4);
    t.at(797, 300);
    // One tick at x 797 scrolls right by 64 (-592 to -656) and hides all four lines, since the
    // pointer is over the side panel.
    EXPECT_EQ(t.screen.left, -656);
    EXPECT_EQ(t.shown(), 0);
}

TEST(EdgeScrolling, InfoToolAndDemonstrationScrollButLeaveTheOutlineAlone)
{
    for (bool demo : {false, true}) {
        boardpointer t;
        t.at(400, 300);
        // Either switch suppresses the outline work: the board still scrolls 64, but the lines
        // keep their visibility and colour and the pending red request is not consumed.
        if (demo) t.g.gamemode = modes::demonstration;
        else t.s->tool = tools::info;
        t.s->outlinered = 1;
        t.at(5, 300);
        EXPECT_EQ(t.screen.left, -528);
        EXPECT_EQ(t.shown(), 4) << "lines untouched";
        EXPECT_EQ(t.screen.lines[1].colour, colours::green);
        EXPECT_EQ(t.s->outlinered, 1);
    }
}

struct shapecase {
    int footprint;
    std::vector<std::array<int, 4>> ends; // relative to A
};

TEST(FootprintOutline, LinesFrameTheFootprintAtTheHoveredCell)
{
    // Each footprint cell spans 30 across and 15 down per side, so footprint 1 has four edge
    // lines, footprint 2 adds two interior lines and footprint 3 adds four.
    const shapecase cases[] = {
        {1, {{0, 0, 30, 15}, {0, 0, -30, 15}, {0, 30, 30, 15}, {0, 30, -30, 15}}},
        {2, {{0, 0, 60, 30}, {0, 0, -60, 30}, {0, 60, 60, 30}, {0, 60, -60, 30}, {30, 15, -30, 45},
             {30, 45, -30, 15}}},
        {3, {{0, 0, 90, 45}, {0, 0, -90, 45}, {0, 90, 90, 45}, {0, 90, -90, 45}, {60, 30, -30, 75},
             {60, 60, -30, 15}, {30, 15, -60, 60}, {30, 75, -60, 30}}},
    };
    for (const shapecase &c : cases) {
        boardpointer t;
        t.s->footprint = c.footprint;
        t.at(400, 300);
        // Pointer (400, 300) picks (385, 259), which snaps to the box (384, 256) and chooses the
        // up-left diamond with top corner (384, 240), giving the anchor (398, 284).
        EXPECT_EQ(t.s->pickx, 385);
        EXPECT_EQ(t.s->picky, 259);
        EXPECT_EQ(t.s->pickcellx, 384);
        EXPECT_EQ(t.s->pickcelly, 256);
        EXPECT_EQ(t.s->outlinex, 398);
        EXPECT_EQ(t.s->outliney, 284);
        const int ax = 992, ay = 512; // the top corner of the centre cell (15, 15)
        for (int i = 0; i < 8; ++i) {
            const auto &l = t.screen.lines[i];
            if (i < int(c.ends.size())) {
                const auto &e = c.ends[i];
                EXPECT_TRUE(l.visible) << c.footprint << " line " << i;
                EXPECT_EQ((std::array{l.x1, l.y1, l.x2, l.y2}),
                          (std::array{ax + e[0], ay + e[1], ax + e[2], ay + e[3]}))
                    << c.footprint << " line " << i;
            } else {
                EXPECT_FALSE(l.visible) << c.footprint << " line " << i;
            }
        }
        // The anchor just drawn is stored as the last one, which the next tick compares against to
        // decide whether to move the lines.
        EXPECT_EQ(t.s->lastoutlinex, 398);
        EXPECT_EQ(t.s->lastoutliney, 284);
    }
}

struct pickcase { int x, y, outlinex, outliney; };

TEST(FootprintOutline, ThePickPointChoosesTheDiamondThatHoldsIt)
{
    // Pointer (x, y) picks (x - 15, y - 41); around the box (384, 256) the
    // offset (dx, dy) chooses the diamond whose top corner is (cx, cy).
    struct exact { int x, y, cx, cy; };
    const exact table[] = {
        {399, 297, 384, 240}, // dx 0, dy 0: up-left
        {415, 297, 384, 240}, // dx 16, dy 0: 0 < 8, up-left
        {415, 305, 416, 256}, // dx 16, dy 8: on the edge, the middle diamond
        {431, 313, 416, 256}, // dx 32, dy 16: middle
        {447, 297, 448, 240}, // dx 48, dy 0: 0 < 8, up-right
        {447, 305, 416, 256}, // dx 48, dy 8: on the edge, middle
        {447, 328, 448, 272}, // dx 48, dy 31: 31 > 24, down-right
        {400, 328, 384, 272}, // dx 1, dy 31: 31 > 16.5, down-left
        {400, 313, 416, 256}, // dx 1, dy 16: middle
        {10, 313, 32, 256},   // the pick point stops at x = 0
        {462, 312, 448, 240}, // dx 63, dy 15: 15 < 15.5, up-right
        {462, 314, 448, 272}, // dx 63, dy 17: 17 > 16.5, down-right
    };
    for (const exact &e : table) {
        auto s = newstate();
        s->cursorx = e.x, s->cursory = e.y;
        pickanchor(*s);
        // The anchor is the chosen top corner shifted by (14, 44), e.g. (384, 240) gives (398,
        // 284).
        EXPECT_EQ(s->outlinex, e.cx + 14) << e.x << "," << e.y;
        EXPECT_EQ(s->outliney, e.cy + 44) << e.x << "," << e.y;
    }
}

TEST(FootprintOutline, ColourRequestsAreServedRedFirstThenGreen)
{
    boardpointer t;
    t.s->outlinered = 1;
    t.at(400, 300);
    // A red request turns every line red and clears the request.
    for (const auto &l : t.screen.lines) EXPECT_EQ(l.colour, colours::red);
    EXPECT_EQ(t.s->outlinered, 0);
    t.s->outlinered = 1;
    t.s->outlinegreen = 1;
    t.at(400, 300); // resting pointer: requests are still served
    // With both requests pending, red is applied first and green after it, so the lines end green
    // and both flags are cleared.
    for (const auto &l : t.screen.lines) EXPECT_EQ(l.colour, colours::green);
    EXPECT_EQ(t.s->outlinered, 0);
    EXPECT_EQ(t.s->outlinegreen, 0);
}

TEST(FootprintOutline, ARestingPointerOrAnUnchangedAnchorMovesNoLine)
{
    boardpointer t;
    t.at(400, 300);
    t.s->footprint = 3;
    // Raising the footprint does not redraw while the pointer rests or the anchor stays the same;
    // x 401 picks 386, which still chooses the same diamond.
    t.at(400, 300);
    EXPECT_EQ(t.shown(), 4) << "resting pointer";
    t.at(401, 300);
    EXPECT_EQ(t.shown(), 4) << "same anchor";
    // y 340 picks a different diamond, so the lines are redrawn with all eight lines of footprint
    // 3.
    t.at(400, 340);
    EXPECT_EQ(t.shown(), 8) << "a new anchor takes the new footprint";
}

TEST(FootprintOutline, AnotherToolShowsItsOutlineAsSoonAsThePointerIsBackOnTheSameCell)
{
    struct awaycase { const char *name; int x, y; };
    // The build buttons lie on both sides of x = 700, the boundary between
    // the two ways the tick hides the lines.
    const awaycase cases[] = {{"the Road button", 680, 361}, {"the Residence button", 750, 361},
                              {"the top strip", 400, 20}};
    for (const awaycase &c : cases) {
        for (bool samepixel : {false, true}) {
            boardpointer t;
            t.at(400, 300);
            ASSERT_EQ(t.shown(), 4);
            // Moving onto a button or the top strip hides the lines, whichever of the two hiding
            // paths applies.
            t.at(c.x, c.y);
            EXPECT_EQ(t.shown(), 0) << c.name;
            t.s->tool = tools::residence; // as the build panel sets it
            t.s->footprint = 2;
            t.at(samepixel ? 400 : 401, 300);
            // Back on the same cell, even the same pixel, the new tool's footprint-2 outline
            // appears at once with six lines, its first line reaching 992 + 60.
            EXPECT_EQ(t.shown(), 6) << c.name << (samepixel ? ", same pixel" : ", same cell");
            EXPECT_EQ(t.screen.lines[0].x2, 992 + 60) << c.name;
        }
    }
}

TEST(FootprintOutline, LinesHideWhereTheFootprintCannotGo)
{
    struct hidecase { const char *name; int x, y; bool off; };
    // Each position hides the lines; the last case stays on the board but sets outlineoff.
    const hidecase cases[] = {
        {"right of 700", 701, 300, false}, {"above 30", 300, 29, false},
        {"over the side panel", 623, 300, false}, {"in the top strip", 300, 49, false},
        {"footprint off the playable square", 300, 300, true},
    };
    for (const hidecase &c : cases) {
        boardpointer t;
        t.at(400, 300);
        ASSERT_EQ(t.shown(), 4);
        t.s->outlineoff = c.off;
        t.at(c.x, c.y);
        EXPECT_EQ(t.shown(), 0) << c.name;
    }
    boardpointer t;
    // (622, 50) is still inside the area where the outline is drawn, while x 623 and y 49 hide it.
    t.at(622, 50);
    EXPECT_EQ(t.shown(), 4) << "the last pixels of the board area still show it";
}

TEST(FootprintOutline, ScrollingShiftsTheOutlineWithTheBoard)
{
    boardpointer t;
    t.s->scrollx = -128, t.s->scrolly = 64;
    t.at(400, 300);
    // The scroll is added to the line ends: scrollx -128 moves x1 from 992 to 864 and scrolly 64
    // moves y1 from 512 to 576.
    EXPECT_EQ(t.screen.lines[0].x1, 992 - 128);
    EXPECT_EQ(t.screen.lines[0].y1, 512 + 64);
}

TEST(PanelHover, EachLabelLightsUnderThePointerAndOnlyThere)
{
    // Each label's box on the screen, both bounds included: number, x1, x2, y1, y2.
    const struct {
        int number, x1, x2, y1, y2;
    } boxes[] = {
        {1, 645, 663, 139, 154},  {2, 665, 687, 139, 154},  {3, 689, 711, 139, 154},  {4, 713, 735, 139, 154},
        {5, 737, 759, 139, 154},  {6, 761, 781, 139, 154},  {7, 645, 779, 173, 195},  {8, 645, 779, 215, 235},
        {9, 645, 707, 253, 273},  {10, 719, 779, 253, 273}, {11, 645, 779, 517, 539}, {21, 645, 779, 549, 571},
        {12, 645, 707, 351, 371}, {13, 719, 779, 351, 371}, {14, 645, 707, 383, 403}, {15, 719, 779, 383, 403},
        {16, 645, 707, 415, 435}, {17, 719, 779, 415, 435}, {18, 645, 707, 447, 467}, {19, 719, 779, 447, 467},
        {20, 645, 779, 479, 499},
    };
    // Each box is probed at its top-left corner, its bottom-right corner and its centre; every
    // tick writes all 21 colours, so only the matched label is yellow and the rest black.
    for (const auto &b : boxes)
        for (auto [x, y] : {std::pair{b.x1, b.y1}, {b.x2, b.y2}, {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}}) {
            boardpointer t;
            t.at(x, y);
            EXPECT_EQ(t.s->hoverid, b.number) << x << "," << y;
            for (int n = 1; n <= 21; ++n)
                EXPECT_EQ(t.screen.labels[n - 1], n == b.number ? colours::yellow : colours::black)
                    << "label " << n << " with the pointer at " << x << "," << y;
        }
}

TEST(PanelHover, NoLabelLeftOfTheBoxes)
{
    boardpointer t;
    t.at(645, 145);
    EXPECT_EQ(t.s->hoverid, 1);
    // One pixel left of box 1 lights nothing and sets every label to black, replacing the fake's
    // starting colour.
    t.at(644, 145);
    EXPECT_EQ(t.s->hoverid, 0);
    for (rgb c : t.screen.labels) EXPECT_EQ(c, colours::black);
}

TEST(PanelHover, BoxBoundsAreInclusiveAndGapsLightNothing)
{
    struct gap { int x, y; };
    // Each point lies just outside a box: between labels 1 and 2, right of label 6, below the
    // first row, between labels 9 and 10, and right of the full-width boxes.
    for (gap g : {gap{664, 145}, gap{782, 145}, gap{700, 155}, gap{712, 260}, gap{780, 300}}) {
        boardpointer t;
        t.at(g.x, g.y);
        EXPECT_EQ(t.s->hoverid, 0) << g.x << "," << g.y;
    }
}
