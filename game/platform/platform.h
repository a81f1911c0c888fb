// The operating-system services the game uses, in one bundle that the game's
// windows receive: the real ones in the running game, recording fakes in
// tests.
#pragma once

#include "platform/display.h"
#include "platform/mediacontrol.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/programdir.h"
#include "platform/sound.h"
#include "platform/timer.h"

#include <memory>

namespace qv {

struct platform {
    wavesound &sound;
    mediacontrol &music;
    displaymode &display;
    pointerquery &pointer;
    timerclock &clock;
    programfolder folder;
};

// The real services; create one after the QApplication and keep it for the run.
class realplatform {
public:
    realplatform();
    ~realplatform();
    realplatform(const realplatform &) = delete;
    realplatform &operator=(const realplatform &) = delete;

    platform &services() { return *services_; }
    // Starts opening the sound output beside the rest of the run; call it
    // once the first window has been made (see audiodevice::startopening).
    // The first sound played opens it anyway.
    void startsound();

private:
    sdlwavesound sound_;
    sdlmediacontrol music_;
    xrandrdisplay display_;
    qtpointer pointer_;
    qtclock clock_;
    std::unique_ptr<platform> services_;
};

} // namespace qv
