// The music schedule and choice, the preferences frame and the sound effects.
#include "tests/gamescreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::gamescreen;
using qvtest::testsources;

namespace {

// The seconds of the schedule at which a theme was opened, with its number.
std::vector<std::pair<int, int>> themestarts(gamescreen &f, frmMain &s, int seconds)
{
    std::vector<std::pair<int, int>> starts;
    // Each pass is one Timer100 tick, numbered from 1 like the schedule's seconds; only the
    // commands added during that tick are scanned.
    for (int t = 1; t <= seconds; ++t) {
        const auto before = f.fake.music.commands.size();
        qvtest::ui(s).Timer100_Timer();
        for (auto i = before; i < f.fake.music.commands.size(); ++i) {
            const auto &c = f.fake.music.commands[i];
            const auto at = c.find("theme");
            // For an Open command naming a theme, the number is the single character just after
            // the five letters of "theme", so theme3.Mid gives 3.
            if (c.rfind("Open", 0) == 0 && at != std::string::npos) starts.push_back({t, c[at + 5] - '0'});
        }
    }
    return starts;
}

} // namespace

// Themes open at seconds 1, 83, 208, 371 and 525, gaps of 82, 125, 163 and 154 seconds. Theme 5
// then runs 134 seconds before theme 1 opens again at 659.
TEST(Music, AutoPlayGoesThroughTheFiveThemesAndStartsOver)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {83, 2}, {208, 3}, {371, 4}, {525, 5}, {659, 1}};
    EXPECT_EQ(themestarts(f, s, 659), expected);
    EXPECT_TRUE(f.fake.music.playing());
}

// A chosen track sets musictrack to its theme and plays only that theme. It opens at second 1 and
// again at its mark plus one, so Track 3 reopens at 166.
TEST(Music, ATrackRestartsAtItsOwnMark)
{
    struct trackcase {
        const char *choice;
        int theme, mark;
    } cases[] = {{"Track 1", 1, 83}, {"Track 2", 2, 126}, {"Track 3", 3, 165}, {"Track 4", 4, 154}, {"Track 5", 5, 130}};
    for (const auto &c : cases) {
        gamescreen f(testsources(), 5);
        frmMain &s = f.open();
        qvtest::ui(s).setmusicchoice(c.choice);
        EXPECT_EQ(f.cs->musictrack, c.theme);
        const std::vector<std::pair<int, int>> expected = {{1, c.theme}, {c.mark + 1, c.theme}};
        EXPECT_EQ(themestarts(f, s, c.mark + 1), expected) << c.choice;
    }
}

TEST(Music, OffStopsAtOnceAndKeepsTheTrackAndEachChoiceCountsAgain)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    qvtest::ui(s).setmusicchoice("Track 3");
    themestarts(f, s, 10);
    // Off closes the music at once, stops Timer100 and sets musicseconds to 0, but leaves
    // musictrack at 3. Auto play then restarts Timer100, and its first tick opens theme 1, not 3.
    qvtest::ui(s).setmusicchoice("Off");
    EXPECT_EQ(f.fake.music.commands.back(), "close canyon");
    EXPECT_FALSE(f.running(frmmaintimer::Timer100));
    EXPECT_EQ(f.cs->musictrack, 3);
    EXPECT_EQ(f.cs->musicseconds, 0);
    qvtest::ui(s).setmusicchoice("Auto play");
    EXPECT_TRUE(f.running(frmmaintimer::Timer100));
    const auto starts = themestarts(f, s, 1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].second, 1);
    // A value outside the plans counts but never wraps or starts anything.
    f.cs->musictrack = 7;
    f.cs->musicseconds = 700;
    // Five ticks take the count from 700 to 705 with no Open command.
    EXPECT_TRUE(themestarts(f, s, 5).empty());
    EXPECT_EQ(f.cs->musicseconds, 705);
}

TEST(Music, AMissingThemeFailsQuietlyAndTheScheduleTriesAgain)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    // The fake answers the tick's music commands in turn with these results, so the open fails.
    // Nothing plays, yet musicseconds still advances to 1.
    f.fake.music.results = {mci::ok, mci::cannotopen, mci::notopen};
    qvtest::ui(s).Timer100_Timer();
    EXPECT_FALSE(f.fake.music.playing());
    EXPECT_EQ(f.cs->musicseconds, 1);
}

TEST(Preferences, OpeningShowsTheCurrentValuesAndMendsAnOddSpeed)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    // Opening the frame changes a speed of 20 to 25, shown as Normal; a speed of 16 is shown as
    // Fast.
    f.cs->speed = 20;
    f.cs->farmanimation = 0;
    f.cs->spriteson = 1;
    f.gs.soundon = 1;
    qvtest::ui(s).Command5_Click();
    EXPECT_EQ(u.prefs.showpref->geometry(), QRect(200, 200, 265, 241));
    EXPECT_FALSE(u.prefs.showpref->isHidden());
    EXPECT_EQ(f.cs->speed, 25);
    EXPECT_EQ(u.prefs.gamespeed->text(), "Normal");
    // The switch captions show the current states: scrollspeedminus shows gs.soundon, zoomminus
    // shows farmanimation, and spriteonoff shows spriteson.
    EXPECT_EQ(u.prefs.scrollspeedminus->text(), "On");
    EXPECT_EQ(u.prefs.zoomminus->text(), "Off");
    EXPECT_EQ(u.prefs.spriteonoff->text(), "On");
    EXPECT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});
    f.cs->speed = 16;
    qvtest::ui(s).Command5_Click();
    EXPECT_EQ(u.prefs.gamespeed->text(), "Fast");
    // Command7 closes the frame with a second click sound, as the opening did.
    u.prefs.Command7->click();
    EXPECT_TRUE(u.prefs.showpref->isHidden());
    EXPECT_EQ(f.fake.sound.played().size(), 2u);
    QStringList items;
    for (int i = 0; i < u.prefs.Combo1->count(); ++i) items << u.prefs.Combo1->itemText(i);
    EXPECT_EQ(items, QStringList({"Auto play", "Off", "Track 1", "Track 2", "Track 3", "Track 4", "Track 5"}));
}

TEST(Preferences, SoundSwitchIsSilentAndTheNextClickSoundsAgain)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    // scrollspeedminus flips gs.soundon and its caption without any sound either way, and a gmmenu
    // click while sound is off stays silent. The first sound comes from gmmenu only after sound is
    // back on.
    qvtest::ui(s).scrollspeedminus_Click();
    EXPECT_EQ(f.gs.soundon, 0);
    EXPECT_EQ(u.prefs.scrollspeedminus->text(), "Off");
    qvtest::ui(s).gmmenu_Click();
    qvtest::ui(s).scrollspeedminus_Click();
    EXPECT_EQ(f.gs.soundon, 1);
    EXPECT_EQ(u.prefs.scrollspeedminus->text(), "On");
    EXPECT_TRUE(f.fake.sound.calls.empty());
    qvtest::ui(s).gmmenu_Click();
    EXPECT_EQ(f.fake.sound.played(), std::vector<std::string>{"sound1.wav"});
}

TEST(Preferences, FarmAnimationOffBaresEveryFieldAtOnceAndOnWaitsForTheClock)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    const screenui u = f.ui();
    f.cs->tilepic(5, 5) = pics::fieldgrowing;
    f.cs->tilepic(6, 5) = pics::fieldripe;
    f.cs->tilepic(7, 5) = pics::field;
    f.cs->viewmode = 2; // in whatever view is shown
    // A redraw flag far from the fields is set so the check can show that turning animation off
    // clears the flags over the whole grid and presents the board once.
    f.cs->redraw(31, 31) = 1;
    const int presents = u.picScroll->presentcount();
    qvtest::ui(s).zoomminus_Click();
    EXPECT_EQ(f.cs->farmanimation, 0);
    EXPECT_EQ(u.prefs.zoomminus->text(), "Off");
    EXPECT_EQ(f.cs->tilepic(5, 5), pics::field);
    EXPECT_EQ(f.cs->tilepic(6, 5), pics::field);
    EXPECT_EQ(f.cs->redraw(5, 5), 0);
    EXPECT_EQ(f.cs->redraw(31, 31), 0);
    EXPECT_EQ(u.picScroll->presentcount(), presents + 1);
    // Turning animation back on leaves this ripe field as it is; no tile changes at the click.
    f.cs->tilepic(5, 5) = pics::fieldripe;
    qvtest::ui(s).zoomminus_Click();
    EXPECT_EQ(f.cs->farmanimation, 1);
    EXPECT_EQ(u.prefs.zoomminus->text(), "On");
    EXPECT_EQ(f.cs->tilepic(5, 5), pics::fieldripe);
    EXPECT_TRUE(f.fake.sound.calls.empty());
}

TEST(MusicBox, AWheelTurnOverTheClosedBoxChangesNothing)
{
    gamescreen f(testsources(), 5);
    frmMain &s = f.open();
    qvtest::ui(s).Command5_Click();
    qvtest::ui(s).setmusicchoice("Track 2");
    // The commands are cleared after Track 2 is chosen, so any command a wheel turn sent would
    // show up in the check below.
    f.fake.music.commands.clear();
    QComboBox *box = f.ui().prefs.Combo1;
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // Three wheel turns, down, up and a double step down, are sent straight to the closed box.
    // None may change the choice, the track or Timer100.
    for (int delta : {-120, 120, -240}) {
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
    }
    EXPECT_EQ(box->currentText(), "Track 2");
    EXPECT_EQ(f.cs->musictrack, 2);
    EXPECT_TRUE(f.running(frmmaintimer::Timer100));
    EXPECT_TRUE(f.fake.music.commands.empty());
}

TEST(MusicBox, EveryChoiceFitsTheBoxAtItsPlace)
{
    gamescreen f(testsources(), 5);
    f.open();
    QComboBox *box = f.ui().prefs.Combo1;
    EXPECT_EQ(box->geometry(), QRect(112, 8, 97, 27));
    QStyleOptionComboBox opt;
    // The option describes the box as a non-editable combo, so the edit field rect is the area
    // where the current item's label is drawn.
    opt.initFrom(box);
    opt.editable = false;
    opt.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    const QFontMetrics metrics(box->font());
    for (int i = 0; i < box->count(); ++i) {
        // The label is drawn one pixel in from each side of the field.
        EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), field.width() - 2) << box->itemText(i).toStdString();
    }
}

TEST(MusicBox, TheOpenListShowsEveryChoiceInFull)
{
    gamescreen f(testsources(), 5);
    f.open();
    QComboBox *box = f.ui().prefs.Combo1;
    box->window()->show();
    box->showPopup();
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible());
    // No eliding, together with each row being at least as wide as its size hint, means no choice
    // is cut short in the open list.
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    for (int i = 0; i < box->count(); ++i) {
        const QModelIndex row = list->model()->index(i, 0);
        // The row is as wide as its text needs (the highlighted one too).
        EXPECT_GE(list->visualRect(row).width(), list->sizeHintForIndex(row).width()) << box->itemText(i).toStdString();
    }
    box->hidePopup();
}
