// The in-game flow on its own, through a recording port instead of the game
// screen: the screen's opening, the campaign continuation, a load's pause
// and its way back, the read that rebuilds the screen, the mission's and the
// puzzle's tests, the returns after a result, the demonstration's exit and
// saving. What only the screen shows is tested on the screen.
#include "flow/ingame.h"

#include "rules/gamestatefile.h"
#include "tests/files.h"
#include "tests/flow/recordingscreen.h"
#include "tests/launch.h"
#include "testsupport/campaigngoals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv;
using qvtest::recordingscreen;

namespace {

using timers = std::set<playtimer>;
using panels = std::set<playpanel>;

const panels allplay{playpanel::topbar, playpanel::sidepanel, playpanel::infobox, playpanel::preferencesbox};

// The flow's steps over a fresh town, a game folder of their own and the
// recording port, launched as the menu's open play launches a game.
struct flow {
    QTemporaryDir dir;
    programfolder folder{dir.path().toStdString()};
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
    seededrandom rnd{7};
    recordingscreen screen;
    loadpause paused;

    explicit flow(const std::string &progress = "1,0,0,0,0,0,0,0,0,0,0,0\r\n")
    {
        qvtest::openplaylaunch(gs);
        if (!progress.empty()) put("config.dat", progress);
    }

    std::string path(const std::string &name) const { return folder.file(name); }
    void put(const std::string &name, const std::string &text) const { qvtest::writefile(path(name), text); }
    std::string text(const std::string &name) const { return qvtest::readfile(path(name)); }
    bool exists(const std::string &name) const { return std::filesystem::exists(path(name)); }

    // A saved game of `mode` in the folder: a new game of open play opened
    // on a screen of its own, with the food, gold and year given.
    void savedgame(const std::string &name, double mode, double food, double gold, double year, double spriteson = 1)
    {
        flow other("");
        openscreen(*other.cs, other.gs, other.rnd, other.folder, other.screen);
        other.gs.gamemode = mode;
        other.gs.year = year;
        other.cs->food = food;
        other.cs->gold = gold;
        other.cs->month = 12;
        other.cs->speed = speeds::normal;
        other.cs->spriteson = spriteson;
        other.cs->kind(9, 9) = kinds::road;
        const fileoutcome w = writegamestate(path(name), *other.cs, other.gs);
        ASSERT_TRUE(w.ok) << w.message;
    }
};

} // namespace

// --- The screen's opening ---------------------------------------------------------------

TEST(Opening, EachLaunchOpensTheScreenItsOwnWay)
{
    const struct {
        const char *launch;
        double mode, loadonstart;
        const char *music; // "" for silence
        panels shown;
        timers running;
    } cases[] = {
        {"open play", 15, 0, "Auto play", allplay, {playtimer::clock, playtimer::scrolling, playtimer::spawner}},
        {"a puzzle", 21, 0, "Auto play", allplay,
         {playtimer::clock, playtimer::scrolling, playtimer::spawner, playtimer::puzzletest}},
        // Opened for loading: only the LOAD GAME frame over a cleared board,
        // silent and still until a game is read.
        {"load at start", 15, 1, "", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.launch);
        flow f;
        f.gs.gamemode = c.mode;
        f.gs.loadonstart = c.loadonstart;
        f.screen.shown.insert(playpanel::puzzlebanner); // the game before's banner
        f.screen.running_.insert(playtimer::puzzletest);
        openscreen(*f.cs, f.gs, f.rnd, f.folder, f.screen);
        EXPECT_EQ(f.screen.music, c.music);
        EXPECT_EQ(f.screen.shown, c.shown);
        EXPECT_EQ(f.screen.running_, c.running);
        EXPECT_EQ(f.screen.made("loadcentred"), c.loadonstart == 1);
        // The board goes home first; the puzzle test of the game before
        // stops before the new game's set-up; the scenery comes last.
        EXPECT_EQ(f.screen.calls.front(), "homeboard");
        EXPECT_TRUE(f.screen.inorder({"stop puzzletest", "hide puzzlebanner", "resetboardcontrols"}));
        EXPECT_EQ(f.screen.calls.back(), "scenery");
        EXPECT_TRUE(f.screen.boxes.empty());
    }
}

// --- The campaign continuation -------------------------------------------------------------

TEST(CampaignContinuation, AContinuedMissionReadsTheTownBeforeAndOthersReadNothing)
{
    const struct {
        const char *what;
        int mode;
        bool file;     // the town of the mission before is in the folder
        bool read;     // the continuation reads it
        double food;   // the food after, the king's share taken
        const char *problem;
    } cases[] = {
        {"mission 2 with its town", 2, true, true, 500, ""},
        {"mission 2 without it", 2, false, false, 0, " The mission begins on a new map."},
        {"mission 1, on a new map", 1, true, false, 0, ""},
        {"open play", 15, true, false, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f;
        if (c.file) f.savedgame("mission2.dat", 2, 2000, 9000, 1717);
        f.gs.gamemode = c.mode;
        f.gs.campaignstart = 1;
        f.gs.newmap = 0;
        const std::string problem = loadmission(*f.cs, f.gs, f.rnd, f.folder, f.screen);
        EXPECT_TRUE(problem.ends_with(c.problem)) << problem;
        EXPECT_EQ(problem.empty(), *c.problem == '\0');
        EXPECT_EQ(f.screen.made("news Game loaded"), c.read);
        EXPECT_EQ(f.cs->food, c.food);
        // A mission that reads a town, or cannot, is no campaign start any more.
        EXPECT_EQ(f.gs.campaignstart, c.mode == 2 ? 0 : 1);
        EXPECT_EQ(f.gs.newmap, problem.empty() ? 0 : 1);
        if (c.read) {
            EXPECT_EQ(f.cs->month, 1);
            // The top bar shows the mission's own opening, written last.
            EXPECT_EQ(f.screen.calls.back(), "topbar Gold:9000 Date: 1 / 1717");
        }
    }
}

// --- A load's pause and its way back ----------------------------------------------------

TEST(LoadPause, NoChoiceAsksForOneAndPausesNothing)
{
    flow f;
    const timers before = f.screen.running_;
    startload(*f.cs, f.gs, "", f.screen, f.paused);
    EXPECT_EQ(f.screen.calls, (std::vector<std::string>{"box Error loading saved game: Please select a game for loading"}));
    EXPECT_EQ(f.screen.running_, before);
    EXPECT_EQ(f.screen.shown, allplay);
}

// Whatever ran and showed when Load was clicked pauses while the file is
// read, and comes back as it was when the file is refused.
TEST(LoadPause, ARefusedFileBringsBackWhatTheClickFound)
{
    const struct {
        const char *what;
        timers running;
        panels shown;
        double loadonstart;
        double quakephase;
    } cases[] = {
        {"open play", {playtimer::clock, playtimer::scrolling, playtimer::spawner, playtimer::walkers}, allplay, 0, 0},
        {"a puzzle with its banner",
         {playtimer::clock, playtimer::scrolling, playtimer::puzzletest},
         {playpanel::puzzlebanner, playpanel::topbar, playpanel::sidepanel, playpanel::preferencesbox},
         0, 0},
        {"a quake shaking left", {playtimer::clock, playtimer::quake}, allplay, 0, 1},
        {"a quake at rest", {playtimer::quake}, {playpanel::sidepanel}, 0, 0},
        {"the screen opened for loading", {}, {}, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f;
        f.gs.loadonstart = c.loadonstart;
        f.cs->quakephase = c.quakephase;
        f.cs->scrollx = 5;
        f.screen.running_ = c.running;
        f.screen.shown = c.shown;

        startload(*f.cs, f.gs, "missing.sav", f.screen, f.paused);
        // Paused: nothing of play runs or shows but the clock; the read waits
        // its tick behind the notice, over a board at home.
        timers paused{playtimer::loadread};
        if (c.running.count(playtimer::clock)) paused.insert(playtimer::clock);
        if (c.running.count(playtimer::spawner)) paused.insert(playtimer::spawner);
        EXPECT_EQ(f.screen.running_, paused);
        EXPECT_TRUE(f.screen.shown.empty());
        EXPECT_TRUE(f.screen.inorder({"clearboard", "start loadread", "hideload", "loadnotice", "hideoutline"}));
        EXPECT_TRUE(f.screen.made("homeboard"));
        EXPECT_EQ(f.cs->scrollx, 0);
        EXPECT_EQ(f.screen.music, c.loadonstart == 1 ? "Auto play" : "");

        f.screen.calls.clear();
        loadtick(*f.cs, f.gs, f.rnd, f.folder, "missing.sav", f.screen, f.paused);
        EXPECT_EQ(f.screen.running_, c.running);
        EXPECT_EQ(f.screen.shown, c.shown);
        ASSERT_EQ(f.screen.boxes.size(), 1u);
        EXPECT_EQ(f.screen.boxes[0].second, "Error loading saved game");
        // The board comes back under the game, or the music stops where no
        // game plays; the frame offers another choice after the box.
        EXPECT_EQ(f.screen.made("repaintgame"), c.loadonstart != 1);
        EXPECT_EQ(f.screen.music, c.loadonstart == 1 ? "Off" : "");
        EXPECT_EQ(f.screen.made("shiftboard -32"), c.quakephase == 1 && c.running.count(playtimer::quake) != 0);
        EXPECT_EQ(f.screen.calls.back(), c.loadonstart == 1 ? "loadcentred" : "loadforplay");
        EXPECT_TRUE(f.screen.inorder({"hideloadnotice", "box Error loading saved game: " + f.screen.boxes[0].first,
                                      f.screen.calls.back()}));
    }
}

TEST(LoadPause, AScreenClosedWhileTheBoxIsUpOffersNoFrameAgain)
{
    flow f;
    f.screen.closesinbox = true;
    startload(*f.cs, f.gs, "missing.sav", f.screen, f.paused);
    loadtick(*f.cs, f.gs, f.rnd, f.folder, "missing.sav", f.screen, f.paused);
    ASSERT_EQ(f.screen.boxes.size(), 1u);
    EXPECT_EQ(f.screen.calls.back(), "box Error loading saved game: " + f.screen.boxes[0].first);
}

TEST(LoadRead, AFileReadRebuildsTheScreenInInfoModeAndResumesPlay)
{
    const struct {
        const char *what;
        double mode, spriteson, loadonstart;
        timers running;
    } cases[] = {
        {"open play with walkers", 15, 1, 0,
         {playtimer::clock, playtimer::scrolling, playtimer::spawner, playtimer::walkers}},
        {"without walkers", 15, 0, 0, {playtimer::clock, playtimer::scrolling}},
        {"a puzzle, on a screen opened for loading", 21, 1, 1,
         {playtimer::clock, playtimer::scrolling, playtimer::spawner, playtimer::walkers, playtimer::puzzletest}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f;
        f.savedgame("town.sav", c.mode, 100, 1234, 1716, c.spriteson);
        f.gs.loadonstart = c.loadonstart;
        f.screen.running_ = {playtimer::clock, playtimer::spawner, playtimer::quake};
        startload(*f.cs, f.gs, "town.sav", f.screen, f.paused);
        loadtick(*f.cs, f.gs, f.rnd, f.folder, "town.sav", f.screen, f.paused);
        ASSERT_TRUE(f.screen.boxes.empty()) << f.screen.boxes[0].first;
        EXPECT_EQ(f.gs.loadonstart, 0);
        EXPECT_EQ(f.gs.gamemode, c.mode);
        EXPECT_EQ(f.cs->gold, 1234);
        // A saved game holds no quake: the one of the game before ends.
        EXPECT_EQ(f.screen.running_, c.running);
        EXPECT_EQ(f.screen.shown, allplay);
        EXPECT_TRUE(f.screen.inorder({"stop loadread", "hideoutline", "stop walkers", "DrawTiles", "showview",
                                      "topbar Gold:1234 Date: 12 / 1716", "show infobox", "news Game loaded",
                                      "start scrolling", "show sidepanel", "show preferencesbox", "hideloadnotice",
                                      "show topbar", "infomode", "caption Normal", "start clock"}));
        EXPECT_FALSE(f.screen.made("repaintgame"));
    }
}

TEST(CancelLoad, AScreenOpenedForLoadingGoesBackToTheMenuAndPlayToTheGameMenu)
{
    for (double loadonstart : {0, 1}) {
        SCOPED_TRACE(loadonstart);
        flow f;
        f.gs.loadonstart = loadonstart;
        cancelload(f.gs, f.screen);
        EXPECT_EQ(f.screen.calls, (std::vector<std::string>{
                                      "hideload", loadonstart == 1 ? "start cancelreturn" : "gamemenu"}));
    }
    flow f;
    f.screen.running_.insert(playtimer::cancelreturn);
    cancelledloadreturn(f.screen);
    EXPECT_EQ(f.screen.calls, (std::vector<std::string>{"stop cancelreturn", "clearboard", "return"}));
}

// --- The mission's and the puzzle's tests ----------------------------------------------------

TEST(MissionTest, AtTheDeadlineTheResultShowsBeforeItsReturn)
{
    const qvtest::expectedgoal &first = qvtest::deadlinegoals[0];
    const struct {
        const char *what;
        double mode, year, population;
        bool shownbefore;
        const char *result; // "" for none
        timers running;
        double modeafter;
    } cases[] = {
        {"won", 1, 1717, 500, false, "MISSION COMPLETED", {playtimer::scrolling, playtimer::spawner, playtimer::wonreturn}, 2},
        {"one person short", 1, 1717, 499, false, "MISSION FAILED",
         {playtimer::clock, playtimer::scrolling, playtimer::spawner, playtimer::lostreturn}, 1},
        {"before the deadline year", 1, 1716, 500, false, "", {playtimer::clock, playtimer::scrolling, playtimer::spawner}, 1},
        {"open play", 15, 1717, 500, false, "", {playtimer::clock, playtimer::scrolling, playtimer::spawner}, 15},
        {"a result already shown", 1, 1717, 500, true, "MISSION FAILED",
         {playtimer::clock, playtimer::scrolling, playtimer::spawner}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f;
        qvtest::meetgoal(*f.cs, first);
        f.cs->population = c.population;
        f.gs.gamemode = c.mode;
        f.gs.year = c.year;
        if (c.shownbefore) f.screen.result = "MISSION FAILED";
        checkmission(*f.cs, f.gs, f.folder, f.screen);
        EXPECT_EQ(f.screen.result, c.result);
        EXPECT_EQ(f.screen.running_, c.running);
        EXPECT_EQ(f.gs.gamemode, c.modeafter);
        const bool won = c.modeafter == 2;
        // Won, the next mission's town and the progress that opens it are
        // written with the clock stopped, before the result shows.
        EXPECT_EQ(f.exists("mission2.dat"), won);
        EXPECT_EQ(f.text("config.dat"), won ? "2,0,0,0,0,0,0,0,0,0,0,0\r\n" : "1,0,0,0,0,0,0,0,0,0,0,0\r\n");
        if (won) {
            EXPECT_TRUE(f.screen.inorder({"stop clock", "population", "result MISSION COMPLETED", "start wonreturn", "notice "}));
        }
    }
}

TEST(PuzzleTest, TheBannerTheCountAndTheResultOfEachTick)
{
    const struct {
        const char *what;
        double mode, year, gold;
        int tents;
        bool removalpending;
        double viewmode;
        std::vector<std::string> calls;
        const char *progress; // config.dat after the tick
    } cases[] = {
        {"outside a puzzle", 15, 1715, 0, 0, false, 0, {"hide puzzlebanner", "stop puzzletest"}, "4,8,1,0,0,0,0,0,0,0,0,0\r\n"},
        {"residences counted", 21, 1715, 0, 5, false, 0,
         {"puzzlebanner", "puzzletext Goal: Place 22 residences on the map (current:5)"}, "4,8,1,0,0,0,0,0,0,0,0,0\r\n"},
        // The banner keeps its text while cut-off buildings wait for removal,
        // and stays where it is in an access view.
        {"a removal pending", 21, 1715, 0, 5, true, 0, {"puzzlebanner"}, "4,8,1,0,0,0,0,0,0,0,0,0\r\n"},
        {"an access view", 21, 1715, 0, 5, false, 1,
         {"puzzletext Goal: Place 22 residences on the map (current:5)"}, "4,8,1,0,0,0,0,0,0,0,0,0\r\n"},
        {"a gold puzzle won", 22, 1716, 1600, 0, false, 0,
         {"puzzlebanner", "result MISSION COMPLETED", "population", "start puzzlereturn", "notice "},
         "4,8,1,0,1,0,0,0,0,0,0,0\r\n"},
        {"a gold puzzle failed", 29, 1716, 1999.5, 0, false, 0,
         {"puzzlebanner", "result MISSION FAILED", "population", "start puzzlereturn", "notice "},
         "4,8,1,0,0,0,0,0,0,0,0,0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f("4,8,1,0,0,0,0,0,0,0,0,0\r\n");
        f.gs.gamemode = c.mode;
        f.gs.year = c.year;
        f.cs->gold = c.gold;
        f.cs->viewmode = c.viewmode;
        for (int k = 1; k <= 10; ++k) f.gs.puzzlesolved(k) = k == 1 ? 1 : 0;
        for (int i = 0; i < c.tents; ++i)
            for (int j = 0; j < 4; ++j) {
                const int x = 2 + 4 * i + j % 2, y = 2 + j / 2;
                f.cs->kind(x, y) = kinds::residence + j;
                f.cs->tilepic(x, y) = 4;
                f.cs->housescore(x, y) = 2;
            }
        if (c.removalpending) f.screen.running_.insert(playtimer::removal);
        puzzletick(*f.cs, f.gs, f.folder, f.screen);
        EXPECT_EQ(f.screen.calls, c.calls);
        EXPECT_EQ(f.text("config.dat"), c.progress);
        EXPECT_EQ(f.gs.puzzleover, f.screen.resultshown() ? 1 : 0);
    }
}

// --- The returns after a result ----------------------------------------------------------------

TEST(ResultReturns, EachReturnStopsItsTimerAndGoesBackUnlessANoticeIsUnread)
{
    using step = void (*)(gamesetup &, qvtest::recordingscreen &);
    const struct {
        const char *what;
        step run;
        playtimer timer;
        bool noticeunread;
        std::vector<std::string> calls;
        double missiondone;
    } cases[] = {
        {"won mission", [](gamesetup &gs, recordingscreen &s) { missionwonreturn(gs, s); }, playtimer::wonreturn, false,
         {"population", "stop wonreturn", "return"}, 1},
        {"won mission, notice unread", [](gamesetup &gs, recordingscreen &s) { missionwonreturn(gs, s); },
         playtimer::wonreturn, true, {}, 0},
        // A failed mission writes nothing, so no notice keeps it waiting.
        {"failed mission", [](gamesetup &, recordingscreen &s) { missionlostreturn(s); }, playtimer::lostreturn, true,
         {"stop lostreturn", "return"}, 0},
        {"puzzle", [](gamesetup &, recordingscreen &s) { puzzlereturn(s); }, playtimer::puzzlereturn, false,
         {"population", "stop puzzlereturn", "return"}, 0},
        {"puzzle, notice unread", [](gamesetup &, recordingscreen &s) { puzzlereturn(s); }, playtimer::puzzlereturn,
         true, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        flow f;
        f.screen.running_.insert(c.timer);
        f.screen.noticeunread = c.noticeunread;
        c.run(f.gs, f.screen);
        EXPECT_EQ(f.screen.calls, c.calls);
        EXPECT_EQ(f.screen.running(c.timer), c.calls.empty());
        EXPECT_EQ(f.gs.missiondone, c.missiondone);
    }
}

TEST(Demonstration, TheExitStopsTheScriptAndGoesBack)
{
    flow f;
    f.screen.running_.insert(playtimer::demonstration);
    leavedemonstration(f.screen);
    EXPECT_EQ(f.screen.calls, (std::vector<std::string>{"stop demonstration", "return"}));
}

// --- Saving ---------------------------------------------------------------------------------

TEST(SaveStep, ATypedNameOrElseTheChosenOneIsWrittenAndARefusalKeepsTheFrame)
{
    const struct {
        const char *typed, *chosen;
        const char *written; // the file written, "" for none
        const char *box;     // the box's text, "" for none
    } cases[] = {
        {"town", "old.sav", "town.sav", ""},
        {"town.sav", "", "town.sav.sav", ""},
        {"", "old.sav", "old.sav", ""},
        {"", "", "", "Choose from the list or enter a new one!"},
        {"   ", "old.sav", "", "A game name cannot be made of blanks only."},
        {"a/b", "old.sav", "", "A game name cannot contain \"/\" or \"\\\"."},
        {"..x", "", "", "A game name cannot contain \"..\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "|" + c.chosen);
        flow f("");
        f.cs->gold = 4321;
        savegame(*f.cs, f.gs, f.folder, c.typed, c.chosen, f.screen);
        std::vector<std::string> files;
        for (const auto &e : std::filesystem::directory_iterator(f.folder.dir())) files.push_back(e.path().filename());
        if (*c.written) {
            EXPECT_EQ(files, std::vector<std::string>{c.written});
            std::string expected;
            gamestatetext(*f.cs, f.gs, expected);
            EXPECT_EQ(f.text(c.written), expected);
            EXPECT_EQ(f.screen.calls, (std::vector<std::string>{"hidesave", "news Game saved"}));
        } else {
            EXPECT_TRUE(files.empty());
            EXPECT_EQ(f.screen.calls, (std::vector<std::string>{std::string("box Save Error: ") + c.box}));
        }
    }
}

TEST(SaveStep, AWriteThatFailsIsReportedAndTheFrameStays)
{
    flow f("");
    const programfolder gone(f.path("no such folder"));
    savegame(*f.cs, f.gs, gone, "town", "", f.screen);
    ASSERT_EQ(f.screen.boxes.size(), 1u);
    EXPECT_EQ(f.screen.boxes[0].second, "Save Error");
    EXPECT_FALSE(f.screen.boxes[0].first.empty());
    EXPECT_FALSE(f.screen.made("hidesave"));
    EXPECT_FALSE(f.screen.made("news Game saved"));
}
