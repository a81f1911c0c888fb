// The goals on the game screen: the campaign goal test as the clock calls it,
// the puzzle goal test's ticks, the result frame, the returns to the menu and
// the GOALS box.
#include "tests/gamescreen.h"

#include "rules/gamestatefile.h"
#include "rules/goals.h"
#include "testsupport/campaigngoals.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace qv;
using qvtest::deadlinegoals;
using qvtest::expectedgoal;
using qvtest::freshfolder;
using qvtest::gamescreen;
using qvtest::meetgoal;

namespace {

// Four tent cells of a residence at (x, y).
void puttents(citystate &cs, int x, int y)
{
    // Kinds run from residence to residence + 3 over the corners (x,y), (x+1,y), (x,y+1) and
    // (x+1,y+1), each with picture 4 and housescore 2.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            cs.kind(x + i, y + j) = kinds::residence + i + 2 * j;
            cs.tilepic(x + i, y + j) = 4;
            cs.housescore(x + i, y + j) = 2;
        }
}

bool sent(const gamescreen &f, const std::string &command)
{
    // Searches every command recorded so far, not only the last one.
    const auto &c = f.fake.music.commands;
    return std::find(c.begin(), c.end(), command) != c.end();
}

} // namespace

// --- The campaign goal test ------------------------------------------------------

TEST(CheckMission, EveryMissionWonAtItsBoundsRaisesTheProgressAndStopsTheClock)
{
    for (const expectedgoal &goal : deadlinegoals) {
        SCOPED_TRACE(goal.mission);
        // The progress line starts at the mission itself, with a 3 and a final 1 that must
        // survive; a win rewrites only the first field, to mission + 1.
        gamescreen f(freshfolder(std::to_string(goal.mission) + ",3,0,0,0,0,0,0,0,0,0,1\r\n"));
        frmMain &s = f.open(goal.mission, goal.deadline);
        meetgoal(*f.cs, goal);
        qvtest::ui(s).checkmission();
        EXPECT_EQ(f.result(), "MISSION COMPLETED");
        EXPECT_EQ(f.gs.gamemode, goal.mission + 1);
        EXPECT_EQ(f.text("config.dat"), std::to_string(goal.mission + 1) + ",3,0,0,0,0,0,0,0,0,0,1\r\n");
        // The clock (Timer2) stops and Timer9 takes over for the return after a win, while
        // Timer11, the return after a loss, stays off.
        EXPECT_FALSE(f.running(frmmaintimer::Timer2));
        EXPECT_TRUE(f.running(frmmaintimer::Timer9));
        EXPECT_FALSE(f.running(frmmaintimer::Timer11));
        EXPECT_TRUE(f.exists("mission" + std::to_string(goal.mission + 1) + ".dat"));
        EXPECT_TRUE(f.ui().messages.bilgi->isHidden()); // nothing to report
    }
}

TEST(CheckMission, TheNextMissionStartsFromTheTownJustWon)
{
    gamescreen f;
    frmMain &s = f.open(1, 1717);
    f.cs->month = 1;
    f.cs->food = 1600;
    f.cs->population = 512;
    f.cs->gold = 321;
    qvtest::ui(s).checkmission();
    // Read back as mission 2, the saved town keeps the year 1717 and the month, population, food
    // and gold set above.
    auto town = std::make_unique<citystate>();
    gamesetup setup;
    const fileoutcome read = readgamestate(f.path("mission2.dat"), *town, setup, 2);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(setup.gamemode, 2);
    EXPECT_EQ(setup.year, 1717);
    EXPECT_EQ(town->month, 1);
    EXPECT_EQ(town->population, 512);
    EXPECT_EQ(town->food, 1600);
    EXPECT_EQ(town->gold, 321);
}

TEST(CheckMission, AReplayStillReplacesTheNextMissionsTown)
{
    // Progress 6 is past mission 2, so the win is a replay, yet mission3.dat is still rewritten
    // over "an older town" and reads back as a game.
    gamescreen f(freshfolder("6,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    f.put("mission3.dat", "an older town");
    frmMain &s = f.open(2, 1719);
    meetgoal(*f.cs, deadlinegoals[1]); // mission 2
    qvtest::ui(s).checkmission();
    EXPECT_EQ(f.gs.missionreplayed, 1);
    auto town = std::make_unique<citystate>();
    gamesetup setup;
    EXPECT_TRUE(readgamestate(f.path("mission3.dat"), *town, setup, 3).ok);
}

TEST(CheckMission, ANextTownThatCannotBeWrittenLeavesTheProgressAndIsReadBesideTheResult)
{
    gamescreen f(freshfolder("4,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    // A non-empty folder named mission5.dat, which the write cannot replace.
    QDir(f.dir->path()).mkpath(QStringLiteral("mission5.dat/inside")); // in the way of the rename
    frmMain &s = f.open(4, 1721);
    const screenui u = f.ui();
    f.cs->population = 1000;
    qvtest::ui(s).checkmission();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    // Mission 5 is not opened without the town it starts from.
    EXPECT_EQ(f.text("config.dat"), "4,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    EXPECT_TRUE(u.messages.bilgilabel->text().contains(QStringLiteral("mission5.dat")));
    EXPECT_TRUE(u.messages.bilgilabel->text().contains(QStringLiteral("progress was not saved")));
    // Both the result and the problem can be read.
    EXPECT_FALSE(u.result.mscompfrm->isHidden());
    // The message box must not cover the result frame and must lie inside the screen.
    EXPECT_FALSE(u.messages.bilgi->geometry().intersects(u.result.mscompfrm->geometry()));
    EXPECT_TRUE(s.rect().contains(u.messages.bilgi->geometry()));
    // While the box is open Timer9 does not return; once Command21 closes it, the next tick opens
    // the menu and sets missiondone.
    qvtest::ui(s).Timer9_Timer();
    EXPECT_EQ(f.menuopened, 0);
    u.messages.Command21->click();
    qvtest::ui(s).Timer9_Timer();
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_EQ(f.gs.missiondone, 1);
}

TEST(CheckMission, MissionOneFailsOnePersonShortAndTheClockKeepsRunning)
{
    gamescreen f;
    frmMain &s = f.open(1, 1717);
    const screenui u = f.ui();
    f.cs->food = 1500;
    // One short of 500 people, with the food that wins in the case below.
    f.cs->population = 499;
    u.top.pop1->setText(QStringLiteral("Population:1"));
    qvtest::ui(s).checkmission();
    EXPECT_TRUE(f.resultshown());
    EXPECT_EQ(f.result(), "MISSION FAILED");
    EXPECT_EQ(u.result.mscompfrm->geometry(), QRect(200, 200, 257, 121));
    // After a loss Timer11 runs for the return and the clock keeps going.
    EXPECT_TRUE(f.running(frmmaintimer::Timer11));
    EXPECT_FALSE(f.running(frmmaintimer::Timer9));
    EXPECT_TRUE(f.running(frmmaintimer::Timer2));
    EXPECT_EQ(f.gs.gamemode, 1);
    EXPECT_EQ(f.text("config.dat"), "1,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(u.top.pop1->text(), "Population:1"); // a failure leaves the top bar to the clock
}

TEST(CheckMission, AWinShowsTheResultFrameAndThePopulation)
{
    gamescreen f;
    frmMain &s = f.open(1, 1717);
    const screenui u = f.ui();
    f.cs->food = 1500;
    f.cs->population = 500;
    qvtest::ui(s).checkmission();
    EXPECT_EQ(u.result.mscompfrm->geometry(), QRect(200, 200, 257, 121));
    // Command4 fills the whole result frame.
    EXPECT_EQ(u.result.Command4->geometry(), QRect(0, 0, 257, 121));
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    EXPECT_EQ(u.top.pop1->text(), "Population:500");
    EXPECT_EQ(f.gs.gamemode, 2);
}

TEST(CheckMission, MonthEndsOutsideTheDeadlineYearAndOtherModesDoNothing)
{
    struct row {
        double mode, year;
    } rows[] = {{2, 1718}, {1, 1715}, {1, 1716}, {9, 1729}, {10, 1730}, {16, 1717}, {22, 1717}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.year);
        gamescreen f;
        frmMain &s = f.open(r.mode, r.year);
        qvtest::ui(s).checkmission();
        EXPECT_FALSE(f.resultshown());
        EXPECT_EQ(f.gs.gamemode, r.mode);
        EXPECT_FALSE(f.running(frmmaintimer::Timer9) || f.running(frmmaintimer::Timer11));
        EXPECT_TRUE(f.running(frmmaintimer::Timer2));
    }
}

TEST(CheckMission, TheFinishedCampaignIsRecordedWithoutACampaignFile)
{
    gamescreen f(freshfolder("10,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    frmMain &s = f.open(11, 1733); // the clock has just moved mission 10 on
    f.cs->population = 1250;
    qvtest::ui(s).checkmission();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    EXPECT_EQ(f.gs.gamemode, 11);
    EXPECT_EQ(f.text("config.dat"), "11,0,0,0,0,0,0,0,0,0,0,0\r\n");
    // Progress becomes 11, but no mission11.dat is written for a mission past the campaign.
    EXPECT_FALSE(f.exists("mission11.dat"));
    EXPECT_FALSE(f.running(frmmaintimer::Timer2));
    EXPECT_TRUE(f.running(frmmaintimer::Timer9));
}

TEST(CheckMission, AnAccessViewAtTheDeadlineDoesNotTurnTentsIntoApartments)
{
    gamescreen f(freshfolder("7,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    frmMain &s = f.open(7, 1727);
    meetgoal(*f.cs, deadlinegoals[6]); // mission 7
    puttents(*f.cs, 5, 5);
    f.cs->viewmode = 2;
    f.cs->tilepic(5, 5) = 16; // the access view's overlay
    qvtest::ui(s).checkmission();
    // The goals are met, yet the result is a failure with lowhousing set, so the tents count as
    // tents even while the overlay picture is shown.
    EXPECT_EQ(f.result(), "MISSION FAILED");
    EXPECT_EQ(f.cs->lowhousing, 1);
    EXPECT_EQ(f.text("config.dat"), "7,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST(CheckMission, AShownResultIsNotDecidedAgain)
{
    gamescreen f;
    frmMain &s = f.open(1, 1717);
    qvtest::ui(s).checkmission(); // lost: nobody lives here
    f.cs->food = 1500;
    f.cs->population = 500;
    // The goal is now met, but the second call leaves the failure: the shown result is not decided
    // again, Timer9 stays off and the progress file is untouched.
    qvtest::ui(s).checkmission(); // a later month end of the same year
    EXPECT_EQ(f.result(), "MISSION FAILED");
    EXPECT_EQ(f.gs.gamemode, 1);
    EXPECT_FALSE(f.running(frmmaintimer::Timer9));
    EXPECT_EQ(f.text("config.dat"), "1,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST(CheckMission, AReplayedWinIsRememberedAndLeavesTheProgressAlone)
{
    gamescreen f(freshfolder("6,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    frmMain &s = f.open(2, 1719);
    meetgoal(*f.cs, deadlinegoals[1]); // mission 2
    qvtest::ui(s).checkmission();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    // The replay is recorded in missionreplayed and gamemode moves to 3, but the progress stays at
    // 6.
    EXPECT_EQ(f.gs.missionreplayed, 1);
    EXPECT_EQ(f.gs.gamemode, 3);
    EXPECT_EQ(f.text("config.dat"), "6,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

// --- The puzzle goal test -----------------------------------------------------------

TEST(PuzzleTest, OutsideAPuzzleTheBannerGoesAndTheTestStops)
{
    gamescreen f;
    // The GOALS box calls mode 15 open play; here the tick hides the banner and stops its own
    // timer.
    frmMain &s = f.open(15);
    const screenui u = f.ui();
    u.puzzle.Frame21->show();
    u.timers[frmmaintimer::Timer14].start();
    qvtest::ui(s).Timer14_Timer();
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
    EXPECT_FALSE(f.running(frmmaintimer::Timer14));
}

TEST(PuzzleTest, TheResidenceBannerCountsTentsInTheNormalViewWhileNoRemovalIsPending)
{
    gamescreen f;
    frmMain &s = f.open(21);
    const screenui u = f.ui();
    // Five residences of four tent cells each, at x 2 to 10 on row 2.
    for (int i = 0; i < 5; ++i) puttents(*f.cs, 2 + 2 * i, 2);
    u.puzzle.Frame21->move(0, 0);
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(u.puzzle.Frame21->geometry(), QRect(100, 560, 409, 25));
    EXPECT_FALSE(u.puzzle.Frame21->isHidden());
    EXPECT_EQ(u.puzzle.label18->text(), "Goal: Place 22 residences on the map (current:5)");
    // tally counts the 20 cells, while the banner shows 5, one per residence.
    EXPECT_EQ(f.cs->tally, 20);

    // While cut-off buildings wait for removal the banner keeps its text.
    puttents(*f.cs, 20, 20);
    // A running Timer8 stands for a pending removal, so the sixth residence is not counted yet.
    u.timers[frmmaintimer::Timer8].start();
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(u.puzzle.label18->text(), "Goal: Place 22 residences on the map (current:5)");

    // An access view leaves the banner where and as it is.
    u.timers[frmmaintimer::Timer8].stop();
    u.puzzle.Frame21->hide();
    // In viewmode 1 the hidden banner is neither moved nor shown, and no result is decided.
    f.cs->viewmode = 1;
    qvtest::ui(s).Timer14_Timer();
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
    EXPECT_FALSE(f.resultshown());
}

TEST(PuzzleTest, TheLastResidenceWinsOnlyOnceTheRemovalHasEnded)
{
    gamescreen f;
    frmMain &s = f.open(21);
    const screenui u = f.ui();
    // 22 residences, eleven per row at x 1 to 21 on rows 1 and 3, which is enough for the goal.
    for (int i = 0; i < 22; ++i) puttents(*f.cs, 1 + 2 * (i % 11), 1 + 2 * (i / 11));
    u.timers[frmmaintimer::Timer8].start();
    qvtest::ui(s).Timer14_Timer();
    EXPECT_FALSE(f.resultshown());
    u.timers[frmmaintimer::Timer8].stop();
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    // Puzzle mode 21 is recorded in the fourth field of the progress line.
    EXPECT_EQ(f.text("config.dat"), "1,0,0,1,0,0,0,0,0,0,0,0\r\n");
}

TEST(PuzzleTest, AGoldPuzzleIsDecidedAtTheFirstTickOf1716AndStaysDecided)
{
    gamescreen f(freshfolder("4,8,1,0,0,0,0,0,0,0,0,0\r\n"));
    frmMain &s = f.open(22, 1715);
    // puzzlesolved(1) is preset to match the 1 already in the third field, so the write shows
    // which field changes.
    for (int k = 1; k <= 10; ++k) f.gs.puzzlesolved(k) = k == 1 ? 1 : 0;
    f.cs->gold = 1700;
    qvtest::ui(s).Timer14_Timer();
    EXPECT_FALSE(f.resultshown());

    f.gs.year = 1716;
    f.cs->gold = 1600;
    f.cs->population = 42;
    // At the first tick of 1716, gold 1600 wins, where 1700 in 1715 decided nothing.
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    EXPECT_EQ(f.gs.puzzlesolved(3), 1);
    EXPECT_EQ(f.gs.puzzleover, 1);
    EXPECT_EQ(f.ui().top.pop1->text(), "Population:42");
    // Mode 22 sets puzzlesolved(3), which is written in the fifth field; the other fields stay as
    // they were read.
    EXPECT_EQ(f.text("config.dat"), "4,8,1,0,1,0,0,0,0,0,0,0\r\n");
    EXPECT_TRUE(f.running(frmmaintimer::Timer15));
    // Timer15 starts the return, while Timer14 and the clock keep running.
    EXPECT_TRUE(f.running(frmmaintimer::Timer14));
    EXPECT_TRUE(f.running(frmmaintimer::Timer2));

    // Maintenance takes the treasury below the goal before the return: the win stands.
    f.cs->gold = 1590;
    // With puzzleover at 1, the lower gold does not change the result.
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
}

TEST(PuzzleTest, AGoldPuzzleShortByAFractionFailsAndRecordsNothing)
{
    gamescreen f(freshfolder("2,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    frmMain &s = f.open(29, 1716);
    // 1999.5 fails, so a fraction below the goal is not rounded up to it.
    f.cs->gold = 1999.5;
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(f.result(), "MISSION FAILED");
    EXPECT_EQ(f.gs.puzzleover, 1);
    // A failure marks the puzzle over but not solved, and the progress file keeps its bytes.
    EXPECT_FALSE(f.gs.puzzlesolved(10) == 1);
    EXPECT_EQ(f.text("config.dat"), "2,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_TRUE(f.running(frmmaintimer::Timer15));
}

// --- Returns to the menu --------------------------------------------------------------

TEST(ResultReturns, EachTimerClosesTheMusicOpensTheMenuAndClosesTheScreen)
{
    struct row {
        frmmaintimer timer;
        // The screenui handler for that timer, called through a member pointer.
        void (screenui::*tick)();
        // Only the return after a win marks the mission as done.
        bool setsmissiondone;
    } rows[] = {
        {frmmaintimer::Timer9, &screenui::Timer9_Timer, true},
        {frmmaintimer::Timer11, &screenui::Timer11_Timer, false},
        {frmmaintimer::Timer15, &screenui::Timer15_Timer, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(timername(r.timer));
        gamescreen f;
        frmMain &s = f.open(3, 1720);
        const screenui u = f.ui();
        f.cs->population = 77;
        u.timers[r.timer].start();
        // Cleared so that sent sees only the commands of this return.
        f.fake.music.commands.clear();
        (f.ui().*r.tick)();
        EXPECT_TRUE(sent(f, "close canyon"));
        EXPECT_EQ(f.menuopened, 1);
        EXPECT_EQ(f.closedonmenu, 0); // the menu opens before the screen goes
        EXPECT_TRUE(s.closed());
        EXPECT_TRUE(s.isHidden());
        EXPECT_FALSE(f.running(r.timer));
        EXPECT_EQ(f.gs.missiondone == 1, r.setsmissiondone);
        // Timer11 follows a loss, which leaves the top bar to the clock, so only the other two
        // returns are expected to write the population.
        if (r.tick != &screenui::Timer11_Timer) {
            EXPECT_EQ(u.top.pop1->text(), "Population:77");
        }
    }
}

TEST(ResultReturns, AFileProblemIsShownAndTheReturnWaitsUntilItIsRead)
{
    gamescreen f(freshfolder(""));
    // A folder in place of config.dat makes reading the progress fail.
    QDir(f.dir->path()).mkdir(QStringLiteral("config.dat")); // a folder where the file should be
    frmMain &s = f.open(20);
    const screenui u = f.ui();
    f.cs->population = 60;
    // Mode 20 with 60 people wins, and the file problem is reported in the message box beside the
    // result frame.
    qvtest::ui(s).Timer14_Timer();
    EXPECT_EQ(f.result(), "MISSION COMPLETED");
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    EXPECT_TRUE(u.messages.bilgilabel->text().contains(QStringLiteral("config.dat cannot be read")));
    EXPECT_FALSE(u.messages.bilgi->geometry().intersects(u.result.mscompfrm->geometry()));

    // Timer15 keeps running but does not return while the box is open.
    qvtest::ui(s).Timer15_Timer();
    EXPECT_EQ(f.menuopened, 0);
    EXPECT_TRUE(f.running(frmmaintimer::Timer15));
    u.messages.Command21->click();
    qvtest::ui(s).Timer15_Timer();
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_TRUE(s.closed());
}

// --- The GOALS box ------------------------------------------------------------------------

TEST(GoalsBox, ShowsTheGoalOfTheModeWithTheClickSoundOnlyWhileSoundIsOn)
{
    gamescreen f;
    frmMain &s = f.open(10);
    const screenui u = f.ui();
    EXPECT_EQ(u.side.Label3->geometry(), QRect(8, 6, 129, 21));
    EXPECT_EQ(u.side.Label3->text(), "GOALS");
    u.messages.bilgi->move(0, 0);
    f.fake.sound.calls.clear();
    qvtest::ui(s).Label3_Click();
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    // The box is moved back to (200, 200) from wherever it was.
    EXPECT_EQ(u.messages.bilgi->pos(), QPoint(200, 200));
    EXPECT_EQ(u.messages.bilgilabel->text(), " Mission 10 : 1250 people");
    // The click plays sound1.wav once.
    EXPECT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});

    u.messages.Command21->click();
    f.gs.soundon = 0;
    f.gs.gamemode = 16; // no text of its own: the box shows what it had
    qvtest::ui(s).Label3_Click();
    EXPECT_FALSE(u.messages.bilgi->isHidden());
    EXPECT_EQ(u.messages.bilgilabel->text(), " Mission 10 : 1250 people");
    // With soundon at 0, no further sound is played.
    EXPECT_EQ(f.fake.sound.played().size(), 1u);
}

TEST(GoalsBox, TheLabelOpensTheBoxWhenClicked)
{
    gamescreen f;
    f.open(15);
    const screenui u = f.ui();
    // The label's own click opens the same box; mode 15's text says that open play has no goals.
    u.side.Label3->onclick();
    EXPECT_EQ(u.messages.bilgilabel->text(), " Open play : There are no goals in open play mode");
}
