// The board renderer on small synthetic pictures: where pieces land, what the
// passes draw and skip, and how they count their transfers.
#include "tests/picturestoreprobe.h"
#include "view/renderer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qv;

namespace {

struct fakesurface : boardsurface {
    picture board;
    int left = 0, top = 0, presents = 0;
    picture &canvas() override { return board; }
    void placeboard(int l, int t, int w, int h) override
    {
        left = l;
        top = t;
        if (board.width() != w || board.height() != h) board.resize(w, h, rgbblack);
    }
    int clientwidth() const override { return 800; }
    int clientheight() const override { return 600; }
    void present() override { ++presents; }
};

// A piece whose first picture is black and second a solid colour draws that
// colour over its whole block.
void solidpiece(picturestore &p, int index, int w, int h, rgb colour)
{
    p.picTile[index] = picture(w, h, rgbblack);
    p.picMask[index] = picture(w, h, colour);
}

struct board {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    std::unique_ptr<picturestore> pics = std::make_unique<picturestore>();
    fakesurface surface;
    renderer r{*cs, gs, *pics, surface};

    board()
    {
        gs.gamemode = 15;
        for (int i = 0; i < pics::count; ++i)
            if (pics->picTile[i].width() == 64) solidpiece(*pics, i, 64, pics->picTile[i].height(), 0x000100 * i);
    }
    rgb at(int x, int y) const { return surface.board.pixel(x, y); }
};

} // namespace

TEST(BoardDrawing, FirstFullPaintSizesCentresAndCountsEveryCell)
{
    board b;
    solidpiece(*b.pics, 0, 64, 32, 0x112233);
    b.cs->drawcount = 5;
    b.r.DrawTiles(64, 64, 16, 31);
    EXPECT_EQ(b.surface.board.width(), 1984);
    EXPECT_EQ(b.surface.board.height(), 1056);
    EXPECT_EQ(b.surface.left, -592);
    EXPECT_EQ(b.surface.top, -228);
    EXPECT_EQ(b.cs->drawcount, 5 + 1922);
    // Cell (0, 0) at left 960, top 32; (30, 0) at 1920; (0, 30) at 0; (30, 30) ends at row 1023.
    EXPECT_EQ(b.at(960, 32), 0x112233u);
    EXPECT_EQ(b.at(1920 + 63, 16 * 30 + 32), 0x112233u);
    EXPECT_EQ(b.at(0, 16 * 30 + 32 + 31), 0x112233u);
    EXPECT_EQ(b.at(960, 1023), 0x112233u);
    EXPECT_EQ(b.at(960, 1024), rgbblack);
    EXPECT_EQ(b.surface.presents, 0);
}

TEST(BoardDrawing, TallCellsDrawAtTheTallTopAndFlatPiecesAtTheFlatTop)
{
    board b;
    solidpiece(*b.pics, 0, 64, 32, 0x0000FF);
    solidpiece(*b.pics, pics::market1, 64, 64, 0xFF0000);
    b.cs->tilepic(10, 10) = pics::market1;
    b.cs->talltile(10, 10) = 1;
    b.r.DrawTiles(64, 64, 16, 31);
    // (10, 10): left 960, tall top 320, flat top would be 352.
    EXPECT_EQ(b.at(960, 320), 0xFF0000u);
    EXPECT_EQ(b.at(1023, 367), 0xFF0000u); // below that, later cells of the scan cover it
    // A tall piece whose picture is only 64 by 32 lands on the diamond above.
    b.cs->tilepic(3, 3) = 0;
    b.cs->talltile(3, 3) = 1;
    solidpiece(*b.pics, 0, 64, 32, 0x00FF00);
    b.r.DrawTiles2(64, 64, 16, 31);
    EXPECT_EQ(b.at(960, 96), 0x00FF00u);       // rows 96..127: the tall top of (3, 3)
    EXPECT_EQ(b.at(960, 128), 0x0000FFu);      // its own diamond keeps the old grass
}

TEST(BoardDrawing, FlatPassDrawsOnlyFlaggedFlatCells)
{
    board b;
    b.r.DrawTiles(64, 64, 16, 31);
    const double before = b.cs->drawcount;
    b.r.DrawTiles32(64, 32, 8, 31);
    EXPECT_EQ(b.cs->drawcount, before); // nothing flagged: nothing transferred

    solidpiece(*b.pics, pics::roadns, 64, 32, 0xABCDEF);
    b.cs->tilepic(4, 2) = pics::roadns;
    b.cs->redraw(4, 2) = 1;
    b.cs->tilepic(5, 5) = pics::roadns;
    b.cs->redraw(5, 5) = 1;
    b.cs->talltile(5, 5) = 1; // flagged but tall: left to the tall pass
    b.r.DrawTiles32(64, 32, 8, 31);
    EXPECT_EQ(b.cs->drawcount, before + 2);
    EXPECT_EQ(b.at(32 * 2 + 960, 16 * 6 + 32), 0xABCDEFu);
    EXPECT_NE(b.at(960, 16 * 10 + 32), 0xABCDEFu);
    EXPECT_EQ(b.cs->redraw(4, 2), 1); // the pass clears no flag
    EXPECT_EQ(b.surface.presents, 0);

    b.r.DrawTiles2(64, 64, 16, 31);
    EXPECT_EQ(b.cs->drawcount, before + 4); // the tall cell once, flag or not
    EXPECT_EQ(b.surface.presents, 1);
}

TEST(BoardDrawing, ApartmentSidesShowSixtyThreeColumnsAndThirtyTwoRows)
{
    board b;
    b.r.DrawTiles(64, 64, 16, 31);
    solidpiece(*b.pics, pics::apartment2, 63, 33, 0x445566);
    b.cs->tilepic(0, 0) = pics::apartment2;
    b.cs->redraw(0, 0) = 1;
    const rgb grass = b.at(960 + 63, 32);
    b.r.DrawTiles32(64, 32, 8, 31);
    EXPECT_EQ(b.at(960 + 62, 32 + 31), 0x445566u);
    EXPECT_EQ(b.at(960 + 63, 32), grass); // column 64 of the block lies outside the picture
    EXPECT_NE(b.at(960, 32 + 32), 0x445566u); // the 33rd row is never drawn
}

TEST(BoardDrawing, MaskedPairKeepsTheBoardOutsideThePiece)
{
    board b;
    b.r.DrawTiles(64, 64, 16, 31);
    // A piece with a hole: white first picture and black second picture there.
    picture first(64, 32, rgbblack), second(64, 32, 0x00FF00);
    first.setpixel(0, 0, rgbwhite);
    second.setpixel(0, 0, rgbblack);
    b.pics->picTile[pics::roadwe] = first;
    b.pics->picMask[pics::roadwe] = second;
    b.surface.board.setpixel(960, 32, 0x123456);
    b.cs->tilepic(0, 0) = pics::roadwe;
    b.cs->redraw(0, 0) = 1;
    b.r.DrawTiles32(64, 32, 8, 31);
    EXPECT_EQ(b.at(960, 32), 0x123456u);
    EXPECT_EQ(b.at(961, 32), 0x00FF00u);
}

TEST(BoardDrawing, TallPassesAndTheReservedMembers)
{
    board b;
    b.cs->reserved1 = 4;
    b.cs->reserved2 = 5;
    b.r.DrawTiles2(64, 64, 16, 31);
    EXPECT_EQ(b.cs->reserved1, 4);
    b.r.DrawTiles3(64, 64, 16, 31);
    EXPECT_EQ(b.cs->reserved1, 0);
    EXPECT_EQ(b.cs->reserved2, 0);
    EXPECT_EQ(b.surface.presents, 2);
}

struct scenerycase {
    double mode;
    int counted;     // drawcount raised by the scenery
    int probex, probey;
    rgb colour;      // what the probe shows after the scenery
};

TEST(BoardDrawing, SceneryOfEachMission)
{
    const scenerycase cases[] = {
        {3, 1, 73 + 1799, 29 + 499, 0x0000AA},  // hills, last pixel of the picture
        {5, 0, 89, 385, 0x00AA00},              // the fifth sea piece
        {5, 0, 455, 202, 0x000077},             // the pier
        {9, 0, 508 + 964, 254 + 292, 0xAA0000}, // city wall
        {15, 0, 500, 300, rgbblack},
        {22, 0, 73, 29, rgbblack},
        {7, 0, 73, 29, rgbblack},
    };
    for (const auto &c : cases) {
        board b;
        b.gs.gamemode = c.mode;
        b.pics->picMask[pics::hills] = picture(1800, 500, 0x0000AA);
        b.pics->picMask[pics::sea] = picture(288, 144, 0x00AA00);
        b.pics->picMask[pics::pier] = picture(288, 144, 0x000077);
        b.pics->picTile[pics::riverhills] = picture(1000, 460, 0x000100);
        b.pics->picTile[pics::rivermouth] = picture(288, 144, 0x000200);
        b.pics->picTile[pics::citywall] = picture(965, 293, 0xAA0000);
        b.surface.placeboard(0, 0, 1984, 1056);
        b.r.drawscenery(true);
        EXPECT_EQ(b.cs->drawcount, c.counted) << c.mode;
        EXPECT_EQ(b.at(c.probex, c.probey), c.colour) << c.mode;
        if (c.mode == 3) {
            EXPECT_EQ(b.at(73 + 1800, 29), rgbblack); // block wider than the picture
        }
        EXPECT_EQ(b.surface.presents, c.colour == rgbblack ? 0 : 1) << c.mode;
    }
}

TEST(BoardDrawing, SceneryIsOredRunByRunWithTheSamePixelsAsOneTransfer)
{
    // Hills with black gaps of every width, a coloured last column and row,
    // over a board that is not black: the same pixels as one SRCPAINT
    // transfer of the block, also after the picture has been replaced.
    board b;
    b.gs.gamemode = 2;
    picture hills(1800, 500, rgbblack);
    for (int y = 0; y < 500; y += 3)
        for (int x = y % 7; x < 1800; x += 1 + (x * 7 + y) % 40) hills.setpixel(x, y, 0x000040 + (x & 0x3F));
    for (int y = 0; y < 500; ++y) hills.setpixel(1799, y, 0x300000);
    for (int x = 0; x < 1800; ++x) hills.setpixel(x, 499, 0x003000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        b.pics->picMask[pics::hills] = hills;
        picture start(1984, 1056, rgbblack);
        for (int y = 0; y < 1056; ++y)
            for (int x = 0; x < 1984; x += 5) start.setpixel(x, y, 0x010101 * ((x + y) & 0x7));
        b.surface.board = start;
        picture want = start;
        blit(want, 73, 29, 1804, 504, hills, 0, 0, rop::srcpaint);
        b.r.drawscenery();
        for (int y = 0; y < 1056; ++y)
            for (int x = 0; x < 1984; ++x) ASSERT_EQ(b.at(x, y), want.pixel(x, y)) << x << "," << y;
        hills.setpixel(0, 0, 0x0000FF); // a new picture: its runs are taken again
    }
}

TEST(PictureStore, ReadingBesideTheStartGivesWhatReadingAtOnceGives)
{
    // The game's pictures read on helper threads (scenery last) against the
    // same folder read at once; and a folder without pictures gives blanks
    // of every size, read on helper threads as well.
    const programfolder folder(QV_ASSET_DIR);
    picturestore atonce;
    ASSERT_EQ(picturestoreprobe::readatonce(atonce, folder), 0) << "the game's pictures are built beside the tests";
    picturestore beside(folder);
    beside.waitpieces();
    beside.waitscenery();
    for (int i = 0; i < pics::count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(beside.picTile[i].image(), atonce.picTile[i].image());
        EXPECT_EQ(beside.picMask[i].image(), atonce.picMask[i].image());
    }
    const picturestore blanks;
    {
        picturestore none(programfolder("/no/such/folder"));
        none.waitpieces();
        none.waitscenery();
        for (int i = 0; i < pics::count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(none.picTile[i].width(), blanks.picTile[i].width());
            EXPECT_EQ(none.picMask[i].height(), blanks.picMask[i].height());
            if (!blanks.picTile[i].isempty()) {
                EXPECT_EQ(none.picTile[i].pixel(0, 0), blanks.picTile[i].pixel(0, 0));
            }
        }
    }
    // A store dropped while its pictures are still being read waits for them.
    { picturestore dropped(folder); }
}
