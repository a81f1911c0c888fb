/*
 * Tests the walker drawing on a board picture. picturewalkercanvas draws through two picture
 * lookups (a first and a second set) and an optional refresh hook. The tests cover the walker
 * buffer, the AND/OR tallpair, a full walkstep walk onto grass, and roadclip's row masks. Pixel
 * checks use solid colours, so any stray walker or patch pixel shows up.
 */
#include "view/walkerdrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace qv;

namespace {

// Two maps from picture index to picture. A missing index returns the blank member, so each lookup
// returns a reference that stays valid as long as the store does.
struct store {
    std::map<int, picture> first, second;
    picture blank;
    const picture &a(int i) { return first.count(i) ? first[i] : blank; }
    const picture &b(int i) { return second.count(i) ? second[i] : blank; }
};

} // namespace

// A 12 by 17 frame goes into the buffer and is drawn at (10, 20) with every clip bit set. The
// frame must land exactly: (21, 36) is its last pixel, while (22, 36) and (21, 37) keep the board
// colour. refreshboard must call the hook once.
TEST(WalkerDrawing, TheBufferLeavesExactlyTheFrameOnTheBoard)
{
    store pics;
    picture frame(12, 17, 0x7f6050);
    frame.setpixel(5, 5, 0x102030);
    pics.first[22] = frame;
    picture board(100, 100, 0x3c5a96);
    int refreshed = 0;
    picturewalkercanvas canvas(
        board, [&](int i) -> const picture & { return pics.a(i); },
        [&](int i) -> const picture & { return pics.b(i); }, [&] { ++refreshed; });
    canvas.loadwalkerbuffer(22);
    blockclip whole;
    // 0xFFF sets the low twelve bits, one per column of a 12-wide walker.
    whole.rows.fill(0xFFF);
    canvas.maskedpair(walkers::buffer, 10, 20, 12, 17, whole);
    canvas.refreshboard();
    EXPECT_EQ(board.pixel(10, 20), 0x7f6050u);
    EXPECT_EQ(board.pixel(15, 25), 0x102030u);
    EXPECT_EQ(board.pixel(21, 36), 0x7f6050u);
    EXPECT_EQ(board.pixel(22, 36), 0x3c5a96u);
    EXPECT_EQ(board.pixel(21, 37), 0x3c5a96u);
    EXPECT_EQ(refreshed, 1);
}

// The first picture acts as the AND mask and the second as the OR. White AND with black OR leaves
// the board, while green in both gives green at (60, 60). The pictures have 32 rows, so row 100
// (50 + 50) is outside them even though 64 rows were asked.
TEST(WalkerDrawing, ATallPairOfAFlatPictureDrawsOnlyItsRows)
{
    store pics;
    picture first(64, 32, 0xffffff), second(64, 32, 0x000000);
    first.setpixel(10, 10, 0x00ff00);
    second.setpixel(10, 10, 0x00ff00);
    pics.first[3] = first;
    pics.second[3] = second;
    picture board(200, 200, 0x445566);
    picturewalkercanvas canvas(
        board, [&](int i) -> const picture & { return pics.a(i); },
        [&](int i) -> const picture & { return pics.b(i); }, nullptr);
    canvas.tallpair(3, 50, 50, 64, 64);
    EXPECT_EQ(board.pixel(60, 60), 0x00ff00u);
    EXPECT_EQ(board.pixel(61, 60), 0x445566u) << "white AND, black OR: unchanged";
    EXPECT_EQ(board.pixel(60, 100), 0x445566u) << "rows beyond the picture are not touched";
    canvas.refreshboard(); // no refresh hook: nothing happens
}

namespace {

// Whether a board pixel's centre lies on one of the road cells, from the
// board's geometry: cell (x, y) is centred at (32(x - y) + 992, 16(x + y) + 48)
// and reaches 32 pixels across and 16 up and down from there.
bool onroad(const std::vector<std::pair<int, int>> &road, int px, int py)
{
    for (auto [x, y] : road) {
        // across + down < 1 is the diamond test. For cell (10, 10), centred at (992, 368), pixel
        // (1000, 370) gives 8.5/32 + 2.5/16, about 0.42, so it is on the road.
        const double across = std::fabs(px + 0.5 - (32 * (x - y) + 992)) / 32;
        const double down = std::fabs(py + 0.5 - (16 * (x + y) + 48)) / 16;
        if (across + down < 1) return true;
    }
    return false;
}

} // namespace

TEST(WalkerDrawing, AWalkLeavesNothingOfTheWalkerOrItsPatchOffTheRoad)
{
    constexpr rgb grass = 0x2a7a2a, figure = 0x808080, patch = 0x909090;
    store pics;
    // Every frame index a walk may load is solid figure grey. Patches 56 and 57 are the same in
    // both sets, so any leftover off the road is detectable.
    for (int frame : {22, 23, 24, 36, 38, 39, 40, 41, 42, 43}) pics.first[frame] = picture(12, 17, figure);
    for (int p : {56, 57}) pics.first[p] = pics.second[p] = picture(12, 17, patch);
    struct walk {
        const char *name;
        int dir;
        std::vector<std::pair<int, int>> road; // the straight run, the walker on its second cell
    };
    const walk walks[] = {
        {"west to grass", walkers::west, {{12, 10}, {11, 10}, {10, 10}}},
        {"east to grass", walkers::east, {{10, 10}, {11, 10}, {12, 10}}},
        {"north to grass", walkers::north, {{10, 12}, {10, 11}, {10, 10}}},
        {"south to grass", walkers::south, {{10, 10}, {10, 11}, {10, 12}}},
    };
    for (const walk &w : walks) {
        auto s = std::make_unique<citystate>();
        for (int x = 0; x <= 35; ++x)
            for (int y = 0; y <= 35; ++y) s->tilepic(x, y) = 0;
        // Directions up to walkers::south take road picture 1, the others picture 2.
        for (auto [x, y] : w.road) s->tilepic(x, y) = w.dir <= walkers::south ? 1 : 2;
        s->walkeron(1) = 1;
        s->walkerx(1) = w.road[1].first;
        s->walkery(1) = w.road[1].second;
        s->walkerdir(1) = w.dir;
        picture board(1984, 1056, grass);
        picturewalkercanvas canvas(
            board, [&](int i) -> const picture & { return pics.a(i); },
            [&](int i) -> const picture & { return pics.b(i); }, nullptr);
        // The 100-tick cap stops a walk that never ends; the assertion then reports it.
        for (int tick = 0; tick < 100 && s->walkeron(1) == 1; ++tick) walkstep(*s, canvas);
        ASSERT_EQ(s->walkeron(1), 0) << w.name;
        int offroad = 0, patched = 0;
        // The window covers all three cells of every run; their centres lie between x 928 and 1056
        // and y 368 and 400.
        for (int py = 300; py < 500; ++py)
            for (int px = 850; px < 1150; ++px) {
                const bool road = onroad(w.road, px, py);
                if (!road && board.pixel(px, py) != grass) ++offroad;
                if (road && board.pixel(px, py) == patch) ++patched;
            }
        EXPECT_EQ(offroad, 0) << w.name;
        // More than half of one 12 by 17 patch must remain on road pixels.
        EXPECT_GT(patched, 12 * 17 / 2) << w.name; // the patch still covers the road where the walk ended
    }
}

// On a five-cell straight road, roadclip must return all twelve columns in every row, for each of
// sixteen positions across the middle cell.
TEST(WalkerDrawing, AlongTheRoadTheWholeBlockIsDrawn)
{
    for (int dir : {walkers::north, walkers::south, walkers::east, walkers::west}) {
        auto s = std::make_unique<citystate>();
        for (int i = 8; i <= 12; ++i) {
            if (dir <= walkers::south) s->tilepic(10, i) = 1;
            else s->tilepic(i, 10) = 2;
        }
        s->walkeron(1) = 1;
        s->walkerx(1) = 10;
        s->walkery(1) = 10;
        s->walkerdir(1) = dir;
        // Every position of a walk across the middle cell.
        for (int step = 0; step < 16; ++step) {
            const blockclip clip = roadclip(*s, walkerleft(*s, 1), walkertop(*s, 1));
            for (int j = 0; j < walkers::height; ++j) EXPECT_EQ(clip.rows[j], 0xFFF) << dir << " " << step << " " << j;
            // Offsets are moved by hand, 2 across and 1 down per step, so sixteen steps cover one
            // cell (32, 16).
            s->walkeroffx(1) += dir == walkers::north || dir == walkers::east ? 2 : -2;
            s->walkeroffy(1) += dir == walkers::south || dir == walkers::east ? 1 : -1;
        }
    }
}
