// The player's hand on the real game screen: the board's mouse events, the
// build panel and the removal timer, with the platform faked and a manual
// clock. The rules themselves are pinned in the other tests of this folder;
// these check that the screen passes the player's actions through to them
// and shows what comes back.
#include "rules/buildings.h"
#include "rules/geometry.h"
#include "tests/gamescreen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace qv;

namespace {

// These are indexes into u.build.command1, in the order of the captions checked below; choosing
// index i sets tool and menukind to i + 1.
constexpr int residence = 0, market = 1, demolishbutton = 6, roadbutton = 7, farm = 8;

struct hand : qvtest::gamescreen {
    hand() : gamescreen(qvtest::testsources(), 5) {}
    // Members are set up in declaration order after the base, so the screen is opened before u is
    // read.
    frmMain &s = open();
    const screenui u = ui();

    // A press at the centre of a cell's flat piece, in the board picture's pixels.
    void press(int x, int y)
    {
        // The click lands at the pixel centrex and centrey give for cell (x, y), so each press
        // hits that one cell.
        QTest::mouseClick(u.picScroll, Qt::LeftButton, {}, QPoint(centrex(x, y), centrey(x, y)));
    }
    void hover(int x, int y)
    {
        // A move with no button held updates the placement outline without building.
        const QPointF at(centrex(x, y), centrey(x, y));
        QMouseEvent e(QEvent::MouseMove, at, u.picScroll->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(u.picScroll, &e);
    }
    void choose(QWidget *label) { QTest::mouseClick(label, Qt::LeftButton); }
    void tool(int button) { choose(u.build.command1[button]); }
    std::string news() const { return u.news.haber->text().toStdString(); }
    int played(const char *file) const
    {
        const auto p = fake.sound.played();
        return int(std::count(p.begin(), p.end(), file));
    }
    double kind(int x, int y) const { return cs->kind(x, y); }
};

} // namespace

TEST(PlacementOnGameScreen, ASmallTownIsBuiltWithTheMouseAlone)
{
    hand h;
    const double gold = h.cs->gold, id = h.cs->nextid;
    const int presents = h.u.picScroll->presentcount();

    // The building label selects the road tool, as the captions test shows, so the first ten
    // presses lay road.
    h.choose(h.u.build.building);
    for (int x = 5; x <= 14; ++x) h.press(x, 10);
    h.tool(residence);
    for (int x : {5, 7, 9}) h.press(x, 8);
    h.tool(market);
    h.press(11, 8);
    h.tool(farm);
    h.press(5, 11);

    for (int x = 5; x <= 14; ++x) EXPECT_EQ(h.kind(x, 10), 7) << x;
    // Each footprint's anchor and far corner carry different kinds: 11 and 14 for the house at (9,
    // 8), which covers up to (10, 9); 21 and 24 for the market; 81 and 89 for the 3 by 3 farm.
    EXPECT_EQ(h.kind(5, 8), 11);
    EXPECT_EQ(h.kind(10, 9), 14);
    EXPECT_EQ(h.kind(11, 8), 21);
    EXPECT_EQ(h.kind(12, 9), 24);
    EXPECT_EQ(h.kind(5, 11), 81);
    EXPECT_EQ(h.kind(7, 13), 89);
    EXPECT_EQ(h.cs->tilepic(6, 10), pics::roadwe);
    // Ten roads at 5, three houses at 10, a market at 40 and a farm at 30 cost 150 in all,
    // matching constcost. The fifteen pieces take fifteen ids and fifteen sound3.wav plays.
    EXPECT_EQ(h.cs->gold, gold - (10 * 5 + 3 * 10 + 40 + 30));
    EXPECT_EQ(h.cs->constcost, 150);
    EXPECT_EQ(h.cs->nextid, id + 15);
    EXPECT_EQ(h.cs->farmcount, 1);
    EXPECT_EQ(h.played("sound3.wav"), 15);
    // The chain ran on the real model: the market reaches the houses along the road.
    EXPECT_EQ(h.cs->access(services::market, 9, 8), 1);
    EXPECT_GT(h.cs->maxpopulation, 0);
    EXPECT_GT(h.u.picScroll->presentcount(), presents);

    // A blocked footprint asks the outline for red, and a press there is refused.
    h.tool(residence);
    // Hovering over an occupied footprint sets outlinered. The press there then only writes the
    // news, and gold stays at the earlier total.
    h.hover(5, 8);
    EXPECT_EQ(h.cs->outlinered, 1);
    h.press(5, 8);
    EXPECT_EQ(h.news(), "Area is not empty");
    EXPECT_EQ(h.cs->gold, gold - 150);
}

TEST(PlacementOnGameScreen, ABuildingCutOffFromItsRoadGoesUnlessARoadReturnsInTime)
{
    hand h;
    for (int x = 5; x <= 8; ++x) h.press(x, 10);
    h.tool(residence);
    h.press(5, 8); // served by (5, 10) and (6, 10)
    h.press(7, 8); // served by (7, 10) and (8, 10)

    h.tool(demolishbutton);
    // Each house is served by two road cells, so removing one of them starts no timer. Removing
    // the second cuts the first house off and starts Timer8.
    h.press(5, 10);
    EXPECT_FALSE(h.running(frmmaintimer::Timer8));
    h.press(6, 10);
    EXPECT_EQ(h.news(), "Some buildings lost their road access");
    EXPECT_TRUE(h.running(frmmaintimer::Timer8));

    h.fake.clock.advance(3000);
    h.press(7, 10);
    h.press(8, 10); // the second warning keeps the first deadline
    h.fake.clock.advance(3000);
    h.choose(h.u.build.building);
    h.press(8, 10); // the road comes back beside the second house only

    // The first warning came at time 0, so its deadline is 3000 + 3000 + 1500 = 7500 ms. At 7499
    // the first house still stands; at 7500 its four cells are grass, while the second house,
    // whose road came back, stays.
    h.fake.clock.advance(1499);
    EXPECT_EQ(h.kind(5, 8), 11);
    h.fake.clock.advance(1);
    for (auto [x, y] : {std::pair{5, 8}, {6, 8}, {5, 9}, {6, 9}}) {
        EXPECT_EQ(h.kind(x, y), 0);
        EXPECT_EQ(h.cs->tilepic(x, y), pics::grass);
    }
    EXPECT_EQ(h.kind(7, 8), 11);
    EXPECT_FALSE(h.running(frmmaintimer::Timer8));
}

TEST(PlacementOnGameScreen, TheToolButtonsSetToolFootprintAndCaptions)
{
    hand h;
    // Button 2 starts hidden; buttons 2 to 5 are shown here so all nine can be clicked.
    for (int i : {2, 3, 4, 5}) qvtest::ui(h.s).showbuildbutton(i);
    const struct {
        int footprint;
        const char *current, *price;
    } buttons[] = {
        {2, "Current:House", "Price:10"},    {2, "Current:Market", "Price:40"}, {2, "Current:School", "Price:75"},
        {2, "Current:Tavern", "Price:50"},   {2, "Current:Church", "Price:60"}, {1, "Current:Doctor", "Price:40"},
        {1, "Current:Demolish", "Price:-"}, {1, "Current:Road", "Price:5"},    {3, "Current:Farm", "Price:30"},
    };
    const char *names[] = {"Residence", "Market", "School", "Tavern", "Church", "Doctor", "Demolish", "Road", "Farm"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(h.u.build.command1[i]->text(), names[i]);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(buttons[i].current);
        h.tool(i);
        EXPECT_EQ(h.cs->tool, i + 1);
        EXPECT_EQ(h.cs->menukind, i + 1);
        EXPECT_EQ(h.cs->footprint, buttons[i].footprint);
        EXPECT_EQ(h.u.build.buildcurrent->text(), buttons[i].current);
        EXPECT_EQ(h.u.build.buildprice->text(), buttons[i].price);
    }
    EXPECT_EQ(h.played("sound2.wav"), 9);

    // Choosing the building label after another tool returns to the road tool with its one-cell
    // footprint and captions. It also writes the mode to Label4 and to the news, and plays
    // sound1.wav rather than a tool's sound2.wav.
    h.tool(residence);
    h.choose(h.u.build.building);
    EXPECT_EQ(h.cs->tool, tools::road);
    EXPECT_EQ(h.cs->menukind, tools::road);
    EXPECT_EQ(h.cs->footprint, 1);
    EXPECT_EQ(h.u.build.buildcurrent->text(), "Current:Road");
    EXPECT_EQ(h.u.build.buildprice->text(), "Price:5");
    EXPECT_EQ(h.u.build.Label4->text(), "BUILD MODE");
    EXPECT_EQ(h.news(), "BUILD MODE SELECTED");
    EXPECT_EQ(h.played("sound1.wav"), 1);
}

TEST(PlacementOnGameScreen, ALockedButtonCannotBeChosenAndSilenceMeansNoSounds)
{
    hand h;
    h.gs.soundon = 0;
    ASSERT_TRUE(h.u.build.command1[2]->isHidden());
    // Calling the click handler directly for the hidden button still leaves the road tool, so the
    // handler itself refuses the choice.
    qvtest::ui(h.s).Command1_Click(2);
    EXPECT_EQ(h.cs->tool, tools::road);
    h.tool(farm);
    h.choose(h.u.build.inform);
    h.choose(h.u.build.building);
    h.press(5, 10);
    EXPECT_EQ(h.kind(5, 10), 7);
    // With gs.soundon at 0, none of the tool, mode or build clicks above played a sound.
    EXPECT_TRUE(h.fake.sound.calls.empty());
}

TEST(PlacementOnGameScreen, InfoModeShowsThePanelAndInspectsWithoutBuilding)
{
    hand h;
    for (int x = 5; x <= 6; ++x) h.press(x, 10);
    h.tool(residence);
    h.press(5, 8);
    // The lines are made visible first so the check below can show that choosing info mode hides
    // them.
    for (auto &l : h.u.picScroll->Line1) l.visible = true;
    const double gold = h.cs->gold;

    h.choose(h.u.build.inform);
    EXPECT_EQ(h.cs->tool, tools::info);
    EXPECT_EQ(h.cs->footprint, 1);
    EXPECT_FALSE(h.u.build.tileinfo->isHidden());
    EXPECT_EQ(h.u.build.tileinfo->pos(), QPoint(642, 347));
    EXPECT_EQ(h.u.build.Label4->text(), "INFO MODE");
    EXPECT_EQ(h.u.build.buildcurrent->text(), "");
    EXPECT_EQ(h.news(), "INFO MODE SELECTED");
    for (const auto &l : h.u.picScroll->Line1) EXPECT_FALSE(l.visible);

    // A press on any cell of the house reports it, here as a tent without market access. A road
    // reports "-" for market access, and a press on empty land leaves both kind and gold
    // unchanged.
    h.press(6, 9);
    EXPECT_EQ(h.u.build.namlbl->text(), "TENT");
    EXPECT_EQ(h.u.build.mailbl->text(), "Maintenance:0");
    EXPECT_EQ(h.u.build.marlbl->text(), "Market access:No");
    EXPECT_EQ(h.u.build.totlbl->text(), "Total:Very bad");
    h.press(5, 10);
    EXPECT_EQ(h.u.build.namlbl->text(), "ROAD");
    EXPECT_EQ(h.u.build.marlbl->text(), "Market access:-");
    h.press(20, 20);
    EXPECT_EQ(h.u.build.namlbl->text(), "EMPTY LAND");
    EXPECT_EQ(h.kind(20, 20), 0);
    EXPECT_EQ(h.cs->gold, gold);

    // Going back to build mode hides the panel and clears the name label.
    h.choose(h.u.build.building);
    EXPECT_TRUE(h.u.build.tileinfo->isHidden());
    EXPECT_EQ(h.u.build.namlbl->text(), "");
}
