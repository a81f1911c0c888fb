#include "platform/picture.h"

#include "model/plainfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <vector>

namespace qv {

namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

// The rows of a transfer, one plain loop per operation that the compiler
// turns into vector code. Source and destination rows never overlap here: an
// overlapping transfer goes through a copy of its block first.
template <rop Op>
[[gnu::always_inline]] inline void rows(std::uint32_t *__restrict d, std::ptrdiff_t dstride,
                                        const std::uint32_t *__restrict s, std::ptrdiff_t sstride,
                                        int w, int h)
{
    for (int r = 0; r < h; ++r, d += dstride, s += sstride) {
        if constexpr (Op == rop::srccopy) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        } else {
            for (int i = 0; i < w; ++i) {
                if constexpr (Op == rop::srcand)
                    d[i] &= s[i];
                else
                    d[i] |= s[i];
            }
        }
    }
}

// d := (d AND a) OR b, row by row.
[[gnu::always_inline]] inline void maskedrows(std::uint32_t *__restrict d, std::ptrdiff_t dstride,
                                              const std::uint32_t *__restrict a,
                                              const std::uint32_t *__restrict b, std::ptrdiff_t sstride,
                                              int w, int h)
{
    for (int r = 0; r < h; ++r, d += dstride, a += sstride, b += sstride)
        for (int i = 0; i < w; ++i)
            d[i] = (d[i] & a[i]) | b[i];
}

void maskedbaseline(std::uint32_t *d, std::ptrdiff_t dstride, const std::uint32_t *a,
                    const std::uint32_t *b, std::ptrdiff_t sstride, int w, int h)
{
    maskedrows(d, dstride, a, b, sstride, w, h);
}

[[gnu::always_inline]] inline void rowsbyop(std::uint32_t *d, std::ptrdiff_t dstride,
                                            const std::uint32_t *s, std::ptrdiff_t sstride, int w,
                                            int h, rop op)
{
    switch (op) {
    case rop::srccopy: rows<rop::srccopy>(d, dstride, s, sstride, w, h); break;
    case rop::srcand: rows<rop::srcand>(d, dstride, s, sstride, w, h); break;
    case rop::srcpaint: rows<rop::srcpaint>(d, dstride, s, sstride, w, h); break;
    }
}

void rowsbaseline(std::uint32_t *d, std::ptrdiff_t dstride, const std::uint32_t *s,
                  std::ptrdiff_t sstride, int w, int h, rop op)
{
    rowsbyop(d, dstride, s, sstride, w, h, op);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define QV_PICTURE_AVX2 1
// The same loops in AVX2. Besides the wider words this matters because the
// baseline's SSE code runs several times slower whenever other code (the
// toolkit's own fills, the C library) has left the upper halves of the
// vector registers in use; AVX code does not pay that penalty.
[[gnu::target("avx2")]] void rowsavx2(std::uint32_t *d, std::ptrdiff_t dstride,
                                      const std::uint32_t *s, std::ptrdiff_t sstride, int w, int h,
                                      rop op)
{
    rowsbyop(d, dstride, s, sstride, w, h, op);
}
[[gnu::target("avx2")]] void maskedavx2(std::uint32_t *d, std::ptrdiff_t dstride, const std::uint32_t *a,
                                        const std::uint32_t *b, std::ptrdiff_t sstride, int w, int h)
{
    maskedrows(d, dstride, a, b, sstride, w, h);
}
#endif

void combinemasked(std::uint32_t *d, std::ptrdiff_t dstride, const std::uint32_t *a,
                   const std::uint32_t *b, std::ptrdiff_t sstride, int w, int h)
{
#ifdef QV_PICTURE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return maskedavx2(d, dstride, a, b, sstride, w, h);
#endif
    maskedbaseline(d, dstride, a, b, sstride, w, h);
}

void combinerows(std::uint32_t *d, std::ptrdiff_t dstride, const std::uint32_t *s,
                 std::ptrdiff_t sstride, int w, int h, rop op)
{
#ifdef QV_PICTURE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return rowsavx2(d, dstride, s, sstride, w, h, op);
#endif
    rowsbaseline(d, dstride, s, sstride, w, h, op);
}

// Words per row of a Format_RGB32 image.
std::ptrdiff_t stride(const QImage &image) { return image.bytesPerLine() / 4; }

} // namespace

picture::picture(int width, int height, rgb fill) { resize(width, height, fill); }

rgb picture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return rgbblack;
    return row(y)[x] & 0xFFFFFFu;
}

void picture::setpixel(int x, int y, rgb colour)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    written_.mark(x, y, 1, 1);
    reinterpret_cast<std::uint32_t *>(image_.scanLine(y))[x] = opaque | (colour & 0xFFFFFFu);
}

void picture::fill(rgb colour)
{
    if (!image_.isNull())
        image_.fill(opaque | (colour & 0xFFFFFFu));
    written_.markall();
}

void picture::resize(int width, int height, rgb colour)
{
    // A tracked picture stays tracked, with every tile of its new size written.
    if (written_.tracking())
        written_.start(std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    // A picture as big as the board picture gets memory in huge pages where
    // the system offers them: its first fill then takes a handful of page
    // faults instead of thousands, which the start of the game screen feels.
    constexpr std::size_t hugepage = std::size_t(2) << 20;
    const qsizetype rowbytes = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(rowbytes) * std::size_t(height);
    if (bytes >= 2 * hugepage) {
        const std::size_t size = (bytes + hugepage - 1) / hugepage * hugepage;
        if (void *memory = std::aligned_alloc(hugepage, size)) {
#ifdef MADV_HUGEPAGE
            madvise(memory, size, MADV_HUGEPAGE);
#endif
            image_ = QImage(static_cast<uchar *>(memory), width, height, rowbytes, QImage::Format_RGB32,
                            [](void *m) { std::free(m); }, memory);
            fill(colour);
            return;
        }
    }
    image_ = QImage(width, height, QImage::Format_RGB32);
    fill(colour);
}

QImage readpicturefile(const std::string &path, int width, int height)
{
    // The bytes come through the game's own reader, which takes only a
    // plain file: a pipe or a device in a picture's place would otherwise
    // hold the game up for ever.
    const plainfile file = readplainfile(path, largestassetfile);
    if (!file.ok()) return {};
    const QByteArray bytes = QByteArray::fromRawData(file.content.data(), qsizetype(file.content.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is taken from the suffix, without looking for it in the
    // content: that search first loads every image plugin of the system,
    // under a lock that every other picture being read waits for, while the
    // game's pictures are PNG files, which Qt reads itself. A file that its
    // suffix does not describe is read the searching way.
    QImageReader reader(&buffer, QFileInfo(QString::fromStdString(path)).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        reader.setAutoDetectImageFormat(true);
        reader.setFormat({});
        reader.setDevice(&buffer);
    }
    const bool anysize = width <= 0 || height <= 0;
    // The header alone gives the size; the pixels come only after it fits.
    if (!anysize && reader.size() != QSize(width, height)) return {};
    QImage image = reader.read();
    // A header that promised one size and pixels of another are no picture either.
    if (!anysize && image.size() != QSize(width, height)) return {};
    return image;
}

bool picture::load(const std::string &path, int blankwidth, int blankheight, rgb blankfill)
{
    const QImage read = readpicturefile(path, blankwidth, blankheight);
    if (read.isNull()) {
        resize(blankwidth, blankheight, blankfill);
        return false;
    }
    image_ = read.convertToFormat(QImage::Format_RGB32);
    if (written_.tracking())
        written_.start(width(), height());
    return true;
}

void writtentiles::start(int width, int height)
{
    width_ = width;
    height_ = height;
    across_ = (width + (1 << shift) - 1) >> shift;
    const int down = (height + (1 << shift) - 1) >> shift;
    // One tile at least, so that a tracked picture never reads as untracked.
    tiles_.assign(std::max<std::size_t>(1, std::size_t(across_) * std::size_t(down)), 1);
}

void writtentiles::mark(int x, int y, int w, int h)
{
    if (tiles_.empty())
        return;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min<long long>(width_, (long long)x + w) - 1;
    const int bottom = std::min<long long>(height_, (long long)y + h) - 1;
    if (right < left || bottom < top)
        return;
    for (int ty = top >> shift; ty <= bottom >> shift; ++ty)
        std::fill_n(tiles_.begin() + ty * across_ + (left >> shift), (right >> shift) - (left >> shift) + 1, 1);
}

std::vector<std::pair<int, int>> writtentiles::spans(int y) const
{
    std::vector<std::pair<int, int>> out;
    const unsigned char *row = tiles_.data() + (y >> shift) * across_;
    for (int t = 0; t < across_; ++t) {
        if (!row[t])
            continue;
        if (!out.empty() && out.back().second == t << shift)
            out.back().second = (t + 1) << shift;
        else
            out.emplace_back(t << shift, (t + 1) << shift);
    }
    if (!out.empty())
        out.back().second = std::min(out.back().second, width_);
    return out;
}

namespace {

// Clips a block to the source picture, then to the destination, moving both
// corners together so source and destination stay aligned. In 64 bits, so
// that no offset or size a caller passes can overflow.
void clip(int &d, int &s, int &n, int slimit, int dlimit)
{
    long long dd = d, ss = s, nn = n;
    if (ss < 0) { dd -= ss; nn += ss; ss = 0; }
    if (dd < 0) { ss -= dd; nn += dd; dd = 0; }
    nn = std::min({nn, slimit - ss, dlimit - dd});
    if (nn <= 0) {
        n = 0;
        return;
    }
    d = static_cast<int>(dd);
    s = static_cast<int>(ss);
    n = static_cast<int>(nn);
}

// Clips a block of w by h pixels, read from (sx, sy) of src and written at
// (dx, dy) of dst, to both pictures, and marks what is left of it in dst as
// written; false when nothing is left.
bool clipblock(picture &dst, int &dx, int &dy, int &w, int &h, int &sx, int &sy, const picture &src)
{
    clip(dx, sx, w, src.width(), dst.width());
    clip(dy, sy, h, src.height(), dst.height());
    if (w <= 0 || h <= 0)
        return false;
    dst.markwritten(dx, dy, w, h);
    return true;
}

} // namespace

int blit(picture &dst, int dx, int dy, int w, int h, const picture &src, int sx, int sy, rop op)
{
    if (dst.isempty() || src.isempty())
        return 0;
    if (!clipblock(dst, dx, dy, w, h, sx, sy, src))
        return 1;
    const std::ptrdiff_t dstride = stride(dst.image());
    std::uint32_t *d = dst.rawbits() + dy * dstride + dx;
    if (&dst == &src) {
        // The block may overlap itself: read it whole before writing.
        std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * h);
        const std::uint32_t *s = dst.rawbits() + sy * dstride + sx;
        combinerows(copy.data(), w, s, dstride, w, h, rop::srccopy);
        combinerows(d, dstride, copy.data(), w, w, h, op);
        return 1;
    }
    const std::ptrdiff_t sstride = stride(src.image());
    combinerows(d, dstride, src.bits() + sy * sstride + sx, sstride, w, h, op);
    return 1;
}

int maskedblit(picture &dst, int dx, int dy, int w, int h, const picture &first, const picture &second)
{
    if (first.width() != second.width() || first.height() != second.height() || first.isempty() ||
        &dst == &first || &dst == &second) {
        const int a = blit(dst, dx, dy, w, h, first, 0, 0, rop::srcand);
        const int b = blit(dst, dx, dy, w, h, second, 0, 0, rop::srcpaint);
        return a && b;
    }
    if (dst.isempty())
        return 0;
    int sx = 0, sy = 0;
    if (!clipblock(dst, dx, dy, w, h, sx, sy, first))
        return 1;
    const std::ptrdiff_t dstride = stride(dst.image());
    // Both pictures have the same size, but each may have its own row length.
    const std::ptrdiff_t astride = stride(first.image()), bstride = stride(second.image());
    std::uint32_t *d = dst.rawbits() + dy * dstride + dx;
    const std::uint32_t *a = first.bits() + sy * astride + sx;
    const std::uint32_t *b = second.bits() + sy * bstride + sx;
    if (astride == bstride) {
        combinemasked(d, dstride, a, b, astride, w, h);
    } else {
        for (int r = 0; r < h; ++r)
            combinemasked(d + r * dstride, dstride, a + r * astride, b + r * bstride, 0, w, 1);
    }
    return 1;
}

int stretchblit(picture &dst, int dx, int dy, int dw, int dh, const picture &src, int sx, int sy,
                int sw, int sh, rop op)
{
    if (dst.isempty() || src.isempty())
        return 0;
    if (dw == sw && dh == sh)
        return blit(dst, dx, dy, dw, dh, src, sx, sy, op);
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return 1;

    // Nearest source pixel of each destination pixel; destination pixels whose
    // source lies outside the source picture are skipped.
    const picture *from = &src;
    picture snapshot;
    if (&dst == &src) {
        snapshot = src; // implicit sharing: the copy detaches on the first write to dst
        from = &snapshot;
    }
    // Only the destination pixels inside the destination picture are visited.
    const long long rfirst = std::max(0LL, -static_cast<long long>(dy));
    const long long rend = std::min<long long>(dh, static_cast<long long>(dst.height()) - dy);
    const long long cfirst = std::max(0LL, -static_cast<long long>(dx));
    const long long cend = std::min<long long>(dw, static_cast<long long>(dst.width()) - dx);
    if (rfirst >= rend || cfirst >= cend)
        return 1;
    dst.markwritten(static_cast<int>(dx + cfirst), static_cast<int>(dy + rfirst),
                    static_cast<int>(cend - cfirst), static_cast<int>(rend - rfirst));
    const std::ptrdiff_t dstride = stride(dst.image());
    for (long long r = rfirst; r < rend; ++r) {
        const long long ys = sy + r * sh / dh;
        if (ys < 0 || ys >= from->height())
            continue;
        const std::uint32_t *srow = from->row(static_cast<int>(ys));
        std::uint32_t *drow = dst.rawbits() + (dy + r) * dstride;
        for (long long c = cfirst; c < cend; ++c) {
            const long long xs = sx + c * sw / dw;
            if (xs < 0 || xs >= from->width())
                continue;
            std::uint32_t &px = drow[dx + c];
            switch (op) {
            case rop::srccopy: px = srow[xs]; break;
            case rop::srcand: px &= srow[xs]; break;
            case rop::srcpaint: px |= srow[xs]; break;
            }
        }
    }
    return 1;
}

} // namespace qv
