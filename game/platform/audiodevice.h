// The audio output shared by the wave effects and the music (internal to the
// platform layer). The first user opens it and the last one closes it.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace qv {

// The calls of the sound libraries, found when the output is first opened.
// The libraries are loaded then, on a helper thread, and not with the
// program: with the dozens of libraries they bring along they would add a
// noticeable part to the start of the game's window.
struct sdlcalls {
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_TLSCleanup) TLSCleanup; // may be missing: then not called
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_SetSoundFonts) SetSoundFonts;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_GetMusicType) GetMusicType;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
};

class audiodevice {
public:
    // Starts opening the output (44100 Hz, chunks of 2048) if no other user
    // has. The opening runs beside the program's start: loading the sound
    // libraries and finding out that a machine has no sound device can take
    // a while, which the first window need not wait for. Without a sound
    // device the output falls back to the silent dummy driver, which is not
    // an error; without the libraries there is no output and the game is
    // silent.
    audiodevice();
    ~audiodevice();
    audiodevice(const audiodevice &) = delete;
    audiodevice &operator=(const audiodevice &) = delete;

    // Whether the output is open (with a real or the dummy driver); waits
    // for the opening to end. Every use of the calls comes after it.
    bool ready() const;
    // The calls; only once ready() has said true.
    const sdlcalls &sdl() const;
};

} // namespace qv
