/*
 * Tests the map view on its own inside a minimal screen that implements the map view's port with a
 * few real widgets and records each drawing pass by name. The fixture's timers run on the fake
 * platform clock, so a test fires ticks by advancing that clock and fires clicks with QTest. The
 * view buttons' clicks and the three timers' ticks are forwarded to the map view just as the game
 * screen forwards them. Each test then reads the state, the widgets and the timers' enabled flags
 * to see what the map view did.
 */
#include "view/mapview.h"

#include "testsupport/fakes.h"
#include "testsupport/scriptedrandom.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::fakeplatform;
using qvtest::scriptedrandom;

namespace {

// The map view's three timers, as a screen holding it has them.
enum class maptimer { Timer5, Timer6, Timer7 };
// The array is indexed by the enum's underlying value, so its order must follow the enum's.
const char *timername(maptimer t)
{
    constexpr const char *names[] = {"Timer5", "Timer6", "Timer7"};
    return names[static_cast<int>(t)];
}

// A bare screen around the map view: it records the drawing passes, answers
// the map view's port with its own controls, and forwards the view buttons'
// clicks and its timers' ticks to the map view, as the game screen does.
struct screenfixture : mapviewport {
    std::unique_ptr<citystate> s = std::make_unique<citystate>();
    gamesetup g;
    // A folder that does not exist, since no test here reads files.
    fakeplatform platform{"/nonexistent"};
    scriptedrandom rnd;
    // The timers run on the fake clock, so they fire only when a test advances it.
    timerset<maptimer> timers{platform.clock};
    std::vector<std::string> passes;
    bool statusopen = false;
    picture blank{64, 64, 0xffffff};
    // Widgets created with new and &screen as parent are owned by screen through Qt's parent link;
    // map is declared last so everything it takes a reference to is built first.
    QWidget screen;
    QFrame *Frame17 = new QFrame(&screen);
    boardpicture *board = new boardpicture(&screen);
    QWidget *banner = new QWidget(&screen);
    QPushButton *sprites = new QPushButton("On", &screen);
    boardpointerscreen pointer{board};
    viewmodebox viewbox{Frame17};
    legendframe *Frame13 = new legendframe(&screen);
    mapview map{*s, g, platform.services(), rnd, *this};

    void houselevels() override { passes.push_back("houselevels"); }
    void DrawTiles32(int, int, int, int) override { passes.push_back("flat"); }
    void DrawTiles2(int, int, int, int) override { passes.push_back("tall"); }
    void setcurrentview(const std::string &c) override { viewbox.currentview->setText(QString::fromStdString(c)); }
    void playeffect(const std::string &file) override
    {
        qv::platform &pf = platform.services();
        pf.sound.sndPlaySound(pf.folder.file(file), snd_async);
    }
    bool statusvisible() const override { return statusopen; }
    void placelegend(int left, int top) override { Frame13->move(left, top); }
    // Raising on show keeps the legend drawn above the board, which shares the same parent.
    void setlegendvisible(bool visible) override
    {
        Frame13->setVisible(visible);
        if (visible) Frame13->raise();
    }
    bool bannervisible() const override { return !banner->isHidden(); }
    void setbannervisible(bool visible) override { banner->setVisible(visible); }
    // The walk clock is Timer6 and the spawner Timer7, so the sprites switch and the spawner act
    // on these two timers.
    bool walkclockrunning() const override { return timers[maptimer::Timer6].enabled(); }
    void setwalkclock(bool running) override { timers[maptimer::Timer6].setenabled(running); }
    void setspawner(bool running) override { timers[maptimer::Timer7].setenabled(running); }
    void setspritecaption(const std::string &c) override { sprites->setText(QString::fromStdString(c)); }
    // Every piece index gets the same blank 64 by 64 white picture, enough for drawing to run
    // without real art.
    const picture &firstpiece(int) const override { return blank; }
    const picture &secondpiece(int) const override { return blank; }
    picture &boardcanvas() override { return board->canvas(); }
    void presentboard() override { board->present(); }
    pointerscreen &boardpointer() override { return pointer; }

    screenfixture()
    {
        // The pointer tick and the spawner run from the start; the walker
        // clock waits for the first walker.
        timers.add(maptimer::Timer5, 25, [this] { map.Timer5_Timer(); }, true);
        timers.add(maptimer::Timer6, intervals::walkers, [this] { map.Timer6_Timer(); }, false);
        timers.add(maptimer::Timer7, intervals::spawner, [this] { map.Timer7_Timer(); }, true);
        screen.resize(800, 600);
        Frame17->setGeometry(640, 80, 145, 81);
        // Placed at the game screen's starting box, so scroll results match the game screen's
        // numbers.
        board->placeboard(-592, -228, 1984, 1056);
        board->hideoutline();
        viewbox.onseer = [this](int i) { map.seer_Click(i); };
        map.createcanvas();
        // Pointer label numbers start at 1, so labels 1 to views::count are the view buttons and
        // the hover colouring reaches them.
        for (int i = 0; i < views::count; ++i) pointer.setlabel(i + 1, viewbox.seer[i]);
        s->tool = tools::road;
        s->footprint = 1;
        s->spriteson = 1;
        g.gamemode = modes::openplay;
        // Showing the top widget lets isVisible() report true for shown children, since Qt counts
        // a widget visible only when its ancestors are shown.
        screen.show();
    }
};

} // namespace

TEST(MapView, TheViewButtonsRebuildAndShowTheLegend)
{
    screenfixture f;
    // One click on view 2 sets the mode, rewrites the caption, redraws with a flat then a tall
    // pass, and shows the legend in place of the banner.
    QTest::mouseClick(f.viewbox.seer[2], Qt::LeftButton);
    EXPECT_EQ(f.s->viewmode, 2);
    EXPECT_EQ(f.viewbox.currentview->text(), "School access");
    EXPECT_EQ(f.passes, (std::vector<std::string>{"flat", "tall"}));
    EXPECT_TRUE(f.Frame13->isVisible());
    EXPECT_EQ(f.Frame13->pos(), QPoint(100, 520));
    EXPECT_FALSE(f.banner->isVisible());
    EXPECT_EQ(f.platform.sound.calls.size(), 0u) << "the sound flag is off";
    QTest::mouseClick(f.viewbox.seer[0], Qt::LeftButton);
    EXPECT_EQ(f.viewbox.currentview->text(), "Normal view");
    EXPECT_FALSE(f.Frame13->isVisible());
}

TEST(MapView, ThePointerTickRunsEveryTwentyFiveMilliseconds)
{
    screenfixture f;
    f.platform.pointer.moveto(5, 300);
    // After 24 ms the tick has not fired; the 25th millisecond fires it and the left edge scrolls
    // the board 64 to the right, from -592 to -528.
    f.platform.clock.advance(24);
    EXPECT_EQ(f.board->x(), -592);
    f.platform.clock.advance(1);
    EXPECT_EQ(f.board->x(), -528);
    f.platform.pointer.moveto(400, 300);
    f.platform.clock.advance(25);
    // Back in the middle of the window the same tick draws the outline, so its first line becomes
    // visible.
    EXPECT_TRUE(f.board->Line1[0].visible);
}

TEST(MapView, TheSpritesSwitchDrivesBothWalkerTimers)
{
    screenfixture f;
    EXPECT_TRUE(f.timers[maptimer::Timer7].enabled());
    EXPECT_FALSE(f.timers[maptimer::Timer6].enabled());
    // Turning sprites off stops the spawner; turning them on restarts both the spawner and the
    // walk clock.
    f.map.spriteonoff_Click();
    EXPECT_EQ(f.sprites->text(), "Off");
    EXPECT_FALSE(f.timers[maptimer::Timer7].enabled());
    f.map.spriteonoff_Click();
    EXPECT_EQ(f.sprites->text(), "On");
    EXPECT_TRUE(f.timers[maptimer::Timer6].enabled());
    EXPECT_TRUE(f.timers[maptimer::Timer7].enabled());
}

TEST(MapView, TheSpawnerStartsTheWalkerClock)
{
    screenfixture f;
    f.s->population = 50;
    // A population of 50 and a north-south road on cells (12, 9) to (12, 11) give the spawner a
    // place to put the first walker.
    for (int y = 9; y <= 11; ++y) f.s->tilepic(12, y) = walkers::roadns;
    // The 3000 ms advance is expected to fire the spawner, which puts walker 1 on the road and
    // starts the walk clock.
    f.platform.clock.advance(3000);
    EXPECT_EQ(f.s->walkeron(1), 1);
    EXPECT_TRUE(f.timers[maptimer::Timer6].enabled());
    f.platform.clock.advance(150);
    // The next 150 ms moves the walker two pixels: +2 when it faces north, -2 otherwise.
    EXPECT_EQ(f.s->walkeroffx(1), f.s->walkerdir(1) == walkers::north ? 2 : -2);
}
