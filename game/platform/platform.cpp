#include "platform/platform.h"

namespace qv {

realplatform::realplatform()
    : services_(std::make_unique<platform>(
          platform{sound_, music_, display_, pointer_, clock_, programfolder()}))
{
}

realplatform::~realplatform() = default;

} // namespace qv
