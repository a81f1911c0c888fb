// The goals of the campaign missions and the puzzles, what a won mission or
// puzzle records in the progress file, and the texts of the GOALS box. Plain
// C++ over the state records; the game screen shows the results.
#pragma once

#include "rules/progressfile.h"
#include "model/catalogue.h"
#include "model/citystate.h"

#include <functional>
#include <optional>
#include <string>

namespace qv {

// The goals decided at a deadline: every mission's but the last, which the
// clock ends when the town holds its people.
inline constexpr std::array<missiongoal, missions.size() - 1> missiongoals = [] {
    std::array<missiongoal, missions.size() - 1> goals{};
    for (std::size_t i = 0; i < goals.size(); ++i) goals[i] = missions[i].goal;
    return goals;
}();
static_assert(missions.back().goal.deadline == 0);

// The mission that `gamemode` plays when `year` is its deadline year, else none.
const missiongoal *missiondue(double gamemode, double year);

// True when a residence of the board shows as a tent or a house. In an access
// view the board shows overlays instead, so the residences are judged by the
// levels their scores give them, which is what the normal view would show.
bool tentorhouse(const citystate &cs);

bool missionmet(const missiongoal &goal, const citystate &cs, bool lowhousing);

// "mission2.dat" .. "mission10.dat": the town the next mission starts from.
std::string campaignfilename(int mission);

// What a won mission did to the progress file.
struct missionrecord {
    bool replay = false;   // the next mission lay below the recorded progress
    bool written = false;  // the progress file was raised
    std::string problem;   // for the player when the file could not be read or written
};

// The progress steps of a won mission, `gamemode` holding the next mission:
// item 1 into `cursorok`; a replay sets `missionreplayed`; otherwise the twelve
// items are read into the launch settings. Then `writetown` writes the next
// mission's campaign file from the state as it now stands (`gamemode` the next
// mission) and returns a sentence for the player when it could not, else "".
// Only once the town is written is the file raised to the next mission, when
// it was lower: a mission never opens without the town it starts from. An
// unreadable progress file is never replaced; a damaged one is kept beside
// the new one.
missionrecord recordmission(citystate &cs, gamesetup &gs, const std::string &progresspath,
                            const std::function<std::string()> &writetown = {});

// --- Puzzles -----------------------------------------------------------------

// Board cells showing a tent: four for each residence that has not grown.
int tentcells(const citystate &cs);

// The banner of a residence puzzle: "Goal: Place 22 residences on the map (current:5)".
std::string residencebanner(const puzzle &goal, double tally);

enum class outcome { none, won, lost };

// The verdict of one tick of the puzzle test. A residence puzzle counts
// `tally` tent cells and cannot be won while the removal of cut-off buildings
// is pending.
outcome puzzleoutcome(const puzzle &goal, const citystate &cs, const gamesetup &gs, double tally,
                      bool removalpending);

// The progress steps of a won puzzle: its flag set, items 1 and 2 read into
// `topmission` and `configitem2`, the twelve items written with the flags in
// memory. Returns a sentence for the player when the file failed, else "".
std::string recordpuzzle(const puzzle &goal, gamesetup &gs, const std::string &progresspath);

// --- The GOALS box -------------------------------------------------------------

// The goal of a game mode in words; none for the finished campaign and the
// demonstration, whose box keeps the text it had.
std::optional<std::string> goaltext(double gamemode);

// --- Result texts --------------------------------------------------------------

namespace results {
inline constexpr const char *completed = "MISSION COMPLETED";
inline constexpr const char *failed = "MISSION FAILED";
} // namespace results

} // namespace qv
