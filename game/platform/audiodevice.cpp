#include "platform/audiodevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace qv {

namespace {

// Users of the open output. Only the game's one thread touches it.
int users = 0;
bool opened = false;

bool openmixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

audiodevice::audiodevice()
{
    if (users++ == 0) {
        // No sound device here is normal: play into the silent dummy driver.
        opened = openmixer();
        if (!opened) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            opened = openmixer();
        }
        if (opened)
            Mix_AllocateChannels(8);
    }
    ready_ = opened;
}

audiodevice::~audiodevice()
{
    if (--users == 0 && opened) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened = false;
    }
}

} // namespace qv
