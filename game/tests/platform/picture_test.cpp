/*
 * Tests pictures stored as RGB32 images and the transfers between them: blit with srccopy, srcand
 * and srcpaint, the one-sweep maskedblit, stretchblit, loading files and write tracking by 16 by
 * 16 tiles. Most cases fill the source through numbered, so each pixel holds its own coordinates,
 * and expectcopied recomputes pixel by pixel what a clipped transfer must leave; a wrong clip
 * shows as a wrong coordinate or a changed fill. pictureprobe sets a picture's image_ directly to
 * build pictures whose rows are padded.
 */
#include "platform/picture.h"

#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

using namespace qv;

namespace qv {

// A picture over any QImage, its rows laid out as the QImage lays them.
class pictureprobe {
public:
    // The image is only converted to RGB32, so its row stride is kept; the masked test checks that
    // a 6-pixel row over a 40-byte stride stays 40 bytes.
    static picture of(const QImage &image)
    {
        picture p;
        p.image_ = image.convertToFormat(QImage::Format_RGB32);
        return p;
    }
};

} // namespace qv

namespace {

// A picture whose every pixel tells where it came from: 0x00YYXX (+ tag).
picture numbered(int w, int h, rgb tag = 0)
{
    // x goes in the low byte, y in the next and the tag above, so sizes up to 256 stay distinct;
    // pixel (3, 2) with tag 0x100000 is 0x100203.
    picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setpixel(x, y, tag | static_cast<rgb>(y << 8 | x));
    return p;
}

// Which pixels of `dst` changed compared with a fill of `fill`, and whether
// each changed one came from source pixel (x - dx + sx, y - dy + sy).
void expectcopied(const picture &dst, rgb fill, int dx, int dy, int w, int h, int sx, int sy,
                  int srcw, int srch, rgb tag)
{
    // long long keeps dx + w and x - dx + sx from overflowing in the INT_MIN and INT_MAX cases; dx
    // = INT_MIN + 1 with w = INT_MAX gives dx + w = 0, so no column of the destination is in the
    // block.
    for (long long y = 0; y < dst.height(); ++y)
        for (long long x = 0; x < dst.width(); ++x) {
            // (u, v) is the source pixel that destination pixel (x, y) would read.
            const long long u = x - dx + sx, v = y - dy + sy;
            const bool inblock = x >= dx && x < dx + static_cast<long long>(w) && y >= dy &&
                                 y < dy + static_cast<long long>(h);
            const bool insource = u >= 0 && u < srcw && v >= 0 && v < srch;
            // A pixel may change only when it lies in the block and reads a pixel inside the
            // source; every other pixel must still hold the fill.
            const rgb want = inblock && insource ? (tag | static_cast<rgb>(v << 8 | u)) : fill;
            ASSERT_EQ(dst.pixel(static_cast<int>(x), static_cast<int>(y)), want) << "at " << x << "," << y;
        }
}

} // namespace

struct ClipCase {
    const char *what;
    int dx, dy, w, h, sx, sy;
};

// Example: "negative source offset" has dx = 2 and sx = -1, so destination column 2 reads source
// column -1 and keeps the fill, while column 3 gets source column 0.
TEST(Blit, CopiesOnlyWhatLiesInsideBothPictures)
{
    // Source 6 x 5, destination 8 x 7; blocks poking out of every edge.
    const ClipCase cases[] = {
        {"inside", 1, 1, 3, 2, 2, 1},
        {"block larger than source", 0, 0, 8, 7, 0, 0},
        {"source offset past right and bottom", 2, 2, 6, 6, 3, 2},
        {"negative source offset", 2, 2, 4, 4, -1, -2},
        {"negative destination offset", -2, -3, 6, 5, 0, 0},
        {"past the destination's right and bottom", 5, 4, 6, 5, 0, 0},
        {"both negative", -1, 1, 5, 5, -2, -1},
        {"entirely outside the source", 0, 0, 3, 3, 6, 0},
        {"entirely outside the destination", 8, 0, 3, 3, 0, 0},
        {"empty block", 1, 1, 0, 3, 0, 0},
        {"negative size", 1, 1, -3, 3, 0, 0},
        {"far out", INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN},
        {"huge block from far left", INT_MIN + 1, 0, INT_MAX, 3, 0, 0},
    };
    const picture src = numbered(6, 5, 0x100000);
    for (const ClipCase &c : cases) {
        SCOPED_TRACE(c.what);
        picture dst(8, 7, 0xABCDEF);
        // blit returns nonzero even when clipping leaves nothing to copy (empty, negative or
        // far-out blocks).
        EXPECT_NE(blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, rop::srccopy), 0);
        expectcopied(dst, 0xABCDEF, c.dx, c.dy, c.w, c.h, c.sx, c.sy, 6, 5, 0x100000);
    }
}

TEST(Blit, AndAndOrAreExactOnEveryBit)
{
    // The patterns include all ones, zero, alternating bits and values with only the top or bottom
    // bits set, so every bit of AND and OR is checked on its own.
    const rgb dstbits[] = {0x000000, 0xFFFFFF, 0xA5A5A5, 0x0F0F0F, 0x123456, 0x800001};
    const rgb srcbits[] = {0xFFFFFF, 0x000000, 0x5A5A5A, 0xF0F0F0, 0xFEDCBA, 0x7FFFFE};
    for (rgb d : dstbits)
        for (rgb s : srcbits) {
            picture a(3, 2, d), o(3, 2, d);
            const picture src(3, 2, s);
            blit(a, 0, 0, 3, 2, src, 0, 0, rop::srcand);
            blit(o, 0, 0, 3, 2, src, 0, 0, rop::srcpaint);
            EXPECT_EQ(a.pixel(2, 1), d & s) << std::hex << d << " " << s;
            EXPECT_EQ(o.pixel(2, 1), d | s) << std::hex << d << " " << s;
            // The raw words stay opaque, so the board shows as it is.
            EXPECT_EQ(a.row(1)[2] >> 24, 0xFFu);
            EXPECT_EQ(o.row(1)[2] >> 24, 0xFFu);
        }
}

// The AND with white leaves the board and the OR with black leaves it again; on the shape,
// (0x336699 & 0xFF0000) | 0xFF0000 gives exactly 0xFF0000, as (board & c) | c is c.
TEST(Blit, MaskedPairPaintsThePieceAndLeavesTheRestOfTheBoard)
{
    // A 4 x 2 piece: its left half is the shape (red, green), its right half
    // background (white in the first picture, black in the second).
    picture first(4, 2, rgbwhite), second(4, 2, rgbblack);
    for (int y = 0; y < 2; ++y) {
        first.setpixel(0, y, 0xFF0000);
        second.setpixel(0, y, 0xFF0000);
        first.setpixel(1, y, 0x00FF00);
        second.setpixel(1, y, 0x00FF00);
    }
    picture board(6, 4, 0x336699);
    blit(board, 1, 1, 4, 2, first, 0, 0, rop::srcand);
    blit(board, 1, 1, 4, 2, second, 0, 0, rop::srcpaint);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            rgb want = 0x336699;
            if (y >= 1 && y <= 2 && x == 1) want = 0xFF0000;
            if (y >= 1 && y <= 2 && x == 2) want = 0x00FF00;
            EXPECT_EQ(board.pixel(x, y), want) << x << "," << y;
        }
}

TEST(Blit, MaskedBlitGivesWhatTheTwoTransfersGive)
{
    // The one-sweep pair against an AND then an OR, blocks poking out of
    // every edge, pictures whose rows are laid out differently, and pairs of
    // different sizes (which fall back to the two transfers).
    picture first = numbered(6, 5, 0xF0F000), second = numbered(6, 5, 0x0A0000);
    // A white pixel in the first picture over a black one in the second makes one spot that must
    // let the board show through.
    first.setpixel(2, 2, rgbwhite);
    second.setpixel(2, 2, rgbblack);
    // The second picture again, in rows of ten words.
    std::vector<std::uint32_t> rows(10 * 5, 0xFF000000u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) rows[y * 10 + x] = second.row(y)[x];
    const picture padded = pictureprobe::of(QImage(reinterpret_cast<uchar *>(rows.data()), 6, 5, 40, QImage::Format_RGB32));
    ASSERT_EQ(padded.image().bytesPerLine(), 40);
    struct pair {
        const char *what;
        const picture &a, &b;
    } pairs[] = {{"same layout", first, second}, {"rows laid out apart", first, padded},
                 {"sizes differ", first, numbered(4, 7, 0x050000)}};
    const ClipCase cases[] = {
        {"inside", 1, 1, 6, 5, 0, 0},          {"block larger than the pair", 0, 0, 8, 7, 0, 0},
        {"off the left and top", -2, -3, 6, 5, 0, 0}, {"off the right and bottom", 5, 4, 6, 5, 0, 0},
        {"entirely outside", 8, 0, 3, 3, 0, 0},  {"empty block", 1, 1, 0, 3, 0, 0},
    };
    for (const auto &p : pairs)
        for (const ClipCase &c : cases) {
            SCOPED_TRACE(std::string(p.what) + ", " + c.what);
            picture once(8, 7, 0x5A6B7C), twice(8, 7, 0x5A6B7C);
            // maskedblit must match, pixel for pixel, an AND of the first picture followed by an
            // OR of the second over the same block, and it returns nonzero even for empty or
            // outside blocks.
            EXPECT_NE(maskedblit(once, c.dx, c.dy, c.w, c.h, p.a, p.b), 0);
            blit(twice, c.dx, c.dy, c.w, c.h, p.a, 0, 0, rop::srcand);
            blit(twice, c.dx, c.dy, c.w, c.h, p.b, 0, 0, rop::srcpaint);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 8; ++x) ASSERT_EQ(once.pixel(x, y), twice.pixel(x, y)) << x << "," << y;
        }
    picture none;
    // A default picture as the destination makes maskedblit return 0.
    EXPECT_EQ(maskedblit(none, 0, 0, 6, 5, first, second), 0);
}

// 1984 by 1056 is the board's size.
TEST(Picture, ABoardSizedPictureIsFilledAndSharedLikeAnyOther)
{
    // Pictures as large as the board picture take their memory another way.
    picture big(1984, 1056, 0x102030);
    EXPECT_EQ(big.pixel(0, 0), 0x102030u);
    EXPECT_EQ(big.pixel(1983, 1055), 0x102030u);
    EXPECT_EQ(big.image().format(), QImage::Format_RGB32);
    // The copy must keep the old pixels after big is written, and again after big's resize.
    picture copy = big; // shares until written
    big.setpixel(5, 5, 0x445566);
    EXPECT_EQ(big.pixel(5, 5), 0x445566u);
    EXPECT_EQ(copy.pixel(5, 5), 0x102030u);
    // resize to the same size still fills the whole picture with the given colour.
    big.resize(1984, 1056, rgbblack);
    EXPECT_EQ(big.pixel(1000, 500), rgbblack);
    EXPECT_EQ(copy.pixel(1000, 500), 0x102030u);
}

TEST(Blit, OverlappingTransferInsideOnePictureReadsTheOldPixels)
{
    picture p = numbered(5, 4);
    const picture before = p;
    // The block overlaps its source shifted by one pixel right and down; the result must equal the
    // old pixels, whereas a forward in-place copy would spread pixel (0, 0) along the diagonal.
    blit(p, 1, 1, 4, 3, p, 0, 0, rop::srccopy);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(p.pixel(x, y), before.pixel(x - 1, y - 1));
}

TEST(Blit, EmptyPicturesFailWithoutTouchingAnything)
{
    picture empty, dst(2, 2, 0x111111);
    // An empty source or destination makes blit return 0 and leaves dst as it was.
    EXPECT_EQ(blit(dst, 0, 0, 2, 2, empty, 0, 0, rop::srccopy), 0);
    EXPECT_EQ(blit(empty, 0, 0, 2, 2, dst, 0, 0, rop::srccopy), 0);
    EXPECT_EQ(dst.pixel(1, 1), 0x111111u);
}

TEST(StretchBlit, SameSizeIsAPlainTransferAndAShortPictureDrawsOnlyItsRows)
{
    // A 64 x 32 piece stretched from a 64 x 64 block: only its 32 rows land.
    const picture flat = numbered(64, 32, 0x200000);
    picture board(80, 80, 0xABCDEF);
    // A 64 by 64 source block over a 64 by 64 destination block is not scaled; rows 32 to 63 lie
    // outside the 64 by 32 source, so those destination rows keep the fill.
    stretchblit(board, 8, 4, 64, 64, flat, 0, 0, 64, 64, rop::srccopy);
    expectcopied(board, 0xABCDEF, 8, 4, 64, 64, 0, 0, 64, 32, 0x200000);

    picture anded(80, 80, 0xFFFFFF);
    stretchblit(anded, -3, 70, 64, 64, flat, 0, 0, 64, 64, rop::srcand);
    // Clipped at the left and bottom; the white fill lets expectcopied check the AND, as white & v
    // is v.
    expectcopied(anded, 0xFFFFFF, -3, 70, 64, 64, 0, 0, 64, 32, 0x200000);
}

TEST(StretchBlit, ScalesByNearestPixelAndClips)
{
    const picture src = numbered(2, 2);
    picture dst(5, 5, 0x777777);
    stretchblit(dst, -1, 0, 4, 4, src, 0, 0, 2, 2, rop::srccopy);
    // Destination column c of the block reads source column c / 2.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const int c = x + 1, r = y;
            // Block column c is x + 1 because the block starts at -1; for example dst (2, 3) has c
            // = 3 and r = 3, so it reads source (1, 1), 0x0101.
            const rgb want = (c < 4 && r < 4) ? static_cast<rgb>((r / 2) << 8 | (c / 2)) : 0x777777;
            EXPECT_EQ(dst.pixel(x, y), want) << x << "," << y;
        }
    // Extreme places and sizes neither overflow nor take forever.
    picture far(4, 4, 0x777777);
    // Both calls return nonzero for extreme places and sizes.
    EXPECT_NE(stretchblit(far, INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, 2, 2, rop::srccopy), 0);
    EXPECT_NE(stretchblit(far, 1, 1, 3, 3, src, INT_MAX, INT_MIN, INT_MAX, INT_MAX, rop::srcand), 0);

    picture shrunk(2, 2, 0);
    stretchblit(shrunk, 0, 0, 2, 2, numbered(4, 4), 0, 0, 4, 4, rop::srcpaint);
    // Shrinking 4 by 4 to 2 by 2 makes destination pixel k read source pixel 2k; ORed into zero,
    // (1, 1) gets source (2, 2), 0x0202.
    EXPECT_EQ(shrunk.pixel(1, 1), 0x0202u);
}

TEST(Picture, LoadsAFileAsRgb32AndGivesABlankPictureForAMissingOne)
{
    QTemporaryDir dir;
    QImage argb(3, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 255));
    const std::string path = (dir.path() + "/piece.png").toStdString();
    ASSERT_TRUE(argb.save(QString::fromStdString(path)));

    picture p;
    EXPECT_TRUE(p.load(path));
    EXPECT_EQ(p.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(p.width(), 3);
    // The ARGB file comes back as RGB32, and (10, 20, 30) reads as 0x0A141E.
    EXPECT_EQ(p.pixel(2, 1), 0x0A141Eu);

    picture missing;
    // With a size and colour given, a missing file still leaves a 64 by 32 picture of that colour,
    // while load returns false.
    EXPECT_FALSE(missing.load(path + ".none", 64, 32, rgbwhite));
    EXPECT_EQ(missing.width(), 64);
    EXPECT_EQ(missing.height(), 32);
    EXPECT_EQ(missing.pixel(63, 31), rgbwhite);
}

// Write tracking: each way of writing a tracked picture marks the 16 by 16
// tiles it touches, clipped to the picture, and nothing else.
TEST(PictureWrites, EveryWriteMarksTheTilesItTouches)
{
    using spans = std::vector<std::pair<int, int>>;
    // The board is 100 by 70, so its tiles span columns 0-16 through 96-100 and rows 0-16 through
    // 64-70; spans are widened to tile edges and cut at the board's edge.
    const picture piece(20, 20, 0x123456), tall(64, 64, 0x654321);
    struct writecase {
        const char *what;
        std::function<void(picture &)> write;
        int row;         // a board row to look at
        spans written;   // its written stretches
    };
    // Example: "blit" covers columns 20 to 40 and rows 40 to 60, touching tiles 16-32 and 32-48,
    // so row 50 reports the joined span 16-48; fill, row() and bits() mark the whole board.
    const std::vector<writecase> cases = {
        {"nothing", [](picture &) {}, 40, {}},
        {"blit", [&](picture &p) { blit(p, 20, 40, 20, 20, piece, 0, 0, rop::srcpaint); }, 50, {{16, 48}}},
        {"blit clipped at the right", [&](picture &p) { blit(p, 90, 0, 20, 5, piece, 0, 0, rop::srccopy); }, 0,
         {{80, 100}}},
        {"blit outside", [&](picture &p) { blit(p, -30, 0, 20, 5, piece, 0, 0, rop::srccopy); }, 0, {}},
        {"masked pair", [&](picture &p) { maskedblit(p, 33, 65, 10, 1, piece, piece); }, 64, {{32, 48}}},
        {"scaled pair", [&](picture &p) { stretchblit(p, 0, 0, 40, 30, tall, 0, 0, 64, 64, rop::srcand); }, 16,
         {{0, 48}}},
        {"pixel", [](picture &p) { p.setpixel(99, 49, 0xFFFFFF); }, 48, {{96, 100}}},
        {"fill", [](picture &p) { p.fill(0x010101); }, 70, {{0, 100}}},
        {"raw row", [](picture &p) { p.row(3)[0] = 0; }, 70, {{0, 100}}},
        {"raw pixels", [](picture &p) { p.bits()[0] = 0; }, 70, {{0, 100}}},
        {"two apart", [&](picture &p) {
             blit(p, 0, 20, 4, 4, piece, 0, 0, rop::srcand);
             blit(p, 64, 20, 4, 4, piece, 0, 0, rop::srcand);
         }, 20, {{0, 16}, {64, 80}}},
    };
    for (const auto &c : cases) {
        picture board(100, 70);
        // An untracked picture reports every row as fully written.
        EXPECT_EQ(board.writtenspans(5), (spans{{0, 100}})) << "untracked: written everywhere";
        board.trackwrites();
        EXPECT_EQ(board.writtenspans(69), (spans{{0, 100}})) << "tracking starts with everything written";
        // Forgetting the writes here leaves only the case's own write to be seen.
        board.forgetwrites();
        c.write(board);
        EXPECT_EQ(board.writtenspans(c.row), c.written) << c.what;
        // The far row lies at the board's opposite edge, beyond every partial write.
        const int far = c.row < 35 ? 69 : 0;
        if (c.written != spans{{0, 100}}) {
            EXPECT_EQ(board.writtenspans(far), spans{}) << c.what << ": rows far from the write";
        }
    }

    picture board(100, 70);
    board.trackwrites();
    board.forgetwrites();
    const picture copy = board;
    // trackingwrites on the copy is false although the board tracks.
    EXPECT_FALSE(copy.trackingwrites()) << "a copy has a history of its own";
    board.resize(120, 10);
    EXPECT_EQ(board.writtenspans(9), (spans{{0, 120}})) << "a new size is written everywhere";
}
