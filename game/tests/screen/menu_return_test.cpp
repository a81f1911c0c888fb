// The run: it starts in the menu, a launch opens a fresh game screen, the
// game screen's return opens a fresh menu, and EXIT GAME ends the program
// with the screen size asked back.
#include "assets/picturefiles.h"
#include "flow/firstmenu.h"
#include "screen/application.h"
#include "tests/screenprobe.h"
#include "testsupport/fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::fakeplatform;

namespace {

// Each test gets its own temporary folder holding a config.dat and links to the game's asset
// files, a fake platform on that folder with a 1024x768 display, and an application whose alert
// texts are collected.
struct runfixture {
    QTemporaryDir dir;
    // fake is built from dir's path, so dir must stay declared before it; members are initialised
    // in declaration order.
    fakeplatform fake{dir.path().toStdString()};
    // A fixed seed, so every run of a test sees the same random values.
    seededrandom rnd{3};
    // Held through a unique_ptr so tests can destroy the application with reset() and check what
    // its destruction asks of the display.
    std::unique_ptr<application> app;
    std::vector<QString> alerts;

    runfixture()
    {
        // config.dat holds one line whose first field is 2; the return test expects gamemode 2
        // back when the menu reads the file again.
        QFile f(dir.filePath("config.dat"));
        f.open(QIODevice::WriteOnly);
        f.write("2,0,0,0,0,0,0,0,0,0,0,0\r\n");
        f.close();
        // The game's pictures, sounds and music, as beside the program.
        std::vector<const char *> files{assets::picturesubfolder};
        files.insert(files.end(), assets::soundfiles.begin(), assets::soundfiles.end());
        files.insert(files.end(), assets::themefiles.begin(), assets::themefiles.end());
        // The assets are linked rather than copied, so a test can take one away with QFile::remove
        // on the link, as the missing-file tests do with theme3.Mid and the pictures folder.
        for (const char *name : files)
            QFile::link(QStringLiteral(QV_ASSET_DIR "/") + name, dir.filePath(name));
        // The display size is set before the application is made, so 1024x768 is the size the
        // application finds at start and later puts back.
        fake.display.size = {1024, 768};
        app = std::make_unique<application>(fake.services(), rnd);
        // The title argument is dropped; only the alert's text is kept for the checks.
        app->alert = [this](const QString &, const QString &s) { alerts.push_back(s); };
    }
    // Lets deleteLater run for the windows that closed.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST(MenuRun, OpenPlayThenQuitGameComesBackToAFreshMenu)
{
    runfixture r;
    // start() opens the first menu only; no game screen exists until a launch.
    r.app->start();
    QPointer<firstmenu> first = qvtest::menuof(*r.app);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isHidden());
    EXPECT_FALSE(r.app->gamescreen());

    qvtest::ui(*first).mainnew_Click();
    qvtest::ui(*first).stopen_Click();
    qvtest::ui(*first).opengo_Click();
    // The launch is timed: the game screen exists only after 500 of fake clock time.
    r.fake.clock.advance(500);
    QPointer<frmMain> screen = r.app->gamescreen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isHidden());
    EXPECT_EQ(r.app->gs().gamemode, modes::openplay);
    // A fresh open-play game starts with 600 gold.
    EXPECT_EQ(r.app->cs().gold, 600);
    runfixture::settle();
    // After settle() the first menu has been deleted, and the QPointer has gone null.
    EXPECT_FALSE(first); // the menu is gone with its timers

    // The address is kept to prove below that the return to the menu reuses the same state object
    // rather than making a new one.
    citystate *before = &r.app->cs();
    // The command list is emptied so that front() is the first music command the return itself
    // issues.
    r.fake.music.commands.clear();
    qvtest::ui(*screen).returntomenu();
    EXPECT_EQ(r.fake.music.commands.front(), "close canyon");
    QPointer<firstmenu> second = qvtest::menuof(*r.app);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isHidden());
    EXPECT_FALSE(qvtest::ui(*second).mainp.main->isHidden());
    EXPECT_EQ(r.app->gs().gamemode, 2); // the progress read again
    // Going back to the menu asks the display for 800x600 again.
    EXPECT_EQ(r.fake.display.requests.back(), (screensize{800, 600}));
    // origwidth keeps the size recorded at the first start, not the 800-wide size in use during
    // play.
    EXPECT_EQ(r.app->gs().origwidth.get(), 1024); // the first record stays
    runfixture::settle();
    EXPECT_FALSE(screen);
    EXPECT_EQ(&r.app->cs(), before); // one citystate for the whole run

    qvtest::ui(*second).mainquit_Click();
    EXPECT_TRUE(r.app->ended());
    // EXIT GAME asks for the recorded 1024x768 back.
    EXPECT_EQ(r.fake.display.requests.back(), (screensize{1024, 768}));
    const auto asked = r.fake.display.requests.size();
    r.app.reset();
    // Destroying the application after EXIT GAME adds no request, so the size is put back only
    // once.
    EXPECT_EQ(r.fake.display.requests.size(), asked); // not asked twice
    EXPECT_TRUE(r.alerts.empty());
}

// The state of the game screen at the moment a menu alert comes up.
struct screenatalert {
    // One record per alert: its text, whether the game screen had closed, and whether Timer2 had
    // stopped at that moment.
    QString text;
    bool screenclosed;
    bool clockstopped;
};

TEST(MenuRun, AProgressFileProblemIsShownOncePerRunAfterTheGameScreenHasClosed)
{
    runfixture r;
    QPointer<frmMain> screen;
    std::vector<screenatalert> seen;
    r.app->alert = [&](const QString &, const QString &text) {
        // The lambda reads screen by reference, so it sees the pointer as it stands when each
        // alert fires. A null screen counts as both closed and stopped.
        seen.push_back({text, !screen || screen->closed(), !screen || !qvtest::ui(*screen).timers[frmmaintimer::Timer2].enabled()});
    };
    r.app->start();
    // One fake clock step lets any alert that waits for a tick show; with the assets all in place
    // there is none.
    r.fake.clock.advance(1);
    EXPECT_TRUE(seen.empty()); // a sound file says nothing
    qvtest::ui(*qvtest::menuof(*r.app)).mainnew_Click();
    qvtest::ui(*qvtest::menuof(*r.app)).stopen_Click();
    qvtest::ui(*qvtest::menuof(*r.app)).opengo_Click();
    r.fake.clock.advance(500);
    screen = r.app->gamescreen();
    ASSERT_TRUE(screen);

    // config.dat is removed while the game runs, so the problem only appears when the menu reads
    // the file on the return.
    QFile::remove(r.dir.filePath("config.dat")); // lost while the game runs
    qvtest::ui(*screen).returntomenu();
    // The alert only comes after a tick, and by then the screen has closed and Timer2 has stopped,
    // as the two flags below check.
    r.fake.clock.advance(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains("config.dat"));
    EXPECT_TRUE(seen[0].screenclosed);
    EXPECT_TRUE(seen[0].clockstopped);
    // With the file gone, the menu reads gamemode as 1.
    EXPECT_EQ(r.app->gs().gamemode, 1); // the menu reads the file as missing all the same
    runfixture::settle();

    // Neither a later return nor a later opening of the menu shows it again.
    qvtest::ui(*qvtest::menuof(*r.app)).mainnew_Click();
    qvtest::ui(*qvtest::menuof(*r.app)).stopen_Click();
    qvtest::ui(*qvtest::menuof(*r.app)).opengo_Click();
    r.fake.clock.advance(500);
    screen = r.app->gamescreen();
    ASSERT_TRUE(screen);
    qvtest::ui(*screen).returntomenu();
    r.fake.clock.advance(1000);
    // A second launch and return, with the file still missing, add no second alert within 1000 of
    // clock time.
    EXPECT_EQ(seen.size(), 1u);
}

TEST(MenuRun, MissingGameFilesAreToldOnceOverTheMenu)
{
    {
        runfixture r;
        QFile::remove(r.dir.filePath("theme3.Mid"));
        r.app->start();
        // start() itself raises no alert; the missing file is reported on the first clock step
        // after it.
        EXPECT_TRUE(r.alerts.empty()); // not from inside the start-up
        r.fake.clock.advance(1);
        ASSERT_EQ(r.alerts.size(), 1u);
        // With one file missing, the message names the folder and that single file.
        EXPECT_EQ(r.alerts[0], "A file of the game is missing from " + r.dir.path() +
                                   ": theme3.Mid. The game goes on without it; what it holds stays blank or silent.");
        // Not again at the next opening of the menu.
        qvtest::ui(*qvtest::menuof(*r.app)).mainhelp_Click();
        r.fake.clock.advance(500);
        ASSERT_TRUE(r.app->gamescreen());
        qvtest::ui(*r.app->gamescreen()).returntomenu();
        r.fake.clock.advance(1000);
        // A help launch and a return to the menu open the menu again without repeating the
        // message.
        EXPECT_EQ(r.alerts.size(), 1u);
    }
    {
        runfixture r;
        // Removing the link to the pictures folder makes every picture file missing at once, along
        // with theme3.Mid.
        QFile::remove(r.dir.filePath("pictures"));
        QFile::remove(r.dir.filePath("theme3.Mid"));
        r.app->start();
        r.fake.clock.advance(1);
        ASSERT_EQ(r.alerts.size(), 1u);
        const QString &said = r.alerts[0];
        // Only six picture names are spelt out before "and". Just the fixed head and tail of the
        // message are checked, since the rest depends on how many files are missing.
        EXPECT_TRUE(said.contains(" files of the game are missing from " + r.dir.path() +
                                  ": pictures/0a.png, pictures/0b.png, pictures/1a.png, pictures/1b.png, "
                                  "pictures/2a.png, pictures/2b.png and "))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(" more. The game goes on without them; what they hold stays blank or silent."));
    }
}

TEST(MenuRun, EachLaunchOpensANewGameScreen)
{
    runfixture r;
    r.app->start();
    qvtest::ui(*qvtest::menuof(*r.app)).mainhelp_Click();
    r.fake.clock.advance(500);
    QPointer<frmMain> one = r.app->gamescreen();
    ASSERT_TRUE(one);
    qvtest::ui(*one).returntomenu();
    runfixture::settle();
    qvtest::ui(*qvtest::menuof(*r.app)).mainnew_Click();
    // The second launch goes through the puzzle choice with Label20_Click(0), which gives gamemode
    // 20 below.
    qvtest::ui(*qvtest::menuof(*r.app)).stpuzzle_Click();
    qvtest::ui(*qvtest::menuof(*r.app)).Label20_Click(0);
    r.fake.clock.advance(500);
    QPointer<frmMain> two = r.app->gamescreen();
    ASSERT_TRUE(two);
    // By the time the second screen exists, the first has been deleted; the settle() after the
    // return made that happen.
    EXPECT_FALSE(one);
    EXPECT_EQ(r.app->gs().gamemode, 20);
}

TEST(MenuRun, AFailedSwitchAtTheStartEndsTheRunBeforeAnyWindowShows)
{
    runfixture r;
    // The fake display answers the first switch with restart, so the start fails.
    r.fake.display.results.push_back(dispchange::restart);
    r.app->start();
    EXPECT_TRUE(r.app->ended());
    ASSERT_EQ(r.alerts.size(), 1u);
    // The failure is reported once, and the run ends before any window shows.
    EXPECT_TRUE(r.alerts[0].startsWith("Quorvale can not change resolution"));
    const auto asked = r.fake.display.requests.size();
    r.app.reset();
    // As the size was never changed, destroying the application asks for nothing.
    EXPECT_EQ(r.fake.display.requests.size(), asked); // nothing was switched
}

TEST(MenuRun, EndingAnotherWayPutsTheRecordedSizeBack)
{
    runfixture r;
    r.app->start();
    // After start() the display stands at 800x600.
    ASSERT_EQ(r.fake.display.size, (screensize{800, 600}));
    // The menu is closed from outside, not through EXIT GAME, and the recorded size must still
    // come back.
    qvtest::menuof(*r.app)->close(); // the window system closes the menu
    EXPECT_TRUE(r.app->ended());
    EXPECT_EQ(r.fake.display.size, (screensize{1024, 768}));
}

TEST(MenuRun, TheDemonstrationBuildsItsTownOnTheGameScreenAndComesBack)
{
    runfixture r;
    r.app->start();
    qvtest::ui(*qvtest::menuof(*r.app)).mainhelp_Click();
    r.fake.clock.advance(500);
    QPointer<frmMain> screen = r.app->gamescreen();
    ASSERT_TRUE(screen);
    runfixture::settle();
    const citystate &cs = r.app->cs();
    // Counts the cells of one kind over the whole 31x31 board, from 0 to 30 on each axis
    // inclusive.
    const auto count = [&cs](double kind) {
        int n = 0;
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y) n += cs.kind(x, y) == kind;
        return n;
    };
    // Frame6 stays hidden while the demonstration plays.
    EXPECT_TRUE(qvtest::ui(*screen).side.Frame6->isHidden());
    r.fake.clock.advance(1000);
    EXPECT_EQ(cs.kind(18, 10), kinds::road);
    // The road piece is on the board picture, not only in the grids.
    EXPECT_EQ(cs.tilepic(18, 10), 1);
    // 1000 + 39000 ms into the demonstration a market stands at (16, 13); 65 s later the road and
    // residence counts are complete.
    r.fake.clock.advance(39 * 1000);
    EXPECT_EQ(cs.kind(16, 13), kinds::market);
    r.fake.clock.advance(65 * 1000);
    EXPECT_EQ(count(kinds::road), 60);
    EXPECT_EQ(count(kinds::residence), 26);
    // Population above zero shows the game clock kept running while the town was built.
    EXPECT_GT(cs.population, 0); // the clock ran meanwhile
    r.fake.clock.advance(10 * 1000);
    EXPECT_EQ(qvtest::ui(*screen).news.haber->text(), "End of demonstration");
    // At 115 s the closing news shows and no menu is open yet; it takes 20 s more before the menu
    // comes back.
    EXPECT_EQ(qvtest::menuof(*r.app), nullptr);
    r.fake.clock.advance(20 * 1000);
    ASSERT_TRUE(qvtest::menuof(*r.app));
    EXPECT_FALSE(qvtest::ui(*qvtest::menuof(*r.app)).mainp.main->isHidden());
    runfixture::settle();
    // The game screen is deleted once the menu has come back and the deferred deletes have run.
    EXPECT_FALSE(screen);
}
