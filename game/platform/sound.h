// Sound effects: short wave files played without waiting for their end.
#pragma once

#include <memory>
#include <string>

namespace qv {

// Flags of a wave play request. Only asynchronous play is used: the call
// returns at once and the sound plays on by itself.
constexpr unsigned snd_async = 1;

class wavesound {
public:
    virtual ~wavesound() = default;
    // Starts playing the wave file at `path` and returns at once. A new
    // effect replaces the one still playing. Returns nonzero when the sound
    // started, 0 when it could not (missing or damaged file, no audio);
    // a failure is silent and never thrown.
    virtual int sndPlaySound(const std::string &path, unsigned flags) = 0;
};

// Wave effects through SDL2_mixer. Falls back to a silent audio driver when
// the machine has no sound device.
class sdlwavesound final : public wavesound {
public:
    sdlwavesound();
    ~sdlwavesound() override;
    sdlwavesound(const sdlwavesound &) = delete;
    sdlwavesound &operator=(const sdlwavesound &) = delete;

    int sndPlaySound(const std::string &path, unsigned flags) override;

private:
    struct impl;
    std::unique_ptr<impl> d_;
};

} // namespace qv
