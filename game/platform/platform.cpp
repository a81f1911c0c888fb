/*
 * Builds the real service bundle and starts opening the sound output on request.
 */
#include "platform/platform.h"

#include "platform/audiodevice.h"

namespace qv {

// The bundle refers to members declared before services_, so they already exist.
realplatform::realplatform()
    : services_(std::make_unique<platform>(
          platform{sound_, music_, display_, pointer_, clock_, programfolder()}))
{
}

realplatform::~realplatform() = default;

void realplatform::startsound() { audiodevice::startopening(); }

} // namespace qv
