#include "platform/mediacontrol.h"

#include "platform/audiodevice.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace qv {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::vector<std::string> words(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

std::optional<mcicommand> parsemcicommand(const std::string &command)
{
    const auto start = command.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::nullopt;
    const auto verbend = std::min(command.find_first_of(" \t", start), command.size());
    const std::string verb = lower(command.substr(start, verbend - start));
    const std::string rest = command.substr(verbend);

    if (verb == "close" || verb == "play") {
        const std::vector<std::string> w = words(rest);
        if (w.size() != 1)
            return std::nullopt;
        return mcicommand{verb == "close" ? mcicommand::close : mcicommand::play, lower(w[0]), {}};
    }
    if (verb != "open")
        return std::nullopt;

    // open "<path>" type sequencer alias <name>; the path may hold blanks.
    const auto quote = rest.find_first_not_of(" \t");
    if (quote == std::string::npos || rest[quote] != '"')
        return std::nullopt;
    const auto endquote = rest.find('"', quote + 1);
    if (endquote == std::string::npos || endquote == quote + 1)
        return std::nullopt;
    const std::string path = rest.substr(quote + 1, endquote - quote - 1);
    const std::string tail = rest.substr(endquote + 1);
    if (!tail.empty() && tail.front() != ' ' && tail.front() != '\t')
        return std::nullopt;
    const std::vector<std::string> w = words(tail);
    if (w.size() != 4 || lower(w[0]) != "type" || lower(w[1]) != "sequencer" ||
        lower(w[2]) != "alias")
        return std::nullopt;
    return mcicommand{mcicommand::open, lower(w[3]), path};
}

struct sdlmediacontrol::impl {
    explicit impl(std::string soundfont) : soundfont(std::move(soundfont)) {}
    ~impl() { close(); }

    // The output is open and the MIDI decoder set up, on the first open
    // command: the program's start does not wait for the sound libraries.
    bool ready()
    {
        if (!device.ready())
            return false;
        if (!decoderset) {
            // Without the soundfont the MIDI decoder is unavailable and every
            // open fails; that is silence, not an error of the game.
            device.sdl().Init(MIX_INIT_MID);
            soundfontok = device.sdl().SetSoundFonts(soundfont.c_str()) == 1;
            decoderset = true;
        }
        return true;
    }

    void close()
    {
        if (music) {
            device.sdl().HaltMusic();
            device.sdl().FreeMusic(music);
        }
        music = nullptr;
        bytes.clear();
        alias.clear();
    }

    audiodevice device;
    std::string soundfont;
    bool decoderset = false;
    bool soundfontok = false;
    Mix_Music *music = nullptr;
    std::string bytes; // the theme's file, read by the music
    std::string alias;
};

sdlmediacontrol::sdlmediacontrol(std::string soundfont) : d_(std::make_unique<impl>(soundfont)) {}
sdlmediacontrol::~sdlmediacontrol() = default;

int sdlmediacontrol::mciSendString(const std::string &command)
{
    const std::optional<mcicommand> cmd = parsemcicommand(command);
    if (!cmd)
        return mci::unknowncommand;
    switch (cmd->verb) {
    case mcicommand::close:
        // Closing what is not open changes nothing.
        if (cmd->alias == d_->alias)
            d_->close();
        return mci::ok;
    case mcicommand::open: {
        if (!d_->alias.empty())
            return mci::aliasinuse;
        if (!d_->ready())
            return mci::cannotopen;
        const sdlcalls &sdl = d_->device.sdl();
        // The theme's bytes stay with the music, which may read them as it
        // plays; nothing is open here, so they replace none in use.
        SDL_RWops *file = d_->device.readfile(cmd->path, d_->bytes);
        Mix_Music *m = file ? sdl.LoadMUS_RW(file, 1) : nullptr;
        if (m && sdl.GetMusicType(m) != MUS_MID) { // a sequencer plays MIDI files only
            sdl.FreeMusic(m);
            m = nullptr;
        }
        if (!m) {
            d_->bytes.clear();
            return mci::cannotopen;
        }
        d_->music = m;
        d_->alias = cmd->alias;
        return mci::ok;
    }
    case mcicommand::play:
        if (d_->alias.empty() || cmd->alias != d_->alias)
            return mci::notopen;
        // Once through: the music schedule restarts the theme itself.
        return d_->device.sdl().PlayMusic(d_->music, 1) == 0 ? mci::ok : mci::playfailed;
    }
    return mci::unknowncommand;
}

std::string sdlmediacontrol::openalias() const { return d_->alias; }

bool sdlmediacontrol::playing() const { return d_->music && d_->device.sdl().PlayingMusic() != 0; }

} // namespace qv
