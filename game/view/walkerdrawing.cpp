#include "view/walkerdrawing.h"

namespace qv {

picturewalkercanvas::picturewalkercanvas(picture &board, lookup first, lookup second,
                                         std::function<void()> refresh)
    : board_(board), first_(std::move(first)), second_(std::move(second)), refresh_(std::move(refresh))
{
}

void picturewalkercanvas::maskedpair(int index, int left, int top, int width, int height)
{
    const picture &a = index == walkers::buffer ? buffer_ : first_(index);
    const picture &b = index == walkers::buffer ? buffer_ : second_(index);
    blit(board_, left, top, width, height, a, 0, 0, rop::srcand);
    blit(board_, left, top, width, height, b, 0, 0, rop::srcpaint);
}

void picturewalkercanvas::tallpair(int index, int left, int top, int width, int height)
{
    // With the board's own parameters the sizes agree and this is a plain copy.
    stretchblit(board_, left, top, width, height, first_(index), 0, 0, 64, 64, rop::srcand);
    stretchblit(board_, left, top, width, height, second_(index), 0, 0, 64, 64, rop::srcpaint);
}

void picturewalkercanvas::loadwalkerbuffer(int frame) { buffer_ = first_(frame); }

void picturewalkercanvas::refreshboard()
{
    if (refresh_) refresh_();
}

} // namespace qv
