// The audio output shared by the wave effects and the music (internal to the
// platform layer). The first user opens it and the last one closes it.
#pragma once

namespace qv {

class audiodevice {
public:
    // Opens the output (44100 Hz, chunks of 2048) if no other user has. On a
    // machine without a sound device it falls back to the silent dummy
    // driver, which is not an error.
    audiodevice();
    ~audiodevice();
    audiodevice(const audiodevice &) = delete;
    audiodevice &operator=(const audiodevice &) = delete;

    // Whether the output is open (with a real or the dummy driver).
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

} // namespace qv
