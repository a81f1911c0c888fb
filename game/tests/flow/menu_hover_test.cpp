// The menu's panels: navigation, the polled highlight of the two button
// menus, the description box and the hover borders of the two lists.
#include "menu_fixture.h"


#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::menufixture;

namespace {

// A label counts as lit when its text colour equals this pure yellow; any other colour counts as
// dark.
const QColor yellow(255, 255, 0);

// Moves the faked pointer and lets one 30 ms poll run.
void pointat(menufixture &f, int x, int y)
{
    f.fake.pointer.moveto(x, y);
    f.fake.clock.advance(30);
}

// Keeps the given order and returns the text of each yellow label, so an empty result means
// nothing is highlighted and two entries would mean two items lit at once.
std::vector<std::string> lit(const std::vector<menu::hoverlabel *> &labels)
{
    std::vector<std::string> out;
    for (auto *l : labels)
        if (l->textcolour() == yellow) out.push_back(l->text().toStdString());
    return out;
}

std::vector<menu::hoverlabel *> mainlabels(firstmenu &m)
{
    // The panel's label container is copied into a vector so it compares the same way as the
    // hand-built list of the New Game panel.
    auto a = qvtest::ui(m).mainp.labels();
    return {a.begin(), a.end()};
}
std::vector<menu::hoverlabel *> newlabels(firstmenu &m)
{
    // Fixed order: campaign, puzzle, open play, back. The expected lists hold one item at most, so
    // this order only shows if two labels were lit together.
    return {qvtest::ui(m).newp.stcampaign, qvtest::ui(m).newp.stpuzzle, qvtest::ui(m).newp.stopen, qvtest::ui(m).newp.stback};
}

} // namespace

// One navigation case: `name` becomes the test name, `go` runs the clicks on a freshly opened
// menu, and `shown` lists the object names of the panels expected to be visible afterwards.
struct navcase {
    const char *name;
    void (*go)(firstmenu &);
    std::vector<std::string> shown;
};

class MenuNavigation : public ::testing::TestWithParam<navcase> {};

TEST_P(MenuNavigation, EachClickSoundsAndShowsOnePanelCentred)
{
    // The first config field is the campaign progress; at 3, campaign entry 2 is open, which the
    // "briefing" case needs to reach its briefing.
    menufixture f("3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    // Clearing the recorded sounds after opening leaves only the sounds made by the clicks under
    // test.
    f.fake.sound.calls.clear();
    GetParam().go(m);
    EXPECT_EQ(f.panelsshown(), GetParam().shown);
    EXPECT_FALSE(f.sounds().empty());
    for (const std::string &s : f.sounds()) EXPECT_EQ(s, "sound1.wav");
    // The panel is looked up by the object name in `shown[0]`, so that name must match the
    // widget's objectName exactly.
    QWidget *shown = m.findChild<QWidget *>(QString::fromStdString(GetParam().shown[0]));
    ASSERT_NE(shown, nullptr);
    // Centring on the 800 by 600 menu with integer division: a 300 by 200 panel must sit at (250,
    // 200).
    EXPECT_EQ(shown->pos(), QPoint((800 - shown->width()) / 2, (600 - shown->height()) / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuNavigation,
    ::testing::Values(
        navcase{"newgame", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); }, {"startnew"}},
        navcase{"credits", [](firstmenu &m) { qvtest::ui(m).maincredits_Click(); }, {"Frame10"}},
        navcase{"creditsok", [](firstmenu &m) { qvtest::ui(m).maincredits_Click(); qvtest::ui(m).Command18_Click(); }, {"main"}},
        navcase{"backtomain", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stback_Click(); }, {"main"}},
        navcase{"campaign", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stcampaign_Click(); }, {"campaign"}},
        navcase{"openplay", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stopen_Click(); }, {"openplay"}},
        navcase{"puzzles", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stpuzzle_Click(); }, {"Frame15"}},
        navcase{"campaigncancel",
                [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stcampaign_Click(); qvtest::ui(m).campaignback_Click(); },
                {"startnew"}},
        navcase{"briefingcancel",
                [](firstmenu &m) {
                    qvtest::ui(m).mainnew_Click();
                    qvtest::ui(m).stcampaign_Click();
                    // Entry 0 opens its briefing; Command11 then leaves the briefing and returns
                    // to the campaign list.
                    qvtest::ui(m).Label6_Click(0);
                    qvtest::ui(m).Command11_Click();
                },
                {"campaign"}},
        navcase{"briefing", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stcampaign_Click(); qvtest::ui(m).Label6_Click(2); },
                {"Framecpgn"}},
        navcase{"puzzlecancel", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stpuzzle_Click(); qvtest::ui(m).Command23_Click(); },
                {"startnew"}},
        navcase{"openplaycancel", [](firstmenu &m) { qvtest::ui(m).mainnew_Click(); qvtest::ui(m).stopen_Click(); qvtest::ui(m).openback_Click(); },
                {"startnew"}}),
    [](const auto &info) { return std::string(info.param.name); });

// One poll case: pointer position, which panel is open (the New Game panel when `newpanel` is
// set), the labels expected lit and the item number expected in that panel's hover member.
struct bandcase {
    int x, y;
    bool newpanel;
    std::vector<std::string> lit;
    double hover;
};

class MenuHoverBands : public ::testing::TestWithParam<bandcase> {};

TEST_P(MenuHoverBands, ThePollLightsTheItemUnderThePointer)
{
    const bandcase &c = GetParam();
    menufixture f;
    firstmenu &m = f.open();
    // Only the New Game panel needs a click to be shown; the main panel is already shown after
    // opening.
    if (c.newpanel) qvtest::ui(m).mainnew_Click();
    f.fake.sound.calls.clear();
    pointat(f, c.x, c.y);
    EXPECT_EQ(lit(c.newpanel ? newlabels(m) : mainlabels(m)), c.lit);
    EXPECT_EQ(c.newpanel ? qvtest::ui(m).newhover : qvtest::ui(m).mainhover, c.hover);
    // The highlight sound plays only when an item lights up; a point that lights nothing must stay
    // silent.
    EXPECT_EQ(f.sounds(), c.lit.empty() ? std::vector<std::string>{} : std::vector<std::string>{"sound2.wav"});
}

// The main panel's band runs from x 330 to 470 inclusive: 329 and 471 light nothing. NEW GAME
// covers y 241 to 264, and 265 falls in a gap. The same x and y can light different items on the
// two panels, so each case names its panel.
INSTANTIATE_TEST_SUITE_P(
    Points, MenuHoverBands,
    ::testing::Values(bandcase{330, 241, false, {"NEW GAME"}, 1}, bandcase{470, 264, false, {"NEW GAME"}, 1},
                      bandcase{329, 250, false, {}, 0}, bandcase{471, 250, false, {}, 0},
                      bandcase{400, 265, false, {}, 0}, bandcase{400, 290, false, {"LOAD GAME"}, 2},
                      bandcase{400, 330, false, {"DEMO GAME"}, 3}, bandcase{400, 370, false, {"CREDITS"}, 5},
                      bandcase{400, 420, false, {"EXIT GAME"}, 6}, bandcase{400, 420, true, {"BACK TO MAIN"}, 3},
                      bandcase{400, 300, true, {}, 0}, bandcase{400, 170, true, {"CAMPAIGN"}, 1},
                      bandcase{400, 215, true, {"PUZZLE PLAY"}, 4}, bandcase{400, 260, true, {"OPEN PLAY"}, 2}));

TEST(MenuHover, MovingBetweenItemsSoundsOncePerNewItemAndNotWhileResting)
{
    menufixture f;
    firstmenu &m = f.open();
    // Two polls on the same item followed by three seconds without movement must still give
    // exactly one sound.
    pointat(f, 400, 250);
    pointat(f, 400, 250);
    f.fake.clock.advance(3000); // resting for seconds
    EXPECT_EQ(f.sounds().size(), 1u);
    // A move onto a new item plays the sound again, giving two sounds in all.
    pointat(f, 400, 290);
    EXPECT_EQ(lit(mainlabels(m)), std::vector<std::string>{"LOAD GAME"});
    EXPECT_EQ(f.sounds(), (std::vector<std::string>{"sound2.wav", "sound2.wav"}));
    // Leaving the band sideways darkens the labels but keeps the item number.
    pointat(f, 100, 290);
    EXPECT_TRUE(lit(mainlabels(m)).empty());
    EXPECT_EQ(qvtest::ui(m).mainhover, 2);
}

TEST(MenuHover, WithSoundEffectsOffTheHighlightIsSilent)
{
    menufixture f;
    firstmenu &m = f.open();
    // Turning sound effects off after opening still leaves the highlight working; only the sound
    // goes.
    f.gs.soundon = 0;
    pointat(f, 400, 250);
    EXPECT_EQ(lit(mainlabels(m)), std::vector<std::string>{"NEW GAME"});
    EXPECT_TRUE(f.sounds().empty());
}

TEST(MenuHover, AHiddenMenuIsNotPolled)
{
    menufixture f;
    firstmenu &m = f.open();
    // Opening the credits hides the main panel, so a pointer over where NEW GAME was must light
    // nothing.
    qvtest::ui(m).maincredits_Click();
    f.fake.sound.calls.clear();
    pointat(f, 400, 250);
    EXPECT_TRUE(lit(mainlabels(m)).empty());
    EXPECT_TRUE(f.sounds().empty());
    // The poll keeps reading the pointer while the panel is hidden; only the highlighting is
    // skipped.
    EXPECT_GT(f.fake.pointer.calls, 0); // the pointer is still asked
}

TEST(MenuHover, TheDescriptionBoxFollowsThePointer)
{
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    // The description box starts empty when the New Game panel opens.
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(), "");
    qvtest::ui(m).stcampaign_MouseMove();
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(), " In the campaign mode you are offered ten missions with increasing difficulty");
    qvtest::ui(m).stopen_MouseMove();
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(),
              "In the open play mode, there are no specific goals to be met,you can build your city as you like");
    qvtest::ui(m).stpuzzle_MouseMove();
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(), "This is a funny but difficult mode,consists of ten challenging missions");
    qvtest::ui(m).stback_MouseMove();
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(), "Back to main menu");
    // A move over the panel frame outside the items clears the description again.
    qvtest::ui(m).Frame7_MouseMove();
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(), "");
}

TEST(MenuHover, PuzzleEntriesTakeTheBorderOneAtATimeWithAClick)
{
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stpuzzle_Click();
    f.fake.sound.calls.clear();
    // Every change of puzzle entry plays sound1, a repeat on the same entry plays nothing, and
    // only the last entry touched keeps its border. This sequence therefore gives three sounds and
    // ends with entry 0 alone bordered.
    qvtest::ui(m).Label20_MouseMove(0);
    qvtest::ui(m).Label20_MouseMove(0); // still on it: no sound
    qvtest::ui(m).Label20_MouseMove(1);
    qvtest::ui(m).Label20_MouseMove(0);
    EXPECT_EQ(f.sounds(), (std::vector<std::string>{"sound1.wav", "sound1.wav", "sound1.wav"}));
    for (int k = 0; k < 10; ++k) EXPECT_EQ(qvtest::ui(m).puzzp.Label20[k]->bordered(), k == 0) << k;
}

// `progress` becomes the first config field and `entry` is the campaign list index the pointer
// moves onto.
struct detailcase {
    int progress, entry;
    const char *status;
    const char *difficulty, *mapsize, *fertility;
};

class MenuCampaignDetail : public ::testing::TestWithParam<detailcase> {};

TEST_P(MenuCampaignDetail, ShowsTheMissionLinesAndItsStatus)
{
    const detailcase &c = GetParam();
    // The remaining eleven config fields stay zero, so no puzzle flags are set.
    menufixture f((std::to_string(c.progress) + ",0,0,0,0,0,0,0,0,0,0,0\r\n").c_str());
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stcampaign_Click();
    f.fake.sound.calls.clear();
    qvtest::ui(m).Label6_MouseMove(c.entry);
    // In the cases, an entry reads COMPLETED exactly when its index is below progress minus one:
    // at progress 4, entry 2 is completed and entry 3 is not.
    EXPECT_EQ(qvtest::ui(m).campp.statuslbl->text(), c.status);
    EXPECT_EQ(qvtest::ui(m).campp.difflbl->text(), c.difficulty);
    EXPECT_EQ(qvtest::ui(m).campp.mapsizelbl->text(), c.mapsize);
    EXPECT_EQ(qvtest::ui(m).campp.fertilelbl->text(), c.fertility);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(qvtest::ui(m).campp.Label6[k]->bordered(), k == c.entry);
    // Unlike the puzzle list, moving over a campaign entry plays no sound.
    EXPECT_TRUE(f.sounds().empty());
    // Leaving the list for its frame clears every border and cuts the detail labels back to their
    // bare captions.
    qvtest::ui(m).Frame9_MouseMove();
    for (auto *l : qvtest::ui(m).campp.Label6) EXPECT_FALSE(l->bordered());
    EXPECT_EQ(qvtest::ui(m).campp.statuslbl->text(), "Status: ");
    EXPECT_EQ(qvtest::ui(m).campp.fertilelbl->text(), "Land fertiliy: ");
}

INSTANTIATE_TEST_SUITE_P(Progress, MenuCampaignDetail,
                         ::testing::Values(detailcase{1, 0, "Status: NOT COMPLETED", "Difficulty: Easy",
                                                      "Map size: Small", "Land fertiliy: Good"},
                                           detailcase{4, 2, "Status: COMPLETED", "Difficulty: Easy",
                                                      "Map size: Small", "Land fertiliy: Good"},
                                           detailcase{4, 3, "Status: NOT COMPLETED", "Difficulty: Intermediate",
                                                      "Map size: Medium", "Land fertiliy: Normal"},
                                           detailcase{2, 6, "Status: NOT COMPLETED", "Difficulty: Hard",
                                                      "Map size: Small", "Land fertiliy: Bad"},
                                           detailcase{4, 9, "Status: NOT COMPLETED", "Difficulty: Very Hard",
                                                      "Map size: Very Small", "Land fertiliy: Bad"},
                                           detailcase{11, 9, "Status: COMPLETED", "Difficulty: Very Hard",
                                                      "Map size: Very Small", "Land fertiliy: Bad"}));

TEST(MenuCampaign, TheListOpensWithTheStatusOfTheFirstMission)
{
    // At progress 1 the first mission is still open; at progress 2 it is done. The status label
    // has to show this as soon as the list opens, before any pointer move.
    for (int progress : {1, 2}) {
        menufixture f((std::to_string(progress) + ",0,0,0,0,0,0,0,0,0,0,0\r\n").c_str());
        firstmenu &m = f.open();
        qvtest::ui(m).mainnew_Click();
        qvtest::ui(m).stcampaign_Click();
        EXPECT_EQ(qvtest::ui(m).campp.statuslbl->text(), progress == 1 ? "Status: NOT COMPLETED" : "Status: COMPLETED");
    }
}

TEST(MenuCampaign, ALockedEntryShowsTheNoticeForOneAndAQuarterSeconds)
{
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stcampaign_Click();
    // Entry 1 is taken as locked under the default config; the click still records it as the
    // selected mission.
    qvtest::ui(m).Label6_Click(1);
    EXPECT_EQ(qvtest::ui(m).selmission, 1);
    EXPECT_FALSE(qvtest::ui(m).notice.command7->isHidden());
    EXPECT_EQ(qvtest::ui(m).notice.command7->pos(), QPoint(248, 536));
    EXPECT_EQ(qvtest::ui(m).notice.Command77->text(), "Complete the previous missions first");
    EXPECT_EQ(f.panelsshown(), std::vector<std::string>{"campaign"});
    // Timer1 hides the notice after exactly 1250 ms: still visible at 1249, hidden one millisecond
    // later, and the timer then stops itself.
    f.fake.clock.advance(1249);
    EXPECT_FALSE(qvtest::ui(m).notice.command7->isHidden());
    f.fake.clock.advance(1);
    EXPECT_TRUE(qvtest::ui(m).notice.command7->isHidden());
    EXPECT_FALSE(qvtest::ui(m).timers[firstmenutimer::Timer1].enabled());
}

TEST(MenuCampaign, LeavingTheListHidesTheNotice)
{
    menufixture f;
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stcampaign_Click();
    // Entry 5 is locked here, so this click only raises the notice.
    qvtest::ui(m).Label6_Click(5);
    qvtest::ui(m).campaignback_Click();
    EXPECT_TRUE(qvtest::ui(m).notice.command7->isHidden());
    EXPECT_EQ(f.panelsshown(), std::vector<std::string>{"startnew"});
}

TEST(MenuCampaign, AnOpenEntryShowsItsBriefing)
{
    menufixture f("4,0,0,0,0,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stcampaign_Click();
    // At progress 4, entry 3 is open and shows the briefing for MISSION 4.
    qvtest::ui(m).Label6_Click(3);
    EXPECT_EQ(qvtest::caption(qvtest::ui(m).briefp.Frame1), "MISSION 4");
    EXPECT_EQ(qvtest::ui(m).briefp.goalinfo->text(), " 1000 people in one year");
    EXPECT_EQ(qvtest::ui(m).briefp.cpgninfo->text(),
              "    Since you proved yourself ,I will give you an important duty,my advisors suggest that good places "
              "in the shores of our kingdom may be  good harbors for trade ships,so I made an harbor build in such a "
              "location,now you will build a village for merchants which will provide our kingdom high taxes,you "
              "will receive regular food supply so build a town quickly");
    qvtest::ui(m).Command11_Click();
    // Entry 4 is locked at progress 4, so the click must leave the campaign list showing and open
    // no briefing.
    qvtest::ui(m).Label6_Click(4); // locked at progress 4
    EXPECT_EQ(f.panelsshown(), std::vector<std::string>{"campaign"});
}

namespace {
// Sends a real MouseMove with no buttons held, aimed at the centre of the widget through Qt's
// event dispatch. Unlike calling a `_MouseMove` handler directly, this runs whatever event
// handling the menu has attached.
void movepointerover(QWidget *w)
{
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
} // namespace

TEST(MenuHover, APointerMoveOnAnEntryIsNotUndoneByTheListBehindIt)
{
    // At progress 3, entry 1 is completed, which gives the status checked below.
    menufixture f("3,0,0,0,0,0,0,0,0,0,0,0\r\n");
    firstmenu &m = f.open();
    qvtest::ui(m).mainnew_Click();
    qvtest::ui(m).stcampaign_Click();
    movepointerover(qvtest::ui(m).campp.Label6[1]);
    EXPECT_TRUE(qvtest::ui(m).campp.Label6[1]->bordered());
    EXPECT_EQ(qvtest::ui(m).campp.difflbl->text(), "Difficulty: Easy");
    EXPECT_EQ(qvtest::ui(m).campp.statuslbl->text(), "Status: COMPLETED");
    // A real move over the list frame must clear the border set by the move on the entry, and must
    // not be skipped.
    movepointerover(qvtest::ui(m).campp.Frame9);
    EXPECT_FALSE(qvtest::ui(m).campp.Label6[1]->bordered());
    EXPECT_EQ(qvtest::ui(m).campp.statuslbl->text(), "Status: ");

    qvtest::ui(m).campaignback_Click();
    movepointerover(qvtest::ui(m).newp.stopen);
    EXPECT_EQ(qvtest::ui(m).newp.Label4->text(),
              "In the open play mode, there are no specific goals to be met,you can build your city as you like");
    qvtest::ui(m).Command23_Click();
    qvtest::ui(m).stpuzzle_Click();
    f.fake.sound.calls.clear();
    // A real move onto puzzle entry 4 both borders it and plays one click sound.
    movepointerover(qvtest::ui(m).puzzp.Label20[4]);
    EXPECT_TRUE(qvtest::ui(m).puzzp.Label20[4]->bordered());
    EXPECT_EQ(f.sounds(), std::vector<std::string>{"sound1.wav"});
}
