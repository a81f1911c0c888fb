// The walkers' drawing on the real board picture: masked pairs from the
// picture store, and the walker buffer that holds the frame being drawn.
#pragma once

#include "platform/picture.h"
#include "view/walkers.h"

#include <functional>

namespace qv {

class picturewalkercanvas final : public walkercanvas {
public:
    // The first or second picture of a picture index.
    using lookup = std::function<const picture &(int index)>;

    picturewalkercanvas(picture &board, lookup first, lookup second, std::function<void()> refresh);

    void maskedpair(int index, int left, int top, int width, int height, const blockclip &clip) override;
    void tallpair(int index, int left, int top, int width, int height) override;
    void loadwalkerbuffer(int frame) override;
    void refreshboard() override;

private:
    picture &board_;
    lookup first_, second_;
    std::function<void()> refresh_;
    picture buffer_; // both pictures of the walker buffer are this frame
};

} // namespace qv
