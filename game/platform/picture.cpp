#include "platform/picture.h"

#include <QString>
#include <algorithm>
#include <cstring>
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
#endif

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

picture::picture(const QImage &image)
{
    if (!image.isNull())
        image_ = image.convertToFormat(QImage::Format_RGB32);
}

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
    row(y)[x] = opaque | (colour & 0xFFFFFFu);
}

void picture::fill(rgb colour)
{
    if (!image_.isNull())
        image_.fill(opaque | (colour & 0xFFFFFFu));
}

void picture::resize(int width, int height, rgb colour)
{
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    image_ = QImage(width, height, QImage::Format_RGB32);
    fill(colour);
}

bool picture::load(const std::string &path, int blankwidth, int blankheight, rgb blankfill)
{
    QImage read(QString::fromStdString(path));
    if (read.isNull()) {
        resize(blankwidth, blankheight, blankfill);
        return false;
    }
    image_ = read.convertToFormat(QImage::Format_RGB32);
    return true;
}

int blit(picture &dst, int dx, int dy, int w, int h, const picture &src, int sx, int sy, rop op)
{
    if (dst.isempty() || src.isempty())
        return 0;
    // Clip the block to the source picture, then to the destination, moving
    // both corners together so source and destination stay aligned.
    // In 64 bits, so that no offset or size a caller passes can overflow.
    auto clip = [](int &d, int &s, int &n, int slimit, int dlimit) {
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
    };
    clip(dx, sx, w, src.width(), dst.width());
    clip(dy, sy, h, src.height(), dst.height());
    if (w <= 0 || h <= 0)
        return 1;

    const std::ptrdiff_t dstride = stride(dst.image());
    std::uint32_t *d = dst.bits() + dy * dstride + dx;
    if (&dst == &src) {
        // The block may overlap itself: read it whole before writing.
        std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * h);
        const std::uint32_t *s = dst.bits() + sy * dstride + sx;
        combinerows(copy.data(), w, s, dstride, w, h, rop::srccopy);
        combinerows(d, dstride, copy.data(), w, w, h, op);
        return 1;
    }
    const std::ptrdiff_t sstride = stride(src.image());
    combinerows(d, dstride, src.bits() + sy * sstride + sx, sstride, w, h, op);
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
    for (long long r = rfirst; r < rend; ++r) {
        const long long ys = sy + r * sh / dh;
        if (ys < 0 || ys >= from->height())
            continue;
        const std::uint32_t *srow = from->row(static_cast<int>(ys));
        std::uint32_t *drow = dst.row(static_cast<int>(dy + r));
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
