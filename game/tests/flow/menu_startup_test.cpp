// The menu's start-up: defaults, the screen record, the switch to 800 by 600
// with the display's answers, config.dat and the panel that opens; EXIT GAME.
#include "menu_fixture.h"


#include <gtest/gtest.h>

using namespace qv;
using qvtest::menufixture;

TEST(MenuStartUp, FirstStartRecordsTheScreenSwitchesTo800By600AndShowsTheMainPanel)
{
    // Config fields: next mission 4, item 2 is 7, and the 1s in fields 5 and 12 set puzzle flags 3
    // and 10.
    menufixture f("4,7,0,0,1,0,0,0,0,0,0,1\r\n");
    f.fake.display.size = {1024, 768};
    firstmenu &m = f.open();
    // The screen size found at first start-up is recorded, and origsaved marks that a record
    // exists.
    EXPECT_EQ(f.gs.origwidth.get(), 1024);
    EXPECT_EQ(f.gs.origheight, 768.0f);
    EXPECT_EQ(f.gs.origsaved, 1);
    // Exactly one change request is made, for 800 by 600.
    ASSERT_EQ(f.fake.display.requests.size(), 1u);
    EXPECT_EQ(f.fake.display.requests[0], (screensize{800, 600}));
    EXPECT_TRUE(f.displayswitched);
    EXPECT_EQ(f.panelsshown(), std::vector<std::string>{"main"});
    EXPECT_EQ(qvtest::ui(m).mainp.main->pos(), QPoint(283, 143));
    EXPECT_TRUE(qvtest::ui(m).loading.lblloading->isHidden());
    // Timer5 is the only timer running after a normal start-up.
    EXPECT_TRUE(qvtest::ui(m).timers[firstmenutimer::Timer5].enabled());
    {
        using enum firstmenutimer;
        for (firstmenutimer t : {Timer1, Timer2, Timer3, Timer4}) EXPECT_FALSE(qvtest::ui(m).timers[t].enabled()) << timername(t);
    }
    // config.dat: the next mission, item 2 and the puzzle flags.
    EXPECT_EQ(f.gs.gamemode, 4);
    EXPECT_EQ(f.gs.configitem2.get(), 7);
    EXPECT_EQ(f.gs.puzzlesolved(3), 1);
    EXPECT_EQ(f.gs.puzzlesolved(10), 1);
    EXPECT_EQ(f.gs.puzzlesolved(1), 0);
    EXPECT_TRUE(f.alerts.empty());
    EXPECT_EQ(f.ended, 0);
    EXPECT_EQ(m.windowTitle(), "FIRSTMENU");
    EXPECT_EQ(m.geometry(), QRect(0, 0, 800, 600));
}

TEST(MenuStartUp, EveryOpeningWritesTheDefaultsAgainButKeepsTheFirstRecord)
{
    menufixture f;
    f.fake.display.size = {1024, 768};
    f.open();
    // A game changed everything the start-up owns.
    f.gs.soundon = 0;
    // Each value here differs from its default, so the reset has to be visible below.
    f.gs.mapsize = 10;
    f.gs.startmoney = 3;
    f.gs.fertility = 0.8;
    f.gs.loadonstart = 1;
    f.gs.overalldifficulty = 44.2;
    // The display size changes before the second opening to show that the first record is kept.
    f.fake.display.size = {640, 480}; // the screen is found at another size
    firstmenu &m = f.open();
    qvtest::ui(m).mapfactor = 0; // checked below after a fresh start-up
    // Calling Form_Load directly runs the start-up a third time, which gives the three display
    // requests below.
    m.Form_Load();
    EXPECT_EQ(f.gs.origwidth.get(), 1024);
    EXPECT_EQ(f.gs.origheight, 768.0f);
    ASSERT_EQ(f.fake.display.requests.size(), 3u);
    EXPECT_EQ(f.fake.display.requests.back(), (screensize{800, 600}));
    EXPECT_EQ(f.gs.soundon, 1);
    EXPECT_EQ(f.gs.mapsize, 24);
    EXPECT_EQ(f.gs.startmoney, 2);
    EXPECT_EQ(f.gs.fertility, 1);
    EXPECT_EQ(f.gs.loadonstart, 0);
    EXPECT_EQ(f.gs.overalldifficulty, 100);
    EXPECT_EQ(qvtest::ui(m).mapfactor, 1);
    EXPECT_EQ(qvtest::ui(m).mainhover, 0);
}

struct switchcase {
    int result;
    const char *what;
};

class MenuDisplaySwitch : public ::testing::TestWithParam<switchcase> {};

TEST_P(MenuDisplaySwitch, AnyAnswerButSuccessShowsTheMessageAndEndsTheProgram)
{
    // With every puzzle flag set in the file, the unchanged flags below prove the file was never
    // read.
    menufixture f("5,0,1,1,1,1,1,1,1,1,1,1\r\n");
    f.fake.display.results.push_back(GetParam().result);
    firstmenu &m = f.open();
    ASSERT_EQ(f.alerts.size(), 1u);
    EXPECT_EQ(f.alerts[0].first, "Error");
    EXPECT_EQ(f.alerts[0].second, "Quorvale can not change resolution,be sure your system supports 800x600x16 "
                                  "resolution,if it does,change resolution manually before launching Quorvale ");
    EXPECT_EQ(f.ended, 1);
    EXPECT_TRUE(m.closed());
    EXPECT_FALSE(qvtest::ui(m).timers[firstmenutimer::Timer5].enabled());
    // The switch failed, so there is no resolution to restore at exit.
    EXPECT_FALSE(f.displayswitched); // nothing to put back
    // The display still has its original size.
    EXPECT_EQ(f.fake.display.size, (screensize{1024, 768}));
    // config.dat was not read.
    EXPECT_EQ(f.gs.gamemode, modes::openplay);
    EXPECT_EQ(f.gs.puzzlesolved(1), 0);
    EXPECT_TRUE(f.panelsshown().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuDisplaySwitch,
                         ::testing::Values(switchcase{dispchange::restart, "restart"},
                                           switchcase{dispchange::failed, "failed"},
                                           switchcase{dispchange::badmode, "badmode"}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(MenuStartUp, SuccessfulSwitchShowsNoMessage)
{
    menufixture f;
    f.fake.display.results.push_back(dispchange::successful);
    f.open();
    EXPECT_TRUE(f.alerts.empty());
    EXPECT_EQ(f.fake.display.size, (screensize{800, 600}));
}

// `missiondone`, `missionreplayed` and `puzzleover` are the flags set before opening. `title` and
// `goal` are the expected briefing, or null for none. The `after` fields and `selmission` hold the
// values after opening.
struct panelcase {
    const char *name;
    const char *config;
    double missiondone, missionreplayed, puzzleover;
    std::vector<std::string> shown;
    const char *title, *goal;        // briefing, when shown
    double missiondoneafter, puzzleoverafter;
    double selmission;
};

class MenuOpeningPanel : public ::testing::TestWithParam<panelcase> {};

TEST_P(MenuOpeningPanel, FollowsTheHandOverFlags)
{
    const panelcase &c = GetParam();
    menufixture f(c.config);
    f.gs.missiondone = c.missiondone;
    f.gs.missionreplayed = c.missionreplayed;
    f.gs.puzzleover = c.puzzleover;
    firstmenu &m = f.open();
    EXPECT_EQ(f.panelsshown(), c.shown);
    if (c.title) {
        EXPECT_EQ(qvtest::caption(qvtest::ui(m).briefp.Frame1), c.title);
        EXPECT_EQ(qvtest::ui(m).briefp.goalinfo->text(), c.goal);
        // The briefing panel opens at a fixed (159, 91), not centred.
        EXPECT_EQ(qvtest::ui(m).briefp.Framecpgn->pos(), QPoint(159, 91));
    }
    EXPECT_EQ(f.gs.missiondone, c.missiondoneafter);
    EXPECT_EQ(f.gs.puzzleover, c.puzzleoverafter);
    EXPECT_EQ(f.gs.missionreplayed, c.missionreplayed); // never cleared here
    EXPECT_EQ(qvtest::ui(m).selmission, c.selmission);
}

// After a won mission the briefing shows the next mission, selmission is one below the config
// progress, and missiondone goes back to 0. Progress 11 instead shows the closing message with
// selmission 10. A replayed win leaves missiondone at 1 and shows the main panel. After a puzzle
// the puzzle list opens and puzzleover is cleared.
INSTANTIATE_TEST_SUITE_P(
    Flags, MenuOpeningPanel,
    ::testing::Values(
        panelcase{"nothing", "3,0,0,0,0,0,0,0,0,0,0,0\r\n", 0, 0, 0, {"main"}, nullptr, nullptr, 0, 0, 0},
        panelcase{"wonmission3", "4,0,0,0,0,0,0,0,0,0,0,0\r\n", 1, 0, 0, {"Framecpgn"}, "MISSION 4",
                  " 1000 people in one year", 0, 0, 3},
        panelcase{"wonmission1", "2,0,0,0,0,0,0,0,0,0,0,0\r\n", 1, 0, 0, {"Framecpgn"}, "MISSION 2",
                  "  1000 people, 2500 golds and religion rating > 75% in two years", 0, 0, 1},
        panelcase{"wonmission10", "11,0,0,0,0,0,0,0,0,0,0,0\r\n", 1, 0, 0, {"Framecpgn"}, "CONGRATULATIONS",
                  " You completed the campaign", 0, 0, 10},
        panelcase{"wonreplay", "6,0,0,0,0,0,0,0,0,0,0,0\r\n", 1, 1, 0, {"main"}, nullptr, nullptr, 1, 0, 5},
        panelcase{"afterpuzzle", "1,0,0,0,1,0,0,0,0,0,0,0\r\n", 0, 0, 1, {"Frame15"}, nullptr, nullptr, 0, 0,
                  0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MenuStartUp, AfterAPuzzleTheListShowsTheMarksJustRead)
{
    menufixture f("1,0,0,0,1,0,0,0,0,0,0,0\r\n");
    f.gs.puzzleover = 1;
    firstmenu &m = f.open();
    // Field 5 is 1, so only mark index 2 takes the larger 12 by 10 size.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(qvtest::ui(m).puzzp.marks[k]->size(), k == 2 ? QSize(12, 10) : QSize(7, 7)) << k;
}

TEST(MenuStartUp, AfterAWonMissionTheBriefingPlaysTheNextMission)
{
    menufixture f("4,0,0,0,0,0,0,0,0,0,0,0\r\n");
    f.gs.missiondone = 1;
    firstmenu &m = f.open();
    qvtest::ui(m).Command14_Click();
    EXPECT_EQ(f.gs.gamemode, 4);
    // Mission 4 plays on map size 22 with year 1720.
    EXPECT_EQ(f.gs.mapsize, 22);
    EXPECT_EQ(f.gs.year, 1720);
}

TEST(MenuStartUp, TheClosingBriefingHasNothingToPlay)
{
    menufixture f("11,0,0,0,0,0,0,0,0,0,0,0\r\n");
    f.gs.missiondone = 1;
    firstmenu &m = f.open();
    f.fake.sound.calls.clear();
    // The closing briefing's play button makes a click sound but starts no timer and does not
    // change the game mode.
    qvtest::ui(m).Command14_Click();
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"sound1.wav"});
    EXPECT_EQ(f.panelsshown(), std::vector<std::string>{"Framecpgn"});
    EXPECT_FALSE(qvtest::ui(m).timers[firstmenutimer::Timer3].enabled());
    EXPECT_EQ(f.gs.gamemode, 11);
}

// A missing or damaged progress file: a message, the items that read well,
// the others as not won, and the file left as it was.
struct damagedcase {
    // `text` is the whole config.dat content and `mission` is the progress expected after reading
    // it.
    const char *text;
    double mission;
};

class MenuDamagedProgress : public ::testing::TestWithParam<damagedcase> {};

TEST_P(MenuDamagedProgress, ShowsAMessageKeepsWhatReadsWellAndLeavesTheFile)
{
    menufixture f(GetParam().text);
    const QByteArray before = f.config();
    // With a won mission, the briefing title shows which progress value the start-up settled on.
    f.gs.missiondone = 1; // the briefing is chosen from the progress
    firstmenu &m = f.open();
    ASSERT_EQ(f.alerts.size(), 1u);
    EXPECT_EQ(f.alerts[0].first, "Error");
    EXPECT_TRUE(f.alerts[0].second.contains("config.dat"));
    EXPECT_EQ(f.gs.gamemode, GetParam().mission);
    // Puzzle flag 1 stays 0 in every case, including "3,0,7", where field 3 holds 7.
    EXPECT_EQ(f.gs.puzzlesolved(1), 0);
    EXPECT_EQ(qvtest::caption(qvtest::ui(m).briefp.Frame1), QString("MISSION %1").arg(GetParam().mission));
    // A damaged file is reported but never rewritten.
    EXPECT_EQ(f.config(), before);
    EXPECT_EQ(f.ended, 0);
}

// An empty file gives progress 1. A short line, or a bad later field, keeps a valid first value
// such as 4. Progress of 0, 12 or 4.5 falls back to 1.
INSTANTIATE_TEST_SUITE_P(Files, MenuDamagedProgress,
                         ::testing::Values(damagedcase{"", 1}, damagedcase{"4,0,0,0\r\n", 4},
                                           damagedcase{"4,0,0,0,0,0,0,0,0,0,0,x\r\n", 4},
                                           damagedcase{"0,0,0,0,0,0,0,0,0,0,0,0\r\n", 1},
                                           damagedcase{"12,0,0,0,0,0,0,0,0,0,0,0\r\n", 1},
                                           damagedcase{"4.5,0,0,0,0,0,0,0,0,0,0,0\r\n", 1},
                                           damagedcase{"3,0,7,0,0,0,0,0,0,0,0,0\r\n", 3}));

TEST(MenuStartUp, AMissingProgressFileIsReportedAndNotCreated)
{
    menufixture f;
    // Removing the file before opening tests the missing case and shows that start-up does not
    // create it.
    QFile::remove(f.dir.filePath("config.dat"));
    f.open();
    EXPECT_EQ(f.alerts.size(), 1u);
    EXPECT_EQ(f.gs.gamemode, 1);
    EXPECT_FALSE(QFile::exists(f.dir.filePath("config.dat")));
}

struct exitcase {
    int result;
    const char *message; // nullptr: none
};

class MenuExitGame : public ::testing::TestWithParam<exitcase> {};

TEST_P(MenuExitGame, AsksForTheRecordedSizeAndEnds)
{
    menufixture f;
    // The recorded size becomes 1280 by 1024 at first start-up.
    f.fake.display.size = {1280, 1024};
    firstmenu &m = f.open();
    // Halves round to even, so 1023.5 becomes 1024 and the request matches the recorded size.
    f.gs.origheight = 1023.5f; // a recorded height is rounded, halves to even
    f.fake.sound.calls.clear();
    f.fake.display.results.push_back(GetParam().result);
    qvtest::ui(m).mainquit_Click();
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"sound1.wav"});
    EXPECT_EQ(f.fake.display.requests.back(), (screensize{1280, 1024}));
    if (GetParam().message) {
        ASSERT_EQ(f.alerts.size(), 1u);
        EXPECT_EQ(f.alerts[0].first, "Error");
        EXPECT_EQ(f.alerts[0].second, GetParam().message);
    } else {
        EXPECT_TRUE(f.alerts.empty());
    }
    EXPECT_TRUE(m.closed());
    EXPECT_EQ(f.ended, 1);
    EXPECT_FALSE(f.displayswitched); // asked back once, never again
}

// Each non-successful answer gets its own message text, which must match exactly; the failed text
// starts with a space.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuExitGame,
    ::testing::Values(exitcase{dispchange::successful, nullptr},
                      exitcase{dispchange::restart, "Quorvale can not restore your original screen "
                                                    "resolution,please change it manually "},
                      exitcase{dispchange::failed, " Quorvale can not restore your original screen "
                                                   "resolution,please change it manually "}));
