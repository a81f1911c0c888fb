#include "view/walkerdrawing.h"

#include <gtest/gtest.h>
#include <map>

using namespace qv;

namespace {

struct store {
    std::map<int, picture> first, second;
    picture blank;
    const picture &a(int i) { return first.count(i) ? first[i] : blank; }
    const picture &b(int i) { return second.count(i) ? second[i] : blank; }
};

} // namespace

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
    canvas.maskedpair(walkers::buffer, 10, 20, 12, 17);
    canvas.refreshboard();
    EXPECT_EQ(board.pixel(10, 20), 0x7f6050u);
    EXPECT_EQ(board.pixel(15, 25), 0x102030u);
    EXPECT_EQ(board.pixel(21, 36), 0x7f6050u);
    EXPECT_EQ(board.pixel(22, 36), 0x3c5a96u);
    EXPECT_EQ(board.pixel(21, 37), 0x3c5a96u);
    EXPECT_EQ(refreshed, 1);
}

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
