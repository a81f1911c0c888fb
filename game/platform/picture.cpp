#include "platform/picture.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

// One row of a transfer. The rows never overlap here (overlapping transfers
// go through a copy of the source block first), so the loops vectorise.
void combinerow(std::uint32_t *__restrict d, const std::uint32_t *__restrict s, int n, rop op)
{
    switch (op) {
    case rop::srccopy:
        std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        break;
    case rop::srcand:
        for (int i = 0; i < n; ++i)
            d[i] &= s[i];
        break;
    case rop::srcpaint:
        for (int i = 0; i < n; ++i)
            d[i] |= s[i];
        break;
    }
}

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
    auto clip = [](int &d, int &s, int &n, int slimit, int dlimit) {
        if (s < 0) { d -= s; n += s; s = 0; }
        if (d < 0) { s -= d; n += d; d = 0; }
        n = std::min({n, slimit - s, dlimit - d});
    };
    clip(dx, sx, w, src.width(), dst.width());
    clip(dy, sy, h, src.height(), dst.height());
    if (w <= 0 || h <= 0)
        return 1;

    if (&dst == &src) {
        // The block may overlap itself: read it whole before writing.
        std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * h);
        for (int r = 0; r < h; ++r)
            std::memcpy(&copy[static_cast<std::size_t>(r) * w], src.row(sy + r) + sx,
                        static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        for (int r = 0; r < h; ++r)
            combinerow(dst.row(dy + r) + dx, &copy[static_cast<std::size_t>(r) * w], w, op);
        return 1;
    }
    for (int r = 0; r < h; ++r)
        combinerow(dst.row(dy + r) + dx, src.row(sy + r) + sx, w, op);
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
    std::vector<std::uint32_t> line(static_cast<std::size_t>(dw));
    for (int r = 0; r < dh; ++r) {
        const int y = dy + r;
        const int ys = sy + static_cast<int>(static_cast<long long>(r) * sh / dh);
        if (y < 0 || y >= dst.height() || ys < 0 || ys >= from->height())
            continue;
        const std::uint32_t *srow = from->row(ys);
        std::uint32_t *drow = dst.row(y);
        for (int c = 0; c < dw; ++c) {
            const int x = dx + c;
            const int xs = sx + static_cast<int>(static_cast<long long>(c) * sw / dw);
            if (x < 0 || x >= dst.width() || xs < 0 || xs >= from->width())
                continue;
            switch (op) {
            case rop::srccopy: drow[x] = srow[xs]; break;
            case rop::srcand: drow[x] &= srow[xs]; break;
            case rop::srcpaint: drow[x] |= srow[xs]; break;
            }
        }
    }
    return 1;
}

} // namespace qv
