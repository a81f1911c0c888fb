#include "platform/sound.h"

#include "platform/audiodevice.h"

#include <map>

namespace qv {

struct sdlwavesound::impl {
    audiodevice device;
    // Loaded effects by path, kept for the run: there are only a few, and a
    // chunk must outlive its playing.
    std::map<std::string, Mix_Chunk *> chunks;

    ~impl()
    {
        if (!device.ready())
            return;
        device.sdl().HaltChannel(effectchannel);
        for (auto &[path, chunk] : chunks)
            if (chunk)
                device.sdl().FreeChunk(chunk);
    }

    Mix_Chunk *chunk(const std::string &path)
    {
        auto it = chunks.find(path);
        if (it != chunks.end() && it->second)
            return it->second;
        // The chunk keeps the decoded sound: the file's bytes go after the load.
        std::string bytes;
        SDL_RWops *file = device.readfile(path, bytes);
        Mix_Chunk *c = file ? device.sdl().LoadWAV_RW(file, 1) : nullptr;
        if (c)
            chunks[path] = c; // a failed load is retried next time
        return c;
    }

    // One effect at a time: a new one cuts the last one off.
    static constexpr int effectchannel = 0;
};

sdlwavesound::sdlwavesound() : d_(std::make_unique<impl>()) {}
sdlwavesound::~sdlwavesound() = default;

int sdlwavesound::sndPlaySound(const std::string &path, unsigned /*flags: always asynchronous*/)
{
    if (!d_->device.ready())
        return 0;
    Mix_Chunk *c = d_->chunk(path);
    if (!c)
        return 0;
    return d_->device.sdl().PlayChannel(impl::effectchannel, c, 0) >= 0 ? 1 : 0;
}

} // namespace qv
