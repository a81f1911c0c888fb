// The menu's ways into the game screen: the campaign list and its briefing,
// the puzzle list, the open-play options, DEMO GAME and LOAD GAME, and the
// launch timers that open the game screen and close the menu.
#include "flow/firstmenu.h"

#include "model/decimal.h"
#include "rules/menutables.h"

namespace qv {

namespace {
// Campaign progress while the menu shows: the next mission to play.
int progress(const gamesetup &gs) { return int(gs.gamemode); }

// A game on a fresh map in the first year (a puzzle, open play, the
// demonstration): no campaign town to continue, no saved game to load, and
// no won mission left for the next menu's briefing.
void freshmaplaunch(gamesetup &gs, double gamemode)
{
    gs.gamemode = gamemode;
    gs.year = startyear;
    gs.campaignstart = 0;
    gs.newmap = 1;
    gs.missiondone = 0;
    gs.loadonstart = 0;
}
} // namespace

// --- campaign list and briefing ------------------------------------------------------

void firstmenu::Label6_MouseMove(int index)
{
    if (index < 0 || index > 9) return;
    for (auto *l : campp.Label6) l->setbordered(false);
    campp.Label6[index]->setbordered(true);
    const mission &m = missions[index];
    campp.difflbl->setText(QString::fromLatin1(m.part->difficultyline));
    campp.mapsizelbl->setText(QString::fromLatin1(m.part->mapsizeline));
    campp.fertilelbl->setText(QString::fromLatin1(m.part->fertilityline));
    campp.statuslbl->setText(progress(gs) > index + 1 ? QStringLiteral("Status: COMPLETED")
                                                       : QStringLiteral("Status: NOT COMPLETED"));
}

void firstmenu::Frame9_MouseMove()
{
    for (auto *l : campp.Label6) l->setbordered(false);
    campp.difflbl->setText(QStringLiteral("Difficulty: "));
    campp.mapsizelbl->setText(QStringLiteral("Map size: "));
    campp.fertilelbl->setText(QStringLiteral("Land fertiliy: "));
    campp.statuslbl->setText(QStringLiteral("Status: "));
}

void firstmenu::Command1_MouseMove() { Frame9_MouseMove(); }

void firstmenu::fillbriefing(const QString &title, const QString &story, const QString &goal)
{
    briefp.Frame1.setcaption(title);
    briefp.cpgninfo->setText(story);
    briefp.goalinfo->setText(goal);
}

void firstmenu::Label6_Click(int index)
{
    clicksound();
    if (index < 0 || index > 9) return;
    selmission = index;
    notice.command7->hide();
    // Missions open in story order: mission n waits until n - 1 is won.
    if (index >= 1 && progress(gs) < index + 1) {
        notice.command7->show();
        notice.command7->raise();
        timers[firstmenutimer::Timer1].start();
        return;
    }
    const mission &m = missions[index];
    fillbriefing(QString::fromStdString(missiontitle(m)), QString::fromLatin1(m.story),
                 QString::fromLatin1(m.goaltext));
    centre(briefp.Framecpgn);
    campp.campaign->hide();
    briefp.Framecpgn->show();
    briefp.Framecpgn->raise();
}

void firstmenu::Timer1_Timer()
{
    timers[firstmenutimer::Timer1].stop();
    notice.command7->hide();
}

void firstmenu::showloading(QWidget *launchpanel, firstmenutimer timer)
{
    launchpanel->hide();
    centreandshow(loading.lblloading);
    timers[timer].start();
}

void firstmenu::Command14_Click()
{
    clicksound();
    // The closing briefing after the last mission has nothing to play.
    if (selmission < 0 || selmission > 9) return;
    const int n = int(selmission) + 1;
    const mission &m = missions[n - 1];
    gs.mapsize = m.part->mapsize;
    gs.fertility = m.part->fertility;
    gs.gamemode = n;
    gs.year = m.year;
    showloading(briefp.Framecpgn, firstmenutimer::Timer3);
    gs.campaignstart = 1;
    gs.newmap = 0;
    gs.loadonstart = 0;
}

// --- puzzles --------------------------------------------------------------------------

void firstmenu::setmarks()
{
    for (int n = 1; n <= 10; ++n) {
        QLabel *mark = puzzp.marks[n - 1];
        const QLabel *source = gs.puzzlesolved(n) == 0   ? Picture21
                               : gs.puzzlesolved(n) == 1 ? Picture20
                                                         : nullptr;
        if (!source) continue; // an odd flag leaves its mark as it was
        mark->setPixmap(source->pixmap());
        mark->resize(source->pixmap().size());
    }
}

void firstmenu::stpuzzle_Click()
{
    clicksound();
    newp.startnew->hide();
    setmarks();
    centreandshow(puzzp.Frame15);
}

void firstmenu::Label20_Click(int index)
{
    clicksound();
    if (index < 0 || index > 9) return;
    const puzzle &p = puzzles[index];
    freshmaplaunch(gs, p.mode);
    gs.mapsize = p.mapsize;
    showloading(puzzp.Frame15, firstmenutimer::Timer2);
}

// --- open play --------------------------------------------------------------------------

void firstmenu::Check_Click(int n)
{
    if (n < 1 || n > 9) return;
    // A click on the checked box clears it: the group then has none, and its
    // setting and factor stay as they were.
    if (!openp.Check[n]->isChecked()) return;
    const menu::openplayoption *chosen = nullptr;
    for (const auto &o : menu::openplayoptions)
        if (o.check == n) chosen = &o;
    switch (chosen->group) {
    case menu::optiongroup::mapsize:
        gs.mapsize = chosen->setting;
        mapfactor = chosen->factor;
        break;
    case menu::optiongroup::fertility:
        gs.fertility = chosen->setting;
        fertfactor = chosen->factor;
        break;
    case menu::optiongroup::money:
        gs.startmoney = chosen->setting;
        moneyfactor = chosen->factor;
        break;
    }
    gs.overalldifficulty = moneyfactor * (100 * (mapfactor * fertfactor));
    openp.openplaydiff->setText(QStringLiteral("Overall difficulty:") +
                                QString::fromStdString(decimaltext(gs.overalldifficulty, numberstyle::plain)) + QStringLiteral("%"));
    for (const auto &o : menu::openplayoptions)
        if (o.group == chosen->group && o.check != n) openp.Check[o.check]->setChecked(false);
}

void firstmenu::opengo_Click()
{
    clicksound();
    // Map size, fertility and money stand as the boxes (or the start-up) left them.
    freshmaplaunch(gs, modes::openplay);
    showloading(openp.openplay, firstmenutimer::Timer2);
}

// --- demonstration and saved game ------------------------------------------------------

void firstmenu::mainhelp_Click()
{
    clicksound();
    freshmaplaunch(gs, modes::demonstration);
    gs.mapsize = demonstration::mapsize;
    gs.fertility = demonstration::fertility;
    showloading(mainp.main, firstmenutimer::Timer2);
}

void firstmenu::mainload_Click()
{
    clicksound();
    // The game screen opens as open play and shows its load panel; the other
    // flags travel on as they stand.
    gs.gamemode = modes::openplay;
    showloading(mainp.main, firstmenutimer::Timer4);
}

// --- launch timers -----------------------------------------------------------------------

void firstmenu::Timer2_Timer()
{
    ctx_.host.opengamescreen();
    closemenu();
    // Stays 1 for the rest of the game, for a later LOAD GAME.
    gs.newmap = 1;
}

void firstmenu::Timer3_Timer()
{
    ctx_.host.opengamescreen();
    closemenu();
    gs.campaignstart = 1;
}

void firstmenu::Timer4_Timer()
{
    timers[firstmenutimer::Timer4].stop();
    gs.loadonstart = 1;
    ctx_.host.opengamescreen();
    closemenu();
}

} // namespace qv
