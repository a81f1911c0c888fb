// The music: five MIDI themes on one media-control device under the alias
// "canyon", played in turn (auto play) or one of them over and over, on a
// one-second schedule driven by Timer100.
#pragma once

#include "model/citystate.h"
#include "platform/mediacontrol.h"
#include "platform/programdir.h"

#include <functional>
#include <string>

namespace qv {

class timer;

// The choices of the music box, in the order it lists them.
inline const char *const musicchoices[] = {"Auto play", "Off",     "Track 1", "Track 2",
                                           "Track 3",   "Track 4", "Track 5"};

// Seconds at which one theme of the schedule starts, and the mark at which the
// count starts over.
struct musicplan {
    int starts[5];  // second of each theme's start (0 = none)
    int themes[5];  // the theme started at that second
    int wrap;
};
// The plan of `musictrack` 0 (auto play) to 5; nullptr for any other value.
const musicplan *planfor(double musictrack);

class musicschedule {
public:
    // `letevents` lets pending events run between a theme's open and play
    // commands; `Timer100` is the schedule's timer.
    musicschedule(citystate &cs, mediacontrol &mci, programfolder folder, timer &Timer100,
                  std::function<void()> letevents);

    // One tick of Timer100.
    void Timer100_Timer();
    // The music box's choice, by its text.
    void choose(const std::string &choice);
    // "close canyon": the music stops and the device is released.
    void close();
    // Close, open theme n (1..5), let events run, play.
    void starttheme(int n);

private:
    void send(const std::string &command);

    citystate &cs_;
    mediacontrol &mci_;
    programfolder folder_;
    timer &timer_;
    std::function<void()> letevents_;
};

} // namespace qv
