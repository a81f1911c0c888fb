// Saving and loading on the game screen, through its handlers: the SAVE GAME
// and LOAD GAME frames, the load timer, the screen opened for loading, the
// campaign continuation, and the refusals that leave the game as it was.
#include "tests/gamescreen.h"

#include "rules/gamestatefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace qv;

namespace {

using widgets = std::initializer_list<QWidget *>;

// A game screen in a folder of its own without config.dat, so that the
// folder holds only what saving writes.
struct savedgamesscreen : qvtest::gamescreen {
    savedgamesscreen() : gamescreen(qvtest::freshfolder("")) {}

    // Lists plain files, hidden ones included, sorted by name, so a stray file such as one
    // beginning with a point would show up in a comparison.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const QString &n : QDir(dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            names.push_back(n.toStdString());
        return names;
    }
    // The text gamestatetext makes from the live game, for comparing a saved file with the game as
    // it stands.
    std::string state() const
    {
        std::string t;
        gamestatetext(*cs, gs, t);
        return t;
    }
};

// A town worth keeping: a road network, an unlocked church, money and a date.
void maketown(citystate &cs, gamesetup &gs)
{
    // Four roads form a T around (6, 5), and (0, 10) is a lone road on the board's edge; the load
    // test checks the pictures each of them gets.
    for (auto [x, y] : {std::pair{5, 5}, {6, 5}, {7, 5}, {6, 6}, {0, 10}}) cs.kind(x, y) = kinds::road;
    // A market east of the road; the file keeps its kind codes, not its pictures.
    for (auto [x, y, k] : {std::tuple{8, 4, 21}, {9, 4, 22}, {8, 5, 23}, {9, 5, 24}}) {
        // Four cells each get their own kind code, all with bldid 3.
        cs.kind(x, y) = k;
        cs.bldid(x, y) = 3;
    }
    // Slot 1 is the one the load test pairs with the Church button, command1[4].
    cs.unlocked(1) = 1;
    // The fraction checks that gold is shown in full as "Gold:1234.5" after loading.
    cs.gold = 1234.5;
    cs.month = 5;
    gs.year = 1716;
    cs.speed = speeds::fast;
    cs.population = 140;
    cs.spriteson = 1;
}

// Writes the game of a throw-away state into the folder of `f`.
void savedgame(savedgamesscreen &f, const char *name, const std::function<void(citystate &, gamesetup &)> &shape)
{
    // The file is made on a screen of its own, so nothing in f's game changes.
    savedgamesscreen other;
    // gamemode 15 is the mode every saved file has unless the shape changes it; the puzzle test
    // expects 15 after loading open.sav.
    other.gs.gamemode = 15;
    frmMain &s = other.open();
    (void)s;
    // shape runs after open(), so what it sets overrides what opening the screen set up, not the
    // other way round.
    shape(*other.cs, other.gs);
    // The file is written straight into f's folder, without going through the SAVE GAME frame.
    const fileoutcome w = writegamestate(f.path(name), *other.cs, other.gs);
    // ASSERT in a void helper only returns from it; gtest then marks the calling test as failed.
    ASSERT_TRUE(w.ok) << w.message;
}

void choose(QListWidget *list, const char *name)
{
    // Exact match, and exactly one item, so a name that is part of another cannot be picked by
    // mistake.
    const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    list->setCurrentItem(found.front());
}

} // namespace

// --- SAVE GAME --------------------------------------------------------------------------

TEST(SaveGame, TheFrameOpensWithTheSavedGamesOfTheFolder)
{
    savedgamesscreen f;
    // notes.txt must not appear, and the two games must come sorted though b.sav was written
    // first.
    for (const char *n : {"b.sav", "a.sav", "notes.txt"}) f.put(n, "x");
    frmMain &s = f.open();
    const screenui u = f.ui();
    u.menu.open();
    qvtest::ui(s).savegame_Click();
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_FALSE(u.save.framesave->isHidden());
    EXPECT_EQ(u.save.framesave->geometry(), QRect(229, 165, 241, 369));
    ASSERT_EQ(u.save.File2->count(), 2);
    EXPECT_EQ(u.save.File2->item(0)->text(), "a.sav");
    EXPECT_EQ(u.save.File2->item(1)->text(), "b.sav");
    // Opening the frame plays sound1.wav.
    EXPECT_EQ(f.fake.sound.played().back(), "sound1.wav");
    // The extension box shows .SAV and is disabled, so it cannot be edited.
    EXPECT_EQ(u.save.Text7->text(), ".SAV");
    EXPECT_FALSE(u.save.Text7->isEnabled());
}

TEST(SavedGameLists, AListFilledAgainStartsAtItsLeftEdge)
{
    savedgamesscreen f;
    // 251 characters plus ".sav" make a 255-character name, long enough to need the list's
    // horizontal scroll bar.
    const std::string longest(251, 'w'); // 255 characters with the extension
    for (const std::string &name : {longest + ".sav", std::string("a.sav")}) f.put(name, "");
    frmMain &s = f.open();
    const screenui u = f.ui();
    s.show();
    for (QListWidget *list : {u.load.File1, u.save.File2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const auto refresh = [&] { list == u.load.File1 ? u.load.refresh() : u.save.refresh(); };
        // Both frames are opened before the list under test is refreshed again.
        qvtest::ui(s).ldgame_Click();
        qvtest::ui(s).savegame_Click();
        refresh();
        // The items are only laid out once events run, and only then has the scroll bar its
        // maximum.
        QCoreApplication::processEvents(); // the list lays its items out
        QScrollBar *across = list->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0);
        across->setValue(across->maximum()); // the player reads the long name
        // A refresh after the player has scrolled to the right must bring the view back to the
        // left edge.
        refresh();
        QCoreApplication::processEvents();
        EXPECT_EQ(across->value(), 0);
        const QListWidgetItem *shortname = list->findItems(QStringLiteral("a.sav"), Qt::MatchExactly).value(0);
        ASSERT_TRUE(shortname);
        // The short name's top-left corner has to be inside the viewport, so the player can see
        // it.
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(shortname).topLeft()));
    }
}

TEST(SaveGame, ATypedNameGetsTheExtensionAndWinsOverTheList)
{
    savedgamesscreen f;
    f.put("old.sav", "an old game");
    frmMain &s = f.open();
    const screenui u = f.ui();
    maketown(*f.cs, f.gs);
    qvtest::ui(s).savegame_Click();
    choose(u.save.File2, "old.sav");
    u.save.txtsavename->setText(QStringLiteral("town.sav"));
    // The typed name wins over the choice in the list. ".sav" is added even to a name already
    // ending in it, giving town.sav.sav.
    qvtest::ui(s).cmdsave_Click();
    const std::string saved = f.text("town.sav.sav");
    EXPECT_EQ(saved, f.state());
    // The saved text of this town has 11917 line ends.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 11917);
    // Nothing in a game begun by the new-game set-up gives the two reserved
    // members at the head of line 9 a value.
    std::size_t line9 = 0;
    // Each pass steps past one CRLF; after 8 passes line9 points at the first character of the
    // ninth line.
    for (int i = 0; i < 8; ++i) line9 = saved.find("\r\n", line9) + 2;
    EXPECT_EQ(saved.substr(line9, 2), ",,");
    // The game chosen in the list is left untouched, because the typed name won.
    EXPECT_EQ(f.text("old.sav"), "an old game");
    EXPECT_TRUE(u.save.framesave->isHidden());
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_EQ(u.news.haber->text(), "Game saved");
    EXPECT_TRUE(f.running(frmmaintimer::Timer4));
    EXPECT_TRUE(f.boxes.empty());
    // The name stays in the box; with the box emptied the chosen game is replaced.
    qvtest::ui(s).savegame_Click();
    EXPECT_EQ(u.save.txtsavename->text(), "town.sav");
    choose(u.save.File2, "old.sav");
    u.save.txtsavename->clear();
    qvtest::ui(s).cmdsave_Click();
    // With the box empty, the game chosen in the list is overwritten with the current state.
    EXPECT_EQ(f.text("old.sav"), f.state());
    EXPECT_EQ(f.files(), (std::vector<std::string>{"old.sav", "town.sav.sav"}));
}

TEST(SaveGame, NothingChosenOrAnUnsafeNameWritesNothing)
{
    const struct {
        const char *typed;
        const char *message;
    } cases[] = {
        {"", "Choose from the list or enter a new one!"},
        {"../escape", "A game name cannot contain \"/\" or \"\\\"."},
        {"..", "A game name cannot contain \"..\"."},
        {".hidden", "A game name cannot begin with a point."},
        {"   ", "A game name cannot be made of blanks only."},
    };
    for (const auto &c : cases) {
        // A fresh screen and folder for each case, so boxes and files start empty every time.
        savedgamesscreen f;
        frmMain &s = f.open();
        const screenui u = f.ui();
        qvtest::ui(s).savegame_Click();
        u.save.txtsavename->setText(QString::fromLatin1(c.typed));
        qvtest::ui(s).cmdsave_Click();
        // Each refusal shows exactly one box, titled Save Error, and the frame stays open.
        ASSERT_EQ(f.boxes.size(), 1u) << c.typed;
        EXPECT_EQ(f.boxes[0].first, c.message);
        EXPECT_EQ(f.boxes[0].second, "Save Error");
        EXPECT_FALSE(u.save.framesave->isHidden());
        EXPECT_TRUE(f.files().empty()) << c.typed;
        // "../escape" would land in the parent folder as escape.sav, so that folder is checked
        // too.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(f.dir->path()).dir().filePath(QStringLiteral("escape.sav"))));
        EXPECT_NE(u.news.haber->text(), "Game saved");
    }
}

TEST(SaveGame, AFolderThatCannotBeWrittenIsReportedAndTheFrameStays)
{
    savedgamesscreen f;
    frmMain &s = f.open();
    const screenui u = f.ui();
    qvtest::ui(s).savegame_Click();
    // The folder is deleted under the open frame, so the write has nowhere to go.
    ASSERT_TRUE(f.dir->remove());
    u.save.txtsavename->setText(QStringLiteral("town"));
    qvtest::ui(s).cmdsave_Click();
    ASSERT_EQ(f.boxes.size(), 1u);
    // The message names the file with its added extension and ends with the system's error text.
    EXPECT_EQ(f.boxes[0].first, "The game could not be saved as \"town.sav\": No such file or directory.");
    EXPECT_EQ(f.boxes[0].second, "Save Error");
    EXPECT_FALSE(u.save.framesave->isHidden());
    EXPECT_NE(u.news.haber->text(), "Game saved");
}

TEST(SaveGame, CancelGoesBackToTheGameMenu)
{
    savedgamesscreen f;
    frmMain &s = f.open();
    const screenui u = f.ui();
    qvtest::ui(s).savegame_Click();
    qvtest::ui(s).Cancelsave_Click();
    EXPECT_TRUE(u.save.framesave->isHidden());
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
    // Cancel brings the game menu back at (250, 210).
    EXPECT_EQ(u.menu.gamemenu->pos(), QPoint(250, 210));
    EXPECT_TRUE(f.files().empty());
}

// --- LOAD GAME during play -----------------------------------------------------------------

TEST(LoadGame, TheLoadRestoresTheSavedTownInInfoModeWithNoWalkers)
{
    savedgamesscreen f;
    savedgame(f, "town.sav", maketown);
    frmMain &s = f.open();
    const screenui u = f.ui();
    // The game in progress differs from the saved one in every way that shows.
    citystate &cs = *f.cs;
    cs.gold = 1;
    cs.viewmode = 2;
    cs.tool = tools::demolish;
    cs.footprint = 3;
    cs.walkeron(1) = 1;
    cs.walkerx(1) = 6;
    u.timers[frmmaintimer::Timer6].start();

    u.menu.open();
    qvtest::ui(s).ldgame_Click();
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_EQ(u.load.frameload->geometry(), QRect(229, 177, 241, 345));
    // The only file in the folder is the one savedgame wrote.
    ASSERT_EQ(u.load.File1->count(), 1);
    choose(u.load.File1, "town.sav");
    // The click does not read the file yet. It starts Timer3, hides the panels, shows Frametoload
    // and moves the board, and the tick at Timer3_Timer does the read.
    qvtest::ui(s).cmdload_Click();
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_TRUE(f.running(frmmaintimer::Timer3));
    for (QWidget *w : widgets{u.top.Frame14, u.side.Frame6, u.build.tileinfo, u.side.Frame2, u.load.frameload})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(u.load.Frametoload->geometry(), QRect(275, 263, 249, 73));
    EXPECT_FALSE(u.load.Frametoload->isHidden());
    EXPECT_EQ(u.load.Label1->text(), "Loading game..");
    EXPECT_FALSE(f.running(frmmaintimer::Timer5));
    EXPECT_FALSE(f.running(frmmaintimer::Timer6));
    // Timer5 and Timer6 are stopped at the click, but Timer2 goes on until the tick.
    EXPECT_TRUE(f.running(frmmaintimer::Timer2)); // the clock goes on until the read
    EXPECT_EQ(u.picScroll->pos(), QPoint(-592, -228));
    EXPECT_EQ(cs.gold, 1); // nothing read before the tick

    // The Timer3 tick is called directly, so the read happens at a known point.
    qvtest::ui(s).Timer3_Timer();
    EXPECT_EQ(cs.gold, 1234.5);
    EXPECT_EQ(cs.month, 5);
    EXPECT_EQ(f.gs.year, 1716);
    // Tool, view, footprint and walkers are not taken from the game before: tool is info, view 0,
    // footprint 1, and every walker is off.
    EXPECT_EQ(cs.tool, tools::info);
    EXPECT_EQ(cs.viewmode, 0);
    EXPECT_EQ(cs.footprint, 1);
    EXPECT_EQ(cs.walkeron(1), 0);
    EXPECT_EQ(cs.walkerx(1), 0);
    // Every road pieced from its neighbours, every mark cleared by the repaint.
    EXPECT_EQ(cs.tilepic(6, 5).get(), 37);
    EXPECT_EQ(cs.tilepic(5, 5).get(), 2);
    EXPECT_EQ(cs.tilepic(7, 5).get(), 2);
    EXPECT_EQ(cs.tilepic(6, 6).get(), 1);
    EXPECT_EQ(cs.tilepic(0, 10).get(), 1); // a lone road on the board's edge
    // The buildings get their pictures back from the normal view.
    EXPECT_EQ(cs.tilepic(8, 4).get(), 8);
    EXPECT_EQ(cs.tilepic(9, 5).get(), 11);
    for (int x = 0; x <= 30; ++x)
        for (int y = 0; y <= 30; ++y) ASSERT_EQ(cs.redraw(x, y), 0);
    EXPECT_EQ(u.top.para1->text(), "Gold:1234.5");
    EXPECT_EQ(u.top.tarih->text(), "Date: 5 / 1716");
    EXPECT_EQ(u.news.haber->text(), "Game loaded");
    EXPECT_EQ(u.build.Label4->text(), "INFO MODE");
    EXPECT_EQ(u.build.buildprice->text(), "");
    EXPECT_EQ(u.prefs.gamespeed->text(), "Fast");
    EXPECT_EQ(u.build.tileinfo->pos(), QPoint(642, 347));
    // The church unlock from maketown shows command1[4]; the other unlockable buttons stay hidden.
    EXPECT_FALSE(u.build.command1[4]->isHidden()); // church unlocked
    for (int i : {2, 3, 5}) EXPECT_TRUE(u.build.command1[i]->isHidden()) << i;
    for (QWidget *w : widgets{u.top.Frame14, u.side.Frame6, u.build.tileinfo, u.side.Frame2})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(u.load.Frametoload->isHidden());
    {
        using enum frmmaintimer;
        // Timer2, Timer5, Timer6 and Timer7 all run again once the load is done, and Timer3 has
        // stopped itself.
        for (frmmaintimer t : {Timer2, Timer5, Timer6, Timer7}) EXPECT_TRUE(f.running(t)) << timername(t);
    }
    EXPECT_FALSE(f.running(frmmaintimer::Timer3));
    EXPECT_EQ(f.gs.loadonstart, 0);
}

// Each unlock the file holds brings back its own building's button and no
// other, whatever the game before had unlocked.
TEST(LoadGame, EachUnlockShowsItsOwnBuildButtonOnly)
{
    // slot is the index into unlocked, button is the index into command1, and caption is the text
    // that button should carry.
    struct row {
        int slot;
        int button;
        const char *caption;
    };
    for (const row &r : {row{1, 4, "Church"}, row{2, 2, "School"}, row{3, 5, "Doctor"}, row{4, 3, "Tavern"}}) {
        SCOPED_TRACE(r.caption);
        savedgamesscreen f;
        savedgame(f, "town.sav", [&r](citystate &cs, gamesetup &gs) {
            maketown(cs, gs);
            // The church unlock from maketown is cleared, so exactly one slot is set in each file.
            cs.unlocked(1) = 0;
            cs.unlocked(r.slot) = 1;
        });
        frmMain &s = f.open();
        const screenui u = f.ui();
        // All four buttons are shown first, so any that end up hidden were hidden by the load.
        for (int i : {2, 3, 4, 5}) u.build.command1[i]->show();
        qvtest::ui(s).ldgame_Click();
        choose(u.load.File1, "town.sav");
        qvtest::ui(s).cmdload_Click();
        qvtest::ui(s).Timer3_Timer();
        EXPECT_EQ(u.build.command1[r.button]->text(), r.caption);
        for (int i : {2, 3, 4, 5}) EXPECT_EQ(u.build.command1[i]->isHidden(), i != r.button) << i;
    }
}

TEST(LoadGame, WalkersSwitchedOffStayOff)
{
    savedgamesscreen f;
    // Only spriteson is changed here; the rest of the file keeps the values opening the throw-away
    // screen gave it.
    savedgame(f, "quiet.sav", [](citystate &cs, gamesetup &) { cs.spriteson = 0; });
    frmMain &s = f.open();
    qvtest::ui(s).ldgame_Click();
    choose(f.ui().load.File1, "quiet.sav");
    qvtest::ui(s).cmdload_Click();
    qvtest::ui(s).Timer3_Timer();
    // With sprites off in the file, Timer6 and Timer7 stay stopped, while Timer2 runs as usual.
    EXPECT_FALSE(f.running(frmmaintimer::Timer6));
    EXPECT_FALSE(f.running(frmmaintimer::Timer7));
    EXPECT_TRUE(f.running(frmmaintimer::Timer2));
}

TEST(LoadGame, APuzzleGameRestartsItsTestAndAnotherGameEndsIt)
{
    savedgamesscreen f;
    savedgame(f, "puzzle.sav", [](citystate &, gamesetup &gs) {
        // A puzzle game, mode 21 with map size 10; its load restarts Timer14 and sets the goal
        // label.
        gs.gamemode = 21;
        gs.mapsize = 10;
    });
    // The empty shape leaves the mode at savedgame's 15.
    savedgame(f, "open.sav", [](citystate &, gamesetup &) {});
    frmMain &s = f.open();
    const screenui u = f.ui();
    qvtest::ui(s).ldgame_Click();
    choose(u.load.File1, "puzzle.sav");
    qvtest::ui(s).cmdload_Click();
    qvtest::ui(s).Timer3_Timer();
    EXPECT_TRUE(f.running(frmmaintimer::Timer14));
    EXPECT_EQ(u.puzzle.label18->text(), "Goal: Place 22 residences on the map");

    // With the banner up, the load takes it away and the puzzle test with it.
    u.puzzle.Frame21->show();
    qvtest::ui(s).ldgame_Click();
    choose(u.load.File1, "open.sav");
    qvtest::ui(s).cmdload_Click();
    // The click alone hides the banner and stops Timer14, before the file is read.
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
    EXPECT_FALSE(f.running(frmmaintimer::Timer14));
    qvtest::ui(s).Timer3_Timer();
    EXPECT_EQ(f.gs.gamemode, 15);
    // The open-play file leaves Timer14 stopped and the banner hidden after the read.
    EXPECT_FALSE(f.running(frmmaintimer::Timer14));
    EXPECT_TRUE(u.puzzle.Frame21->isHidden());
}

TEST(LoadGame, AFileThatCannotBeReadLeavesTheGameAsItWas)
{
    savedgamesscreen f;
    savedgame(f, "town.sav", maketown);
    const std::string text = f.text("town.sav");
    // A third of a valid file, cut short, as a damaged game.
    f.put("cut.sav", text.substr(0, text.size() / 3));
    f.put("gone.sav", "soon deleted");
    for (const char *name : {"cut.sav", "gone.sav"}) {
        SCOPED_TRACE(name);
        f.boxes.clear();
        // The second case reuses the screen opened by the first, so it also checks a screen that
        // has just had a refused load.
        frmMain &s = f.screen ? *f.screen : f.open();
        const screenui u = f.ui();
        f.cs->gold = 77;
        u.puzzle.Frame21->show();
        u.timers[frmmaintimer::Timer14].start();
        // The state is taken after the changes above, so the check after the refusal compares
        // against the game as the click found it.
        const std::string before = f.state();
        qvtest::ui(s).ldgame_Click();
        choose(u.load.File1, name);
        qvtest::ui(s).cmdload_Click();
        // gone.sav is removed after the click, so it was in the list but cannot be read at the
        // tick.
        if (std::string(name) == "gone.sav") QFile::remove(QString::fromStdString(f.path(name)));
        qvtest::ui(s).Timer3_Timer();
        EXPECT_EQ(f.state(), before);
        ASSERT_EQ(f.boxes.size(), 1u);
        EXPECT_EQ(f.boxes[0].second, "Error loading saved game");
        // rfind with position 0 only matches at the start, so this is a check that the message
        // begins with this text.
        EXPECT_EQ(f.boxes[0].first.rfind("The game \"" + std::string(name) + "\" cannot be loaded: ", 0), 0u)
            << f.boxes[0].first;
        // The screen is back as the click found it, with the list up again.
        for (QWidget *w : widgets{u.top.Frame14, u.side.Frame6, u.build.tileinfo, u.side.Frame2, u.puzzle.Frame21})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_TRUE(u.load.Frametoload->isHidden());
        EXPECT_FALSE(u.load.frameload->isHidden());
        // The load list reopens at its in-play place, (229, 177).
        EXPECT_EQ(u.load.frameload->pos(), QPoint(229, 177));
        {
            using enum frmmaintimer;
            for (frmmaintimer t : {Timer2, Timer5, Timer14}) EXPECT_TRUE(f.running(t)) << timername(t);
        }
        EXPECT_FALSE(f.running(frmmaintimer::Timer3));
        EXPECT_EQ(f.gs.loadonstart, 0);
        EXPECT_NE(u.news.haber->text(), "Game loaded");
    }
}

namespace {

// The earthquake of mission 3, begun by the clock at the month end that makes
// the month 3 and shaken once: the board stands 32 pixels left of its place.
// The pointer rests mid-screen, so the board does not scroll.
QPoint quakeshaking(savedgamesscreen &f)
{
    // The pointer is placed before the screen opens, so the first ticks already find it
    // mid-screen.
    f.fake.pointer.moveto(400, 300);
    f.open();
    const screenui u = f.ui();
    const QPoint home = u.picScroll->pos();
    f.gs.gamemode = 3;
    f.cs->month = 2;
    // With monthtick at monthlength, the next clock tick ends the month and makes it 3, which
    // begins mission 3's quake.
    f.cs->monthtick = f.cs->monthlength;
    f.fake.clock.advance(1000);
    EXPECT_TRUE(f.running(frmmaintimer::Timer12));
    // One 30 ms shake step moves the board 32 pixels to the left.
    f.fake.clock.advance(30);
    EXPECT_EQ(u.picScroll->pos(), home - QPoint(32, 0));
    return home;
}

void loadchosen(savedgamesscreen &f, const char *name)
{
    qvtest::ui(*f.screen).ldgame_Click();
    choose(f.ui().load.File1, name);
    qvtest::ui(*f.screen).cmdload_Click();
    // The clock is advanced rather than Timer3_Timer being called, so every other timer also gets
    // the 500 ms.
    f.fake.clock.advance(500); // the load's tick reads the file
}

} // namespace

// A game loads as it was saved: the quake of the game before neither shakes
// nor brings down the loaded town, and reports nothing.
TEST(LoadGame, ALoadEndsTheQuakeOfTheGameBeforeAndPutsTheBoardInItsPlace)
{
    savedgamesscreen f;
    savedgame(f, "town.sav", maketown);
    const QPoint home = quakeshaking(f);
    const screenui u = f.ui();
    loadchosen(f, "town.sav");
    ASSERT_EQ(f.cs->gold, 1234.5);
    // The load stops Timer12 and clears all three quake counters.
    EXPECT_FALSE(f.running(frmmaintimer::Timer12));
    EXPECT_EQ(f.cs->quaketicks, 0);
    EXPECT_EQ(f.cs->quakephase, 0);
    EXPECT_EQ(f.cs->quakereport, 0);
    EXPECT_EQ(u.picScroll->pos(), home);
    f.fake.clock.advance(3000);
    // 3000 ms later the board still has not moved, so no shake carries on.
    EXPECT_EQ(u.picScroll->pos(), home);
    // All four market cells of the loaded town are still standing.
    for (auto [x, y] : {std::pair{8, 4}, {9, 4}, {8, 5}, {9, 5}}) EXPECT_NE(f.cs->kind(x, y), 0) << x << "," << y;
    EXPECT_FALSE(u.messages.bilgilabel->text().startsWith(QStringLiteral("Disaster!")))
        << u.messages.bilgilabel->text().toStdString();
}

// A refused load leaves the game as it was, its quake included: the quake
// waits with the rest of the play while the file is read, then shakes on
// from where it was and ends with the board in its place.
TEST(LoadGame, ARefusedLoadLetsTheQuakeGoOnAndTheBoardEndInItsPlace)
{
    savedgamesscreen f;
    f.put("bad.sav", "not a saved game\r\n");
    const QPoint home = quakeshaking(f);
    const screenui u = f.ui();
    loadchosen(f, "bad.sav");
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].second, "Error loading saved game");
    EXPECT_TRUE(f.running(frmmaintimer::Timer12));
    // Though loadchosen let 500 ms pass, quaketicks is still 1 and the board still offset, so the
    // quake waited while the file was read.
    EXPECT_EQ(f.cs->quaketicks, 1);
    EXPECT_EQ(u.picScroll->pos(), home - QPoint(32, 0));
    // 59 more 30 ms steps finish the shake: Timer12 stops, quakereport becomes 1, and the board is
    // back home.
    f.fake.clock.advance(59 * 30); // the rest of the shake and the collapse
    EXPECT_FALSE(f.running(frmmaintimer::Timer12));
    EXPECT_EQ(f.cs->quakereport, 1);
    EXPECT_EQ(u.picScroll->pos(), home);
}

TEST(LoadGame, NoChoiceAsksForOneAndCancelGoesBackToTheGameMenu)
{
    savedgamesscreen f;
    frmMain &s = f.open();
    const screenui u = f.ui();
    qvtest::ui(s).ldgame_Click();
    qvtest::ui(s).cmdload_Click();
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0], (std::pair<std::string, std::string>{"Please select a game for loading",
                                                               "Error loading saved game"}));
    // With nothing chosen, Timer3 is not started, the panels stay up and Timer5 keeps running.
    EXPECT_FALSE(f.running(frmmaintimer::Timer3));
    EXPECT_FALSE(u.load.frameload->isHidden());
    EXPECT_FALSE(u.top.Frame14->isHidden());
    EXPECT_TRUE(f.running(frmmaintimer::Timer5));

    qvtest::ui(s).cmdcancel_Click();
    EXPECT_TRUE(u.load.frameload->isHidden());
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
    EXPECT_EQ(u.menu.gamemenu->pos(), QPoint(250, 210));
    // During play, cancel only goes back to the game menu; Timer10, which leads back to the main
    // menu, is not started.
    EXPECT_FALSE(f.running(frmmaintimer::Timer10));
}

TEST(GameMenu, ItsButtonsAndTheFramesButtonsReachTheirHandlers)
{
    savedgamesscreen f;
    frmMain &s = f.open();
    const screenui u = f.ui();
    // The screen is shown, so the QTest clicks reach visible widgets.
    s.show();
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    u.menu.open();
    click(u.menu.ldgame);
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_FALSE(u.load.frameload->isHidden());
    EXPECT_EQ(u.load.frameload->pos(), QPoint(229, 177));
    click(u.load.cmdcancel);
    EXPECT_TRUE(u.load.frameload->isHidden());
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
    click(u.menu.savegame);
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_FALSE(u.save.framesave->isHidden());
    click(u.save.Cancelsave);
    EXPECT_TRUE(u.save.framesave->isHidden());
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
    click(u.menu.ldgame);
    click(u.load.cmdload);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].second, "Error loading saved game");
    click(u.load.cmdcancel);
    click(u.menu.savegame);
    // Save with an empty name and nothing chosen gives the second box, Save Error.
    click(u.save.cmdsave);
    ASSERT_EQ(f.boxes.size(), 2u);
    EXPECT_EQ(f.boxes[1].second, "Save Error");
    EXPECT_FALSE(f.running(frmmaintimer::Timer10));
    // None of these buttons led back to the main menu.
    EXPECT_EQ(f.menuopened, 0);
}

// --- LOAD GAME from the main menu -------------------------------------------------------------

TEST(LoadAtStart, TheCancelButtonStartsTheReturnToTheMenu)
{
    savedgamesscreen f;
    // loadonstart makes the screen open with the load list already up, as when loading from the
    // main menu.
    f.gs.loadonstart = 1;
    frmMain &s = f.open();
    const screenui u = f.ui();
    s.show();
    EXPECT_FALSE(u.load.frameload->isHidden());
    QTest::mouseClick(u.load.cmdcancel, Qt::LeftButton);
    EXPECT_TRUE(u.load.frameload->isHidden());
    // Cancel here starts Timer10 instead of showing the game menu.
    EXPECT_TRUE(f.running(frmmaintimer::Timer10));
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    f.fake.clock.advance(499);
    EXPECT_EQ(f.menuopened, 0);
    f.fake.clock.advance(1);
    // The menu opens at exactly 500 ms and not at 499, and the screen closes with it.
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_TRUE(s.closed());
}

TEST(LoadAtStart, CancelReturnsToTheMenuHalfASecondLater)
{
    savedgamesscreen f;
    f.gs.loadonstart = 1;
    frmMain &s = f.open();
    const screenui u = f.ui();
    // Opened from the main menu, the load list stands at (279, 127), not at its in-play place.
    EXPECT_EQ(u.load.frameload->pos(), QPoint(279, 127));
    qvtest::ui(s).cmdcancel_Click();
    EXPECT_TRUE(u.load.frameload->isHidden());
    EXPECT_TRUE(f.running(frmmaintimer::Timer10));
    EXPECT_TRUE(u.menu.gamemenu->isHidden());
    EXPECT_EQ(f.menuopened, 0);
    qvtest::ui(s).Timer10_Timer();
    EXPECT_EQ(f.menuopened, 1);
    EXPECT_TRUE(s.closed());
}

TEST(LoadAtStart, TheLoadStartsTheMusicAndTheClock)
{
    savedgamesscreen f;
    savedgame(f, "town.sav", maketown);
    // The first launch of the run: nothing has given the state a value yet.
    f.gs.newmap = num();
    f.gs.loadonstart = 1;
    frmMain &s = f.open();
    const screenui u = f.ui();
    // Before the load, Timer2 is not running.
    EXPECT_FALSE(f.running(frmmaintimer::Timer2));
    choose(u.load.File1, "town.sav");
    qvtest::ui(s).cmdload_Click();
    // The click already starts the music, with Combo1 on Auto play, Timer100 running and track 0,
    // before the tick reads the file.
    EXPECT_EQ(u.prefs.Combo1->currentText(), "Auto play");
    EXPECT_TRUE(f.running(frmmaintimer::Timer100));
    EXPECT_EQ(f.cs->musictrack, 0);
    qvtest::ui(s).Timer3_Timer();
    // After a successful read loadonstart is 0, so the cancel below only goes back to the game
    // menu.
    EXPECT_EQ(f.gs.loadonstart, 0);
    EXPECT_EQ(f.cs->gold, 1234.5);
    EXPECT_TRUE(f.running(frmmaintimer::Timer2));
    EXPECT_FALSE(u.top.Frame14->isHidden());
    // A cancel now only goes back to the game menu.
    qvtest::ui(s).ldgame_Click();
    qvtest::ui(s).cmdcancel_Click();
    EXPECT_FALSE(f.running(frmmaintimer::Timer10));
    EXPECT_FALSE(u.menu.gamemenu->isHidden());
}

TEST(LoadAtStart, ADamagedFileStopsTheMusicBringsThePanelBackAndCancelStillReturns)
{
    savedgamesscreen f;
    f.put("bad.sav", "1,2,3\r\n");
    f.gs.loadonstart = 1;
    frmMain &s = f.open();
    const screenui u = f.ui();
    choose(u.load.File1, "bad.sav");
    bool musicatbox = true;
    // duringbox runs while the box is up, so musicatbox records whether Timer100 was still running
    // when the player was shown the message.
    f.duringbox = [&] { musicatbox = f.running(frmmaintimer::Timer100); };
    qvtest::ui(s).cmdload_Click();
    EXPECT_TRUE(f.running(frmmaintimer::Timer100)); // the music starts with the click
    qvtest::ui(s).Timer3_Timer();
    // No game is playing: the music stops before the player reads why.
    EXPECT_FALSE(musicatbox);
    EXPECT_FALSE(f.running(frmmaintimer::Timer100));
    EXPECT_EQ(f.fake.music.commands.back(), "close canyon");
    ASSERT_EQ(f.boxes.size(), 1u);
    // The message gives the 3 items found against the 24963 a saved game has.
    EXPECT_EQ(f.boxes[0].first, "The game \"bad.sav\" cannot be loaded: it is damaged: it has 3 items where a saved game has 24963.");
    EXPECT_EQ(u.load.frameload->pos(), QPoint(279, 127));
    EXPECT_FALSE(u.load.frameload->isHidden());
    EXPECT_TRUE(u.top.Frame14->isHidden());
    EXPECT_TRUE(u.side.Frame6->isHidden());
    EXPECT_FALSE(f.running(frmmaintimer::Timer2));
    // loadonstart stays 1 after the refusal, so the cancel below still starts the return to the
    // main menu.
    EXPECT_EQ(f.gs.loadonstart, 1);
    qvtest::ui(s).cmdcancel_Click();
    EXPECT_TRUE(f.running(frmmaintimer::Timer10));
}

TEST(ModalBox, TheScreenMayBeClosedWhileABoxIsUp)
{
    savedgamesscreen f;
    frmMain &s = f.open();
    // The box's hook closes the screen while the box is still open.
    f.duringbox = [&f] { qvtest::ui(*f.screen).returntomenu(); };
    qvtest::ui(s).ldgame_Click();
    qvtest::ui(s).cmdload_Click(); // nothing chosen: the box, during which the screen closes
    EXPECT_EQ(f.menuopened, 1);
    // The screen object survives until the handler has returned; only the deferred delete below
    // removes it.
    ASSERT_TRUE(f.screen); // still there until the handler has ended
    EXPECT_FALSE(f.running(frmmaintimer::Timer3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.screen);
}

// --- The campaign continuation ---------------------------------------------------------------

namespace {

struct continuation {
    int mission;
    double food, gold, year;
};

void campaignfile(savedgamesscreen &f, const char *name, int mode, double fileyear)
{
    savedgame(f, name, [mode, fileyear](citystate &cs, gamesetup &gs) {
        gs.gamemode = mode;
        gs.year = fileyear;
        // The other fields get values the continuation test checks one by one: the history entries
        // should be cleared, while historycol, monthtick and the road at (9, 9) should be kept.
        cs.month = 12; // the continuation opens the mission in month 1 all the same
        cs.food = 2000;
        cs.gold = 9000;
        cs.historycol = 7;
        cs.statushistory(3, 2) = 55;
        cs.statushistory(50, 18) = 5;
        cs.monthtick = 3;
        cs.kind(9, 9) = kinds::road;
    });
}

} // namespace

TEST(Campaign, AContinuedMissionStartsFromTheTownOfTheMissionBefore)
{
    const struct {
        int mission;
        const char *file;
        double fileyear;
        // food, gold and year are what the mission should open with. Missions 2, 3 and 6 set their
        // own food or gold, and the others keep the file's 2000 and 9000.
        double food, gold, year;
    } cases[] = {
        {2, "mission2.dat", 1717, 500, 9000, 1717},  {3, "mission3.dat", 1719, 2000, 6500, 1719},
        {5, "mission5.dat", 1721, 2000, 9000, 1721}, {6, "mission6.dat", 1723, 2000, 3000, 1723},
        {8, "mission8.dat", 1727, 2000, 9000, 1727}, {10, "mission10.dat", 1730, 2000, 9000, 1730},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mission);
        savedgamesscreen f;
        campaignfile(f, c.file, c.mission, c.fileyear);
        f.gs.gamemode = c.mission;
        f.gs.campaignstart = 1;
        // campaignstart 1 with newmap 0 is what makes the screen read the mission file when it
        // opens.
        f.gs.newmap = 0;
        f.gs.year = 1700; // the launch's year gives way to the town's
        f.open();
        const screenui u = f.ui();
        const citystate &cs = *f.cs;
        EXPECT_EQ(cs.food, c.food);
        EXPECT_EQ(cs.gold, c.gold);
        EXPECT_EQ(f.gs.year, c.year);
        EXPECT_EQ(cs.month, 1);
        // The top bar shows the mission's own opening, not the file's date.
        EXPECT_EQ(u.top.tarih->text().toStdString(), "Date: 1 / " + std::to_string(int(c.year)));
        EXPECT_EQ(u.top.para1->text().toStdString(), "Gold:" + std::to_string(int(c.gold)));
        // The two history entries the file set come back as 0.
        EXPECT_EQ(cs.statushistory(3, 2), 0);
        EXPECT_EQ(cs.statushistory(50, 18), 0);
        EXPECT_EQ(cs.historycol, 7);
        EXPECT_EQ(cs.monthtick, 3);
        EXPECT_EQ(cs.kind(9, 9), kinds::road);
        EXPECT_EQ(cs.tool, tools::info);
        // campaignstart is cleared once the file has been read.
        EXPECT_EQ(f.gs.campaignstart, 0);
        EXPECT_EQ(u.news.haber->text(), "Game loaded");
        EXPECT_TRUE(u.messages.bilgi->isHidden());
        EXPECT_FALSE(u.top.Frame14->isHidden());
    }
}

TEST(Campaign, ScreensThatContinueNoTownReadNoFile)
{
    const struct {
        int mode;
        double campaignstart;
    } cases[] = {{1, 1}, {4, 1}, {7, 1}, {9, 1}, {2, 0}, {15, 1}, {16, 1}, {20, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        savedgamesscreen f;
        // A file that must stay unread, under every name the continuation knows.
        campaignfile(f, "mission2.dat", 2, 1717);
        // The same file under every mission name, so a read under any of those names would show as
        // food 2000.
        for (const char *n : {"mission3.dat", "mission5.dat", "mission6.dat", "mission8.dat", "mission10.dat"})
            QFile::copy(QString::fromStdString(f.path("mission2.dat")), QString::fromStdString(f.path(n)));
        f.gs.gamemode = c.mode;
        f.gs.campaignstart = c.campaignstart;
        f.gs.newmap = 1;
        f.open();
        EXPECT_NE(f.cs->food, 2000);
        EXPECT_NE(f.ui().news.haber->text(), "Game loaded");
        // When nothing is read, campaignstart is left as it was.
        EXPECT_EQ(f.gs.campaignstart, c.campaignstart);
    }
}

TEST(Campaign, AMissingOrForeignCampaignFileStartsTheMissionOnANewMap)
{
    for (bool foreign : {false, true}) {
        SCOPED_TRACE(foreign);
        savedgamesscreen f;
        // foreign writes mission3.dat from a mode 15 game; with foreign false the file is simply
        // missing.
        if (foreign) campaignfile(f, "mission3.dat", 15, 1719);
        f.gs.gamemode = 3;
        f.gs.campaignstart = 1;
        f.gs.newmap = 0;
        f.gs.year = 1719;
        f.open();
        const screenui u = f.ui();
        // Either way the message box names the file and says the mission begins on a new map.
        EXPECT_FALSE(u.messages.bilgi->isHidden());
        EXPECT_NE(u.messages.bilgilabel->text().indexOf(QStringLiteral("mission3.dat")), -1);
        EXPECT_NE(u.messages.bilgilabel->text().indexOf(QStringLiteral("The mission begins on a new map.")), -1);
        EXPECT_EQ(f.gs.gamemode, 3);
        EXPECT_EQ(f.gs.campaignstart, 0);
        EXPECT_EQ(f.gs.newmap, 0); // the new-game set-up has run
        // The new-game set-up gives 600 gold, and the food is not taken from the file.
        EXPECT_EQ(f.cs->gold, 600);
        EXPECT_NE(f.cs->food, 2000);
    }
}
