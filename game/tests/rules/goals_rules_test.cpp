// The rules of the goals without a screen: when a mission is decided and
// whether it is won, the puzzle verdicts, what a win records in config.dat,
// and the texts of the GOALS box.
#include "rules/goals.h"
#include "tests/files.h"
#include "testsupport/campaigngoals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

using namespace qv;
using qvtest::deadlinegoals;
using qvtest::expectedgoal;
using qvtest::meetgoal;

namespace {

// A town that meets `goal` exactly at every bound.
std::unique_ptr<citystate> townatbounds(const expectedgoal &goal)
{
    // A fresh town is built on each call, so every shortfall below starts from a town that no
    // earlier change has touched.
    auto cs = std::make_unique<citystate>();
    meetgoal(*cs, goal);
    return cs;
}

// A residence of four cells whose pictures and scores are those of one level.
void putresidence(citystate &cs, int x, int y, int level) // 0 tent, 1 house, 2 apartment
{
    // The row is the level and the column is the piece, in the order of cells below: top-left,
    // top-right, bottom-left, bottom-right.
    static constexpr int pics[3][4] = {{4, 4, 4, 4}, {19, 35, 33, 34}, {3, 5, 6, 7}};
    static constexpr double scores[3] = {4, 8, 12};
    const int cells[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (int i = 0; i < 4; ++i) {
        // Each of the four pieces gets its own kind, from residence to residence+3.
        cs.kind(cells[i][0], cells[i][1]) = kinds::residence + i;
        cs.tilepic(cells[i][0], cells[i][1]) = pics[level][i];
        // Every piece carries the same score: 4 for a tent, 8 for a house and 12 for an apartment.
        cs.housescore(cells[i][0], cells[i][1]) = scores[level];
    }
}

// What an access view does to the residences' pictures.
void showaccessview(citystate &cs)
{
    cs.viewmode = 1;
    // Every residence piece within x and y from 0 to 30 gets picture 16, whatever its level, so
    // these pictures no longer tell the levels apart.
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y)
            if (kinds::residence <= cs.kind(x, y) && cs.kind(x, y) <= kinds::residence + 3) cs.tilepic(x, y) = 16;
}

// The temporary folder is removed together with the object. config.dat inside it exists only once
// put writes it.
struct progressfolder {
    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("config.dat")).toStdString();
    void put(const std::string &text) const { qvtest::writefile(path, text); }
    std::string text(const std::string &file) const { return qvtest::readfile(file); }
    std::string text() const { return text(path); }
};

} // namespace

// --- Campaign ------------------------------------------------------------------

TEST(CampaignGoals, AMissionIsDecidedOnlyInItsDeadlineYear)
{
    struct row {
        double mode, year;
        // Worked rows: mode 1 is decided only in 1717, not in 1716 or 1718. Mode 9 is decided in
        // 1730 but not in 1729. Modes 10 and above, and mode 2 in 1717, give none.
        int due; // mission decided, 0 for none
    } rows[] = {
        {1, 1717, 1}, {1, 1716, 0}, {1, 1718, 0}, {2, 1718, 0}, {2, 1719, 2}, {3, 1720, 3}, {4, 1721, 4},
        {5, 1723, 5}, {6, 1725, 6}, {7, 1727, 7}, {8, 1729, 8}, {9, 1730, 9}, {9, 1729, 0},
        {10, 1730, 0}, {11, 1717, 0}, {15, 1717, 0}, {16, 1717, 0}, {20, 1717, 0}, {2, 1717, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " year " << r.year);
        // missiondue returns a pointer to the goal, or null when nothing is decided, which the row
        // shows as 0.
        const missiongoal *g = missiondue(r.mode, r.year);
        EXPECT_EQ(g ? g->mission : 0, r.due);
    }
}

TEST(CampaignGoals, EachMissionIsWonExactlyAtItsBoundsAndLostJustBelowAnyOfThem)
{
    for (const expectedgoal &goal : deadlinegoals) {
        SCOPED_TRACE(testing::Message() << "mission " << goal.mission);
        // The mission number is used as the mode, as in the rows above, where mode n decides
        // mission n.
        const missiongoal *due = missiondue(goal.mission, goal.deadline);
        ASSERT_NE(due, nullptr);
        // What the mission does not ask for stands at its poorest.
        EXPECT_TRUE(missionmet(*due, *townatbounds(goal), false));
        // With a tent or a house on the board.
        EXPECT_EQ(missionmet(*due, *townatbounds(goal), true), !goal.apartmentsonly);

        // Each bound in turn a little short: one person, a fraction of gold or food, one point.
        struct shortfall {
            // A pointer to the num field that is lowered in the town.
            num citystate::*member;
            // Empty when the mission sets no such bound; the loop below then skips that row.
            std::optional<double> bound;
            // The amount taken off the bound. For example, a food bound of 1500 is tested at
            // 1499.5, and a gold bound is tested one hundredth below it.
            double by;
        } shortfalls[] = {
            {&citystate::population, goal.population, 1}, {&citystate::food, goal.food, 0.5},
            {&citystate::gold, goal.gold, 0.01},           {&citystate::religionrating, goal.religion, 1},
            {&citystate::marketrating, goal.allratings, 1}, {&citystate::educationrating, goal.allratings, 1},
            {&citystate::healthrating, goal.allratings, 1}, {&citystate::recreationrating, goal.allratings, 1},
            {&citystate::religionrating, goal.allratings, 1},
        };
        // Each shortfall gets its own fresh town, so only one bound falls short at a time.
        // allratings is tried on each of the five ratings in turn.
        for (const auto &s : shortfalls) {
            if (!s.bound) continue;
            auto town = townatbounds(goal);
            (*town).*s.member = *s.bound - s.by;
            EXPECT_FALSE(missionmet(*due, *town, false)) << "a bound of " << *s.bound;
        }
    }
}

TEST(CampaignGoals, TheSecondMissionAsksForReligionAloneAndExactly75Will)
{
    // Dereferenced without a null check because the first test shows that mode 2 in 1719 is
    // decided.
    const missiongoal &two = *missiondue(2, 1719);
    citystate cs;
    // These are exactly the three figures mission 2 asks for. Every other rating keeps its
    // default.
    cs.population = 1000;
    cs.gold = 2500;
    cs.religionrating = 75;
    EXPECT_TRUE(missionmet(two, cs, true)); // the other ratings and the housing do not count
}

TEST(CampaignGoals, TentsAndHousesAreFoundByTheirPicturesInTheNormalView)
{
    citystate cs;
    // An empty city has no tent or house.
    EXPECT_FALSE(tentorhouse(cs));
    putresidence(cs, 4, 4, 2);
    // An apartment alone does not count.
    EXPECT_FALSE(tentorhouse(cs));
    putresidence(cs, 30, 30, 1); // the back piece of a house on the last cell still counts
    EXPECT_TRUE(tentorhouse(cs));
    // The house is overwritten by an apartment, but the tent placed at 0,10 next keeps the answer
    // true.
    putresidence(cs, 30, 30, 2);
    putresidence(cs, 0, 10, 0);
    EXPECT_TRUE(tentorhouse(cs));
}

TEST(CampaignGoals, AnAccessViewDoesNotHideTentsAndHousesFromTheGoal)
{
    citystate cs;
    putresidence(cs, 4, 4, 2);
    putresidence(cs, 8, 4, 1);
    // After this, both residences show picture 16.
    showaccessview(cs);
    EXPECT_TRUE(tentorhouse(cs)); // the house shows as an overlay but is still a house
    putresidence(cs, 8, 4, 2);
    showaccessview(cs);
    // The pictures and kinds are the same in both calls. The only difference is the score
    // putresidence gave the pieces at 8,4: 8 for a house, 12 for an apartment.
    EXPECT_FALSE(tentorhouse(cs));
}

TEST(CampaignGoals, CampaignFilesAreNamedForTheNextMission)
{
    // The number is written without padding, so mission 10 gives "mission10.dat".
    EXPECT_EQ(campaignfilename(2), "mission2.dat");
    EXPECT_EQ(campaignfilename(10), "mission10.dat");
}

// --- What a won mission records ---------------------------------------------------

TEST(MissionRecord, AFirstWinRaisesTheProgressAndKeepsTheOtherItems)
{
    progressfolder d;
    // Item 1, the progress, is 3. Item 2 is 17, and flags 1, 3 and 10 are set.
    d.put("3,17,1,0,1,0,0,0,0,0,0,1\r\n");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 4; // mission 3 won
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_FALSE(r.replay);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.problem.empty());
    // Item 1 rises from 3 to 4, and every other item is kept as it was read.
    EXPECT_EQ(d.text(), "4,17,1,0,1,0,0,0,0,0,0,1\r\n");
    EXPECT_EQ(gs.gamemode, 4);
    EXPECT_EQ(gs.configitem2.get(), 17);
    EXPECT_EQ(gs.puzzlesolved(3), 1);
    // cursorok takes the progress read from the file (3), and reachedmission takes the new
    // progress (4).
    EXPECT_EQ(cs->cursorok, 3);
    EXPECT_EQ(cs->reachedmission, 4);
    EXPECT_FALSE(gs.missionreplayed.hasvalue());
}

TEST(MissionRecord, TheNextTownIsWrittenFirstAndTheProgressRaisedOnlyOnceItIs)
{
    progressfolder d;
    d.put("3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 4;
    std::string fileattown;
    const missionrecord ok = recordmission(*cs, gs, d.path, [&] {
        // The callback runs before the file is rewritten, so it still sees the old line.
        fileattown = d.text();
        EXPECT_EQ(gs.gamemode, 4); // the town carries the next mission
        EXPECT_EQ(cs->cursorok, 3);
        return std::string();
    });
    EXPECT_EQ(fileattown, "3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_TRUE(ok.written);
    EXPECT_EQ(d.text(), "4,0,0,0,0,0,0,0,0,0,0,0\r\n");

    d.put("3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    gs.gamemode = 4;
    const missionrecord failed = recordmission(*cs, gs, d.path, [] { return std::string("mission4.dat: disk full."); });
    EXPECT_FALSE(failed.written);
    // The callback's message, followed by " The progress was not saved.". The file keeps its old
    // progress.
    EXPECT_EQ(failed.problem, "mission4.dat: disk full. The progress was not saved.");
    EXPECT_EQ(d.text(), "3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(gs.gamemode, 4);
}

TEST(MissionRecord, AReplayBelowTheProgressLeavesTheFileAndIsRemembered)
{
    progressfolder d;
    d.put("6,0,0,0,0,0,0,0,0,0,0,0\r\n");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    // Mode 3 is below the file's progress of 6, so this win counts as a replay.
    gs.gamemode = 3; // mission 2 won again
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_TRUE(r.replay);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(gs.missionreplayed, 1);
    EXPECT_EQ(gs.gamemode, 3);
    // cursorok takes the file's progress of 6, not the mode.
    EXPECT_EQ(cs->cursorok, 6);
    EXPECT_EQ(d.text(), "6,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST(MissionRecord, WinningTheMissionJustBelowTheProgressWritesNothingAndIsNoReplay)
{
    progressfolder d;
    d.put("4,0,0,0,0,0,0,0,0,0,0,0");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    // The mode equals the progress of 4, so there is nothing to raise.
    gs.gamemode = 4;
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_FALSE(r.replay);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(gs.missionreplayed.hasvalue());
    EXPECT_EQ(d.text(), "4,0,0,0,0,0,0,0,0,0,0,0"); // not even rewritten
}

TEST(MissionRecord, TheLastMissionRecordsTheFinishedCampaign)
{
    progressfolder d;
    // The progress is already 10, and winning the last mission writes 11.
    d.put("10,5,1,1,1,1,1,1,1,1,1,1\r\n");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 11;
    EXPECT_TRUE(recordmission(*cs, gs, d.path).written);
    EXPECT_EQ(d.text(), "11,5,1,1,1,1,1,1,1,1,1,1\r\n");
    EXPECT_EQ(gs.gamemode, 11);
}

TEST(MissionRecord, AMissingFileIsMadeWithTheNewProgress)
{
    progressfolder d;
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 2;
    // With no file, every item except the progress is written as 0.
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.problem.empty());
    EXPECT_EQ(d.text(), "2,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST(MissionRecord, ADamagedFileIsKeptAsACopyAndTheReadableItemsSurvive)
{
    progressfolder d;
    // Item 2 cannot be read as a number.
    d.put("3,zz,1,0,0,0,0,0,0,0,0,1\r\n");
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 4;
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_TRUE(r.written);
    EXPECT_NE(r.problem.find("config.dat.bak"), std::string::npos);
    // The unreadable item 2 is written back as 0, the progress rises to 4 and the flags are kept.
    // The original bytes go to damagedcopypath, which the problem names.
    EXPECT_EQ(d.text(), "4,0,1,0,0,0,0,0,0,0,0,1\r\n");
    EXPECT_EQ(d.text(damagedcopypath(d.path)), "3,zz,1,0,0,0,0,0,0,0,0,1\r\n");
}

TEST(MissionRecord, AnUnreadableFileIsNeverReplaced)
{
    progressfolder d;
    // A folder where the file should be makes the file unreadable.
    std::filesystem::create_directory(d.path);
    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    gs.gamemode = 5;
    const missionrecord r = recordmission(*cs, gs, d.path);
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.problem.find("not saved"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(d.path));
    EXPECT_EQ(gs.gamemode, 5); // the game goes on to the next mission all the same
}

// --- Puzzles ---------------------------------------------------------------------

TEST(PuzzleGoals, EachPuzzleModeHasItsGoalAndFlag)
{
    // Modes 20 to 29 map to flags 1 to 10, one to one. Modes 19 and 30 are outside that range and
    // have no puzzle.
    for (int k = 1; k <= 10; ++k) {
        const puzzle *g = puzzlefor(19 + k);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->flag, k);
    }
    EXPECT_EQ(puzzlefor(19), nullptr);
    EXPECT_EQ(puzzlefor(30), nullptr);
    EXPECT_EQ(puzzlegoaltext(*puzzlefor(24)), "Goal: Place 23 residences on the map");
}

TEST(PuzzleGoals, VerdictsAtTheirBounds)
{
    struct row {
        int mode;
        // tally is passed to puzzleoutcome directly rather than counted from the town.
        double population, gold, year, tally;
        bool removalpending;
        // Worked rows: mode 21 wins at a tally of 88, but not while a removal is pending. Mode 22
        // has no verdict in 1715, and in 1716 it wins at 1600 gold and loses at 1599.99.
        outcome expected;
    } rows[] = {
        {20, 59, 0, 1715, 0, false, outcome::none},    {20, 60, 0, 1715, 0, false, outcome::won},
        {27, 899, 0, 1716, 0, false, outcome::none},   {27, 900, 0, 1799, 0, false, outcome::won},
        {21, 0, 0, 1715, 84, false, outcome::none},    {21, 0, 0, 1715, 88, false, outcome::won},
        {21, 0, 0, 1715, 88, true, outcome::none},     {28, 0, 0, 1715, 96, false, outcome::won},
        {28, 0, 0, 1715, 95, false, outcome::none},    {22, 0, 1700, 1715, 0, false, outcome::none},
        {22, 0, 1600, 1716, 0, false, outcome::won},   {22, 0, 1599.99, 1716, 0, false, outcome::lost},
        {25, 0, 1050, 1716, 0, false, outcome::won},   {25, 0, -3, 1716, 0, false, outcome::lost},
        {29, 0, 1999, 1716, 0, false, outcome::lost},  {29, 0, 5000, 1717, 0, false, outcome::none},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " gold " << r.gold << " tally " << r.tally);
        // Each row gets a new town and setup, so nothing carries over from one row to the next.
        auto cs = std::make_unique<citystate>();
        gamesetup gs;
        cs->population = r.population;
        cs->gold = r.gold;
        gs.year = r.year;
        EXPECT_EQ(puzzleoutcome(*puzzlefor(r.mode), *cs, gs, r.tally, r.removalpending), r.expected);
    }
}

TEST(PuzzleGoals, OnlyResidencesStillShowingAsTentsCount)
{
    auto cs = std::make_unique<citystate>();
    putresidence(*cs, 2, 2, 0);
    putresidence(*cs, 4, 2, 0);
    putresidence(*cs, 6, 2, 1);
    putresidence(*cs, 29, 29, 0);
    // Three tents of four pieces each give 12. The house's pieces show other pictures and are not
    // counted.
    EXPECT_EQ(tentcells(*cs), 12);
    // The 20 passed in appears as current:5, four cells to a residence.
    EXPECT_EQ(residencebanner(*puzzlefor(21), 20), "Goal: Place 22 residences on the map (current:5)");
}

TEST(PuzzleRecord, AWonPuzzleKeepsItems1And2AndWritesTheFlagsInMemory)
{
    progressfolder d;
    d.put("4,-9,1,0,0,0,0,0,0,0,0,0\r\n");
    gamesetup gs;
    for (int k = 1; k <= 10; ++k) gs.puzzlesolved(k) = 0;
    gs.puzzlesolved(1) = 1;
    // These flags exist only in memory, while the file's line has only flag 1 set.
    gs.puzzlesolved(2) = 1; // solved earlier in this run
    EXPECT_EQ(recordpuzzle(*puzzlefor(24), gs, d.path), "");
    // Flags 1, 2 and the newly won 5 come from memory. Items 1 and 2 (4 and -9) come from the
    // file.
    EXPECT_EQ(d.text(), "4,-9,1,1,0,0,1,0,0,0,0,0\r\n");
    EXPECT_EQ(gs.puzzlesolved(5), 1);
    // topmission takes item 1 of the file.
    EXPECT_EQ(gs.topmission.get(), 4);
    EXPECT_EQ(gs.configitem2.get(), -9);
}

TEST(PuzzleRecord, AMissingFileIsMadeAndAnUnreadableOneLeftAlone)
{
    progressfolder d;
    gamesetup gs;
    EXPECT_EQ(recordpuzzle(*puzzlefor(29), gs, d.path), "");
    // A new file gets progress 1, zeros elsewhere and flag 10 for puzzle mode 29.
    EXPECT_EQ(d.text(), "1,0,0,0,0,0,0,0,0,0,0,1\r\n");

    progressfolder e;
    std::filesystem::create_directory(e.path);
    // The same setup is used again, so flag 10 is already set in memory before this call.
    EXPECT_NE(recordpuzzle(*puzzlefor(29), gs, e.path).find("not saved"), std::string::npos);
    EXPECT_EQ(gs.puzzlesolved(10), 1); // the win still counts for the rest of the run
}

// --- The GOALS box ---------------------------------------------------------------

TEST(GoalTexts, EachModeHasItsTextAndTheFinishedCampaignAndDemonstrationNone)
{
    struct row {
        double mode;
        // A null text means goaltext returns no value for that mode.
        const char *text; // nullptr: none
    } rows[] = {
        {1, " Mission 1 : 500 people and 1500 food in two years"},
        {2, " Mission 2 : 1000 people, 2500 golds and religion rating > 75% in two years"},
        {3, " Mission 3 : 1000 people,2000 food and 2000 golds in one year"},
        {8, " Mission 8 : 1250 people,all the residences are apartments and all ratings = 100 in two years"},
        {10, " Mission 10 : 1250 people"},
        {15, " Open play : There are no goals in open play mode"},
        {20, " If you can't solve this puzzle, see the solution file."},
        {29, " If you can't solve this puzzle, see the solution file."},
        {11, nullptr},
        {16, nullptr},
        {0, nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.mode);
        // An empty optional is expected for the finished campaign (11), the demonstration (16) and
        // mode 0.
        const auto text = goaltext(r.mode);
        if (r.text) {
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, r.text);
        } else {
            EXPECT_FALSE(text);
        }
    }
}
