// Pictures and the block transfers that paint the board.
//
// A picture is a grid of 24-bit colour values (0xRRGGBB), held as a QImage in
// Format_RGB32 so it can be shown on screen without conversion. Pictures are
// converted once when they are loaded; every transfer after that is a plain
// loop over rows.
//
// A board piece is a pair of pictures: the first on white, the second on
// black. AND-ing the first and then OR-ing the second onto the board leaves the
// board untouched outside the piece and gives it the piece's colours inside.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// Colour value of one pixel: 0xRRGGBB.
using rgb = std::uint32_t;

constexpr rgb rgbwhite = 0xFFFFFF;
constexpr rgb rgbblack = 0x000000;

// How a transfer combines the source with the destination, bit by bit.
enum class rop {
    srccopy,  // destination := source
    srcand,   // destination := destination AND source
    srcpaint, // destination := destination OR source
};

// Which 16 by 16 tiles of a picture were written since its owner last
// looked. Empty while nobody asked for it. A copied picture has a history of
// its own, so a copy starts untracked.
class writtentiles {
public:
    static constexpr int shift = 4, tilesize = 1 << shift;
    writtentiles() = default;
    writtentiles(const writtentiles &) {}
    writtentiles &operator=(const writtentiles &)
    {
        tiles_.clear();
        return *this;
    }

    bool tracking() const { return !tiles_.empty(); }
    void start(int width, int height); // everything counts as written
    void mark(int x, int y, int w, int h); // clipped to the picture
    void markall() { std::fill(tiles_.begin(), tiles_.end(), 1); }
    void forget() { std::fill(tiles_.begin(), tiles_.end(), 0); }
    // Left and right end of each stretch of written tiles in the band of
    // pixel row y (inside the picture), in pixels clipped to the picture;
    // only while tracking.
    std::vector<std::pair<int, int>> spans(int y) const;

private:
    std::vector<unsigned char> tiles_;
    int width_ = 0, height_ = 0, across_ = 0;
};

// The tests build pictures the game never makes (rows laid out apart)
// through this class, which only they define.
class pictureprobe;

class picture {
public:
    // An empty picture (0 by 0).
    picture() = default;
    // A picture of the given size filled with one colour.
    picture(int width, int height, rgb fill = rgbblack);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isempty() const { return image_.isNull(); }

    // Colour value of a pixel; reading outside the picture gives black.
    rgb pixel(int x, int y) const;
    // Writing outside the picture does nothing.
    void setpixel(int x, int y, rgb colour);
    void fill(rgb colour);
    // New size, every pixel set to `colour` (the old content is dropped).
    void resize(int width, int height, rgb colour = rgbblack);

    // Reads a picture file (PNG or any format Qt reads), converted once to
    // 24-bit colour: an alpha channel is dropped and the colours are kept as
    // they stand (not blended with any background). Given a size, the file
    // must have exactly that size (see readpicturefile). When the file is
    // missing, unreadable or of another size the picture becomes `blankwidth`
    // by `blankheight` filled with `blankfill`, and the result is false;
    // nothing is thrown.
    bool load(const std::string &path, int blankwidth = 0, int blankheight = 0,
              rgb blankfill = rgbblack);

    // The image for presenting on screen (always Format_RGB32).
    const QImage &image() const { return image_; }

    // Write tracking, for a picture that someone keeps drawing into and wants
    // to redo only where it changed: from trackwrites() on, every write
    // (setpixel, fill, the transfers) marks the tiles it touches until
    // forgetwrites(). Raw writes through bits() or row() can land anywhere,
    // so they mark the whole picture.
    void trackwrites() { written_.start(width(), height()); }
    bool trackingwrites() const { return written_.tracking(); }
    void markwritten(int x, int y, int w, int h) { written_.mark(x, y, w, h); }
    void markallwritten() { written_.markall(); }
    void forgetwrites() { written_.forget(); }
    // The stretches [left, right) of row y (inside the picture) whose tiles
    // were written; the whole row when untracked.
    std::vector<std::pair<int, int>> writtenspans(int y) const
    {
        if (!written_.tracking())
            return {{0, width()}};
        return written_.spans(y);
    }

    // Raw pixels for the transfers; each word is 0xFFRRGGBB, rows are
    // image().bytesPerLine() / 4 words apart.
    std::uint32_t *bits()
    {
        written_.markall();
        return rawbits();
    }
    const std::uint32_t *bits() const
    {
        return reinterpret_cast<const std::uint32_t *>(image_.constBits());
    }
    // One row of raw pixels.
    std::uint32_t *row(int y)
    {
        written_.markall();
        return reinterpret_cast<std::uint32_t *>(image_.scanLine(y));
    }
    const std::uint32_t *row(int y) const
    {
        return reinterpret_cast<const std::uint32_t *>(image_.constScanLine(y));
    }

private:
    friend class pictureprobe;
    // The transfers mark exactly the block they write, then use these.
    friend int blit(picture &, int, int, int, int, const picture &, int, int, rop);
    friend int maskedblit(picture &, int, int, int, int, const picture &, const picture &);
    friend int stretchblit(picture &, int, int, int, int, const picture &, int, int, int, int, rop);
    std::uint32_t *rawbits() { return reinterpret_cast<std::uint32_t *>(image_.bits()); }

    QImage image_;
    writtentiles written_;
};

// Reads a picture file of the program folder. Every picture of the game has
// a fixed size: a file of another size is refused like a missing one (a null
// image), and its size is taken from the file's header before any pixel is
// decoded, so a huge picture never fills the memory. Width or height 0 takes
// any size. What is not a plain file (a pipe, a device) or is far larger than
// any picture of the game is refused like a missing file, unread.
QImage readpicturefile(const std::string &path, int width, int height);

// Block transfer of a w by h block from (sx, sy) of `src` to (dx, dy) of
// `dst`. Only the part of the block that lies inside the source picture is
// read and only the part inside the destination is written; offsets may be
// negative. `dst` and `src` may be the same picture. Returns nonzero on
// success (also when nothing of the block lies inside), 0 when either
// picture is empty.
int blit(picture &dst, int dx, int dy, int w, int h, const picture &src, int sx, int sy, rop op);

// A board piece's masked pair in one sweep: the result of a SRCAND transfer
// of `first` followed by a SRCPAINT transfer of `second` to the same block,
// each pixel read and written once. When the two pictures differ in size it
// makes the two transfers. Same result codes as blit.
int maskedblit(picture &dst, int dx, int dy, int w, int h, const picture &first, const picture &second);

// Scaled transfer: the sw by sh block at (sx, sy) of `src` stretched (nearest
// pixel) onto the dw by dh block at (dx, dy) of `dst`. Destination pixels
// whose source pixel lies outside the source picture are left unchanged, so a
// 64 by 32 picture stretched from a 64 by 64 block draws only its 32 rows.
// Equal sizes make it a plain block transfer. Same result codes as blit.
int stretchblit(picture &dst, int dx, int dy, int dw, int dh, const picture &src, int sx, int sy,
                int sw, int sh, rop op);

} // namespace qv
