/*
 * Implements the walker canvas on a picture in memory. Masked pairs are combined pixel by pixel,
 * ANDing the first picture and ORing the second. Tall pieces go through two scaled transfers. The
 * walker buffer holds a frame and serves as both halves of its pair. The lookup functions supply
 * the pictures for each index, and the refresh callback puts the board on screen.
 */
#include "view/walkerdrawing.h"

#include <algorithm>

namespace qv {

picturewalkercanvas::picturewalkercanvas(picture &board, lookup first, lookup second,
                                         std::function<void()> refresh)
    : board_(board), first_(std::move(first)), second_(std::move(second)), refresh_(std::move(refresh))
{
}

void picturewalkercanvas::maskedpair(int index, int left, int top, int width, int height, const blockclip &clip)
{
    // For the buffer index, the same frame is used both as the AND mask and as the OR image.
    const picture &a = index == walkers::buffer ? buffer_ : first_(index);
    const picture &b = index == walkers::buffer ? buffer_ : second_(index);
    // Columns stop at 16 because each clip row has 16 bits, and rows stop at the clip's 17 rows.
    const int rows = std::min(height, int(clip.rows.size())), columns = std::min(width, 16);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int x = left + i, y = top + j;
            // Pixels outside the clip or off the board are skipped.
            if (!clip.covers(i, j) || x < 0 || y < 0 || x >= board_.width() || y >= board_.height()) continue;
            // As the two transfers: each reads only inside its own picture.
            rgb d = board_.pixel(x, y);
            if (i < a.width() && j < a.height()) d &= a.pixel(i, j);
            if (i < b.width() && j < b.height()) d |= b.pixel(i, j);
            board_.setpixel(x, y, d);
        }
}

void picturewalkercanvas::tallpair(int index, int left, int top, int width, int height)
{
    // With the board's own parameters the sizes agree and this is a plain copy.
    stretchblit(board_, left, top, width, height, first_(index), 0, 0, 64, 64, rop::srcand);
    stretchblit(board_, left, top, width, height, second_(index), 0, 0, 64, 64, rop::srcpaint);
}

// The frame's first picture is copied in whole.
void picturewalkercanvas::loadwalkerbuffer(int frame) { buffer_ = first_(frame); }

void picturewalkercanvas::refreshboard()
{
    if (refresh_) refresh_();
}

} // namespace qv
