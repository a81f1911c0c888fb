// The goals of the campaign missions and the puzzles, what a won mission or
// puzzle records in the progress file, and the texts of the GOALS box. Plain
// C++ over the state records; the game screen shows the results.
#pragma once

#include "rules/progressfile.h"
#include "model/citystate.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace qv {

// A bound that every value meets.
inline constexpr double nobound = -std::numeric_limits<double>::infinity();

// One campaign mission: decided at the first month end of its deadline year;
// won when every bound is met (each includes its value).
struct missiongoal {
    int mission;
    int deadline;
    double population;
    double food = nobound;
    double gold = nobound;
    double religion = nobound;   // the religion rating alone
    double allratings = nobound; // each of the five ratings
    bool apartmentsonly = false; // no residence may show as a tent or a house
};

inline constexpr missiongoal missiongoals[] = {
    {.mission = 1, .deadline = 1717, .population = 500, .food = 1500},
    {.mission = 2, .deadline = 1719, .population = 1000, .gold = 2500, .religion = 75},
    {.mission = 3, .deadline = 1720, .population = 1000, .food = 2000, .gold = 2000},
    {.mission = 4, .deadline = 1721, .population = 1000},
    {.mission = 5, .deadline = 1723, .population = 1500, .gold = 6000},
    {.mission = 6, .deadline = 1725, .population = 1750, .food = 1000, .gold = 1000},
    {.mission = 7, .deadline = 1727, .population = 1000, .allratings = 90, .apartmentsonly = true},
    {.mission = 8, .deadline = 1729, .population = 1250, .allratings = 100, .apartmentsonly = true},
    {.mission = 9, .deadline = 1730, .population = 750},
};
// Mission 10 has no deadline: the clock ends the campaign at this many people.
inline constexpr int campaignendpopulation = 1250;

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

enum class puzzlekind { people, residences, gold };

struct puzzlegoal {
    int mode;         // gamemode 20..29
    const char *text; // the banner's goal text
    puzzlekind kind;
    int target;
    int flag;         // puzzlesolved(flag) on a win
};

inline constexpr puzzlegoal puzzlegoals[] = {
    {20, "Goal: 60 people", puzzlekind::people, 60, 1},
    {21, "Goal: Place 22 residences on the map", puzzlekind::residences, 22, 2},
    {22, "Goal: 1600 golds in one year", puzzlekind::gold, 1600, 3},
    {23, "Goal: 200 people", puzzlekind::people, 200, 4},
    {24, "Goal: Place 23 residences on the map", puzzlekind::residences, 23, 5},
    {25, "Goal: 1050 golds in one year", puzzlekind::gold, 1050, 6},
    {26, "Goal: 450 people", puzzlekind::people, 450, 7},
    {27, "Goal: 900 people", puzzlekind::people, 900, 8},
    {28, "Goal: Place 24 residences on the map", puzzlekind::residences, 24, 9},
    {29, "Goal: 2000 golds in one year", puzzlekind::gold, 2000, 10},
};
// The gold puzzles are decided in the year after the one they start in.
inline constexpr int goldpuzzleyear = 1716;

const puzzlegoal *puzzlefor(double gamemode);

// Board cells showing a tent: four for each residence that has not grown.
int tentcells(const citystate &cs);

// The banner of a residence puzzle: "Goal: Place 22 residences on the map (current:5)".
std::string residencebanner(const puzzlegoal &goal, double tally);

enum class outcome { none, won, lost };

// The verdict of one tick of the puzzle test. A residence puzzle counts
// `tally` tent cells and cannot be won while the removal of cut-off buildings
// is pending.
outcome puzzleoutcome(const puzzlegoal &goal, const citystate &cs, const gamesetup &gs, double tally,
                      bool removalpending);

// The progress steps of a won puzzle: its flag set, items 1 and 2 read into
// `topmission` and `configitem2`, the twelve items written with the flags in
// memory. Returns a sentence for the player when the file failed, else "".
std::string recordpuzzle(const puzzlegoal &goal, gamesetup &gs, const std::string &progresspath);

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
