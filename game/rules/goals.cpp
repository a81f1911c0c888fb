/*
 * Judges and records a game's goals: mission deadlines and their targets, puzzle wins and losses,
 * and the goal line shown for each mode. `recordmission` and `recordpuzzle` both read the progress
 * file first, carry over what it already holds, and write through `replaceprogress`.
 * `replaceprogress` only writes over a damaged file once a copy has been kept, and never writes
 * over an unreadable one. Problems come back as text for the player; an empty string means nothing
 * went wrong.
 */
#include "rules/goals.h"

#include "model/decimal.h"

namespace qv {

namespace {

constexpr const char *openplaytext = " Open play : There are no goals in open play mode";
constexpr const char *puzzletext = " If you can't solve this puzzle, see the solution file.";

// True when any cell of the block at offsets `blockcells` from (x, y) scores at or below the
// apartment level.
bool residencebelowapartment(const citystate &cs, int x, int y)
{
    for (const auto &[dx, dy] : blockcells)
        if (cs.housescore(x + dx, y + dy) <= housinglevels::apartment) return true;
    return false;
}

const char *damagedcopynote = " A copy of the damaged file is kept as config.dat.bak.";

struct replaced {
    bool written = false;
    std::string problem; // for the player, or ""
};

// Replaces the progress file with `items`, keeping what the old file held
// when it could not be read in full.
replaced replaceprogress(const std::string &path, const progressread &old, const progress &items)
{
    // The progress file is not replaced here, since the old contents could not be seen.
    if (old.state == progressstate::unreadable) return {false, old.problem + " The progress was not saved."};
    std::string note;
    if (old.state == progressstate::damaged) {
        if (!keepdamagedcopy(path))
            return {false, old.problem + " No copy of it could be kept, so the progress was not saved."};
        note = old.problem + damagedcopynote;
    }
    const progresswrite w = writeprogress(path, items);
    if (!w.ok) return {false, w.problem};
    return {true, note};
}

} // namespace

// Both mode and year must match exactly, so a mission is due only in its deadline year; any other
// year gives nullptr.
const missiongoal *missiondue(double gamemode, double year)
{
    for (const auto &g : missiongoals)
        if (g.mission == gamemode && g.deadline == year) return &g;
    return nullptr;
}

bool tentorhouse(const citystate &cs)
{
    // View mode 0 goes by the tile pictures; the other view goes by building kind and residence
    // score.
    if (cs.viewmode == 0) {
        for (int x = 0; x <= boardcells::last; ++x)
            for (int y = 0; y <= boardcells::last; ++y) {
                const double pic = cs.tilepic(x, y);
                if (pic == pics::tent || pic == pics::house1) return true;
            }
        return false;
    }
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y)
            if (cs.kind(x, y) == kinds::residence && residencebelowapartment(cs, x, y)) return true;
    return false;
}

bool missionmet(const missiongoal &goal, const citystate &cs, bool lowhousing)
{
    const double ratings[] = {cs.marketrating, cs.religionrating, cs.educationrating, cs.healthrating,
                              cs.recreationrating};
    // Every threshold is inclusive. Religion must reach both its own target and `allratings`.
    bool met = cs.population >= goal.population && cs.food >= goal.food && cs.gold >= goal.gold &&
               cs.religionrating >= goal.religion;
    for (double r : ratings) met = met && r >= goal.allratings;
    if (goal.apartmentsonly) met = met && !lowhousing;
    return met;
}

std::string campaignfilename(int mission) { return "mission" + std::to_string(mission) + ".dat"; }

missionrecord recordmission(citystate &cs, gamesetup &gs, const std::string &progresspath,
                            const std::function<std::string()> &writetown)
{
    missionrecord r;
    const progressread file = readprogress(progresspath);
    cs.cursorok = file.items.mission;
    const auto town = [&] { return writetown ? writetown() : std::string(); };
    // A mode below the progress file's mission is a replay: the town is still written, but the
    // progress file is left alone.
    if (gs.gamemode < cs.cursorok) {
        r.replay = true;
        gs.missionreplayed = 1;
        r.problem = town();
        return r;
    }
    cs.reachedmission = gs.gamemode;
    setprogress(gs, file.items);
    // Raise only when `setprogress` left the mode below the mission reached; the mode then goes
    // back up to it.
    const bool raise = gs.gamemode < cs.reachedmission;
    gs.gamemode = cs.reachedmission;
    r.problem = town();
    // When the town could not be written, the progress is not raised either.
    if (!r.problem.empty()) {
        if (raise) r.problem += " The progress was not saved.";
        return r;
    }
    if (raise) {
        progress raised = file.items;
        raised.mission = whole(cs.reachedmission);
        const replaced done = replaceprogress(progresspath, file, raised);
        r.written = done.written;
        r.problem = done.problem;
    }
    return r;
}

int tentcells(const citystate &cs)
{
    int n = 0;
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y)
            if (cs.tilepic(x, y) == pics::tent) ++n;
    return n;
}

std::string residencebanner(const puzzle &goal, double tally)
{
    // The tally counts quarters, so a tally of 10 shows as 2.5.
    return puzzlegoaltext(goal) + " (current:" + decimaltext(tally / 4, nantext::spelled) + ")";
}

outcome puzzleoutcome(const puzzle &goal, const citystate &cs, const gamesetup &gs, double tally,
                      bool removalpending)
{
    switch (goal.kind) {
    case puzzlekind::people:
        return cs.population >= goal.target ? outcome::won : outcome::none;
    case puzzlekind::residences:
        // A pending removal holds back a residence win even when the count is already high enough.
        return !removalpending && tally / 4 >= goal.target ? outcome::won : outcome::none;
    case puzzlekind::gold:
        // The gold puzzle is decided only in `goldpuzzleyear`: won or lost then, undecided before.
        if (gs.year != goldpuzzleyear) return outcome::none;
        return cs.gold >= goal.target ? outcome::won : outcome::lost;
    }
    return outcome::none;
}

std::string recordpuzzle(const puzzle &goal, gamesetup &gs, const std::string &progresspath)
{
    gs.puzzlesolved(goal.flag) = 1;
    const progressread file = readprogress(progresspath);
    // The mission and item2 are taken from the file so that writing the puzzle flags keeps them.
    gs.topmission = file.items.mission;
    gs.configitem2 = file.items.item2;
    progress items;
    items.mission = gs.topmission.get();
    items.item2 = gs.configitem2.get();
    for (int k = 1; k <= 10; ++k) items.puzzlesolved[k - 1] = whole(gs.puzzlesolved(k));
    return replaceprogress(progresspath, file, items).problem;
}

std::optional<std::string> goaltext(double gamemode)
{
    // A mission is checked first, then open play; any remaining mode at or above the first puzzle
    // gets the puzzle hint.
    if (const mission *m = missionfor(gamemode))
        return " Mission " + std::to_string(m->goal.mission) + " :" + m->goaltext;
    if (gamemode == modes::openplay) return openplaytext;
    if (gamemode >= modes::firstpuzzle) return puzzletext;
    return std::nullopt;
}

} // namespace qv
