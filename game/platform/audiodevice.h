// The audio output shared by the wave effects and the music (internal to the
// platform layer). The first user opens it and the last one closes it.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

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
    decltype(&::SDL_RWFromConstMem) RWFromConstMem;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_SetSoundFonts) SetSoundFonts;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_GetMusicType) GetMusicType;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
};

class audiodevice {
public:
    // A user of the output (44100 Hz, chunks of 2048), which is opened once
    // for all users: by startopening, or else at the first ready(). Without
    // a sound device the output falls back to the silent dummy driver, which
    // is not an error; without the libraries there is no output and the game
    // is silent.
    audiodevice();
    ~audiodevice();
    audiodevice(const audiodevice &) = delete;
    audiodevice &operator=(const audiodevice &) = delete;

    // Starts opening the output on a helper thread if there is a user and
    // it is not open or opening yet; returns at once. Loading the sound
    // libraries and finding out that a machine has no sound device can take
    // a while, which the program need not wait for. It is called once the
    // first window has been made, not before: while the libraries load, the
    // dynamic loader's lock is held, and every thread the window's making
    // starts would wait for it.
    static void startopening();

    // Whether the output is open (with a real or the dummy driver); starts
    // the opening if need be and waits for it to end. Every use of the calls
    // comes after it.
    bool ready() const;
    // The calls; only once ready() has said true.
    const sdlcalls &sdl() const;

    // A sound or theme file of the game for the libraries to load, read by
    // the game itself: the libraries would open a pipe or a device in its
    // place and wait on it for ever. Null when it is no plain file of a
    // sound's size, or cannot be read; `bytes` keeps what the returned
    // reader reads and must outlive it.
    SDL_RWops *readfile(const std::string &path, std::string &bytes) const;
};

} // namespace qv
