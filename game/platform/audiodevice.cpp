#include "platform/audiodevice.h"

#include "model/plainfile.h"

#include <climits>
#include <dlfcn.h>
#include <future>

namespace qv {

namespace {

// Users of the output and its opening. Only the game's one thread touches
// these; the opening itself runs on a helper thread and touches nothing else.
int users = 0;
std::shared_future<bool> opening;
sdlcalls calls{};

// Loads the two libraries once per run and finds every call in them.
bool loadcalls()
{
    static const bool loaded = [] {
        void *sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_GLOBAL);
        void *mixer = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_GLOBAL) : nullptr;
        if (!mixer) return false;
        bool all = true;
        auto find = [&](void *lib, auto &call, const char *name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
            all = all && call;
        };
        find(sdl, calls.InitSubSystem, "SDL_InitSubSystem");
        find(sdl, calls.QuitSubSystem, "SDL_QuitSubSystem");
        find(sdl, calls.SetHint, "SDL_SetHint");
        calls.TLSCleanup = reinterpret_cast<decltype(calls.TLSCleanup)>(dlsym(sdl, "SDL_TLSCleanup"));
        find(sdl, calls.RWFromConstMem, "SDL_RWFromConstMem");
        find(mixer, calls.OpenAudio, "Mix_OpenAudio");
        find(mixer, calls.CloseAudio, "Mix_CloseAudio");
        find(mixer, calls.AllocateChannels, "Mix_AllocateChannels");
        find(mixer, calls.Init, "Mix_Init");
        find(mixer, calls.SetSoundFonts, "Mix_SetSoundFonts");
        find(mixer, calls.LoadWAV_RW, "Mix_LoadWAV_RW");
        find(mixer, calls.FreeChunk, "Mix_FreeChunk");
        find(mixer, calls.PlayChannel, "Mix_PlayChannel");
        find(mixer, calls.HaltChannel, "Mix_HaltChannel");
        find(mixer, calls.LoadMUS_RW, "Mix_LoadMUS_RW");
        find(mixer, calls.FreeMusic, "Mix_FreeMusic");
        find(mixer, calls.GetMusicType, "Mix_GetMusicType");
        find(mixer, calls.PlayMusic, "Mix_PlayMusic");
        find(mixer, calls.HaltMusic, "Mix_HaltMusic");
        find(mixer, calls.PlayingMusic, "Mix_PlayingMusic");
        return all;
    }();
    return loaded;
}

bool openmixer()
{
    if (calls.InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (calls.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0)
        return true;
    calls.QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool openoutput()
{
    if (!loadcalls())
        return false;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into
    // quit events that the game never reads; the game handles them itself.
    calls.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // No sound device here is normal: play into the silent dummy driver.
    bool opened = openmixer();
    if (!opened) {
        calls.SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        opened = openmixer();
    }
    if (opened)
        calls.AllocateChannels(8);
    // What the libraries kept for this thread (the message of a failed
    // opening) would be lost with it.
    if (calls.TLSCleanup)
        calls.TLSCleanup();
    return opened;
}

} // namespace

audiodevice::audiodevice() { ++users; }

void audiodevice::startopening()
{
    if (users > 0 && !opening.valid())
        opening = std::async(std::launch::async, openoutput).share();
}

bool audiodevice::ready() const
{
    startopening();
    return opening.get();
}

const sdlcalls &audiodevice::sdl() const { return calls; }

SDL_RWops *audiodevice::readfile(const std::string &path, std::string &bytes) const
{
    plainfile file = readplainfile(path, largestassetfile);
    if (!file.ok() || file.content.empty() || file.content.size() > std::size_t(INT_MAX)) return nullptr;
    bytes = std::move(file.content);
    return calls.RWFromConstMem(bytes.data(), int(bytes.size()));
}

audiodevice::~audiodevice()
{
    if (--users == 0) {
        if (opening.valid() && opening.get()) {
            calls.HaltChannel(-1);
            calls.HaltMusic();
            calls.CloseAudio();
            calls.QuitSubSystem(SDL_INIT_AUDIO);
        }
        opening = {};
    }
}

} // namespace qv
