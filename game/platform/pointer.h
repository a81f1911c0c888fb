// The pointer position in screen pixels.
#pragma once

#include <cstdint>

namespace qv {

class pointerquery {
public:
    virtual ~pointerquery() = default;
    // Writes the pointer position in screen pixels; nonzero on success.
    virtual int GetCursorPos(std::int32_t &x, std::int32_t &y) = 0;
};

// The real pointer (QCursor). On the offscreen platform it is a fixed (10, 10).
class qtpointer final : public pointerquery {
public:
    int GetCursorPos(std::int32_t &x, std::int32_t &y) override;
};

} // namespace qv
