// The music device: a small command interpreter for the three commands the
// game sends to play its MIDI themes:
//   "close canyon"
//   "Open \"<full path>\" type sequencer alias canyon"
//   "play canyon"
// Keywords are matched without regard to case; the structure is exact.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qv {

// Result codes of a command: 0 is success, everything else a failure.
namespace mci {
constexpr int ok = 0;
constexpr int unknowncommand = 1;  // not one of the commands above, or malformed
constexpr int cannotopen = 2;      // missing or unreadable file, no MIDI support
constexpr int notopen = 3;         // play for an alias that is not open
constexpr int aliasinuse = 4;      // open while the alias is already open
constexpr int playfailed = 5;      // the device refused to start
} // namespace mci

// One command taken apart.
struct mcicommand {
    enum kind { close, open, play } verb;
    std::string alias;
    std::string path; // open only
};

// Parses a command; nothing for anything that is not one of the three forms.
std::optional<mcicommand> parsemcicommand(const std::string &command);

class mediacontrol {
public:
    virtual ~mediacontrol() = default;
    // Runs one command and returns its result code; never throws.
    // Opening a missing file fails and leaves nothing open; playing with
    // nothing open fails; closing with nothing open is harmless (ok).
    // A theme plays once, to its end; it does not loop.
    virtual int mciSendString(const std::string &command) = 0;
};

// MIDI playback through SDL2_mixer with FluidSynth and the GM soundfont.
// Without a sound device the music runs silently on a dummy driver.
class sdlmediacontrol final : public mediacontrol {
public:
    // `soundfont` is the SoundFont file used for MIDI.
    explicit sdlmediacontrol(std::string soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2");
    ~sdlmediacontrol() override;
    sdlmediacontrol(const sdlmediacontrol &) = delete;
    sdlmediacontrol &operator=(const sdlmediacontrol &) = delete;

    int mciSendString(const std::string &command) override;

    // The alias open now and whether its theme is sounding (for checks).
    std::string openalias() const;
    bool playing() const;

private:
    struct impl;
    std::unique_ptr<impl> d_;
};

} // namespace qv
