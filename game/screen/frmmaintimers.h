// The timers of the game screen `frmMain`. Each keeps the name of its tick
// handler (`Timer7` runs `Timer7_Timer`), so that a timer and its handler are
// found together; a timer the screen does not have does not compile.
#pragma once

#include "platform/timer.h"

#include <iterator>

namespace qv {

enum class frmmaintimer {
    Timer1,
    Timer2,
    Timer3,
    Timer4,
    Timer5,
    Timer6,
    Timer7,
    Timer8,
    Timer9,
    Timer10,
    Timer11,
    Timer12,
    Timer13,
    Timer14,
    Timer15,
    Timer100,
};

// The name the timer goes by on the clock, as its handler's.
constexpr const char *timername(frmmaintimer t)
{
    constexpr const char *names[] = {"Timer1",  "Timer2",  "Timer3",  "Timer4",  "Timer5",  "Timer6",
                                      "Timer7",  "Timer8",  "Timer9",  "Timer10", "Timer11", "Timer12",
                                      "Timer13", "Timer14", "Timer15", "Timer100"};
    static_assert(std::size(names) == static_cast<int>(frmmaintimer::Timer100) + 1, "a name for every timer");
    return names[static_cast<int>(t)];
}

using frmmaintimers = timerset<frmmaintimer>;

} // namespace qv
