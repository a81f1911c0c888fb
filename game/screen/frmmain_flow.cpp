// The game screen's handlers of saved games and the campaign continuation.
#include "screen/frmmain.h"

#include "model/clock.h"
#include "model/decimal.h"
#include "model/newgame.h"
#include "rules/gamestatefile.h"
#include "rules/goals.h"
#include "rules/loadedgame.h"

#include <QFile>
#include <QMessageBox>

namespace qv {

namespace {

constexpr const char *loaderror = "Error loading saved game";
constexpr const char *saveerror = "Save Error";

// The missions that go on with the town of the mission before them, read
// from its campaign file.
const mission *continuedmission(double gamemode)
{
    const mission *m = missionfor(gamemode);
    return m && !m->newmap ? m : nullptr;
}

std::string filenameof(const QString &name) { return QFile::encodeName(name).toStdString(); }

bool ispuzzle(double gamemode) { return gamemode >= modes::firstpuzzle && gamemode <= modes::lastpuzzle; }

} // namespace

void frmMain::wireflow()
{
    wiregoals();
    save.cmdsave->onclick = [this] { cmdsave_Click(); };
    save.Cancelsave->onclick = [this] { Cancelsave_Click(); };
    load.cmdload->onclick = [this] { cmdload_Click(); };
    load.cmdcancel->onclick = [this] { cmdcancel_Click(); };
    modalbox = [this](const std::string &text, const std::string &title) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

bool frmMain::modal(const std::string &text, const std::string &title)
{
    // Other handlers run while the box is up; one of them may close the
    // screen, which is then deleted only after this handler has ended.
    ++nested_;
    if (modalbox) modalbox(text, title);
    --nested_;
    if (!closed_) return true;
    if (deletepending_ && nested_ == 0) {
        deletepending_ = false;
        deleteLater();
    }
    return false;
}

// --- SAVE GAME ------------------------------------------------------------------------

void frmMain::savegame_Click()
{
    clicksound();
    menu.gamemenu->hide();
    save.refresh();
    save.showforplay();
}

void frmMain::cmdsave_Click()
{
    clicksound();
    std::string target;
    const QString typed = save.txtsavename->text();
    if (!typed.isEmpty()) {
        // ".sav" goes on whatever the name already ends with.
        const std::string name = filenameof(typed) + gamestate::extension;
        if (const fileoutcome ok = checksavename(filenameof(typed)); !ok.ok) {
            modal(ok.message, saveerror);
            return;
        }
        target = pf.folder.file(name);
    } else {
        const QString chosen = selectedname(save.File2);
        if (chosen.isEmpty()) {
            modal("Choose from the list or enter a new one!", saveerror);
            return;
        }
        target = pf.folder.file(filenameof(chosen));
    }
    if (const fileoutcome written = writegamestate(target, cs, gs); !written.ok) {
        // The frame stays open for another name.
        modal(written.message, saveerror);
        return;
    }
    save.framesave->hide();
    shownews("Game saved");
}

void frmMain::Cancelsave_Click()
{
    clicksound();
    save.framesave->hide();
    menu.open();
}

// --- LOAD GAME ------------------------------------------------------------------------

void frmMain::ldgame_Click()
{
    clicksound();
    menu.gamemenu->hide();
    load.refresh();
    showloadframe();
}

void frmMain::showloadframe() { load.showforplay(); }

void frmMain::cmdload_Click()
{
    clicksound();
    if (selectedname(load.File1).isEmpty()) {
        modal("Please select a game for loading", loaderror);
        return;
    }
    auto &paused = load.paused;
    paused = {};
    if (!puzzle.Frame21->isHidden()) {
        paused.panels.push_back(puzzle.Frame21);
        paused.puzzletest = timers[frmmaintimer::Timer14].enabled();
        puzzle.Frame21->hide();
        timers[frmmaintimer::Timer14].stop();
    }
    picScroll->clear();
    if (gs.loadonstart == 1) {
        cs.musicseconds = 0;
        cs.musictrack = 0;
        setmusicchoice("Auto play");
    }
    timers[frmmaintimer::Timer3].start();
    for (QWidget *w : {static_cast<QWidget *>(top.Frame14), static_cast<QWidget *>(side.Frame6),
                       static_cast<QWidget *>(build.tileinfo), static_cast<QWidget *>(side.Frame2)})
        if (!w->isHidden()) paused.panels.push_back(w);
    top.Frame14->hide();
    load.frameload->hide();
    side.Frame6->hide();
    build.tileinfo->hide();
    side.Frame2->hide();
    load.shownotice();
    picScroll->hideoutline();
    paused.scrolling = timers[frmmaintimer::Timer5].enabled();
    timers[frmmaintimer::Timer5].stop();
    picScroll->move(boardstart::left, boardstart::top);
    cs.scrollx = 0;
    cs.scrolly = 0;
    paused.walkers = timers[frmmaintimer::Timer6].enabled();
    timers[frmmaintimer::Timer6].stop();
}

void frmMain::cmdcancel_Click()
{
    clicksound();
    load.frameload->hide();
    if (gs.loadonstart == 1)
        timers[frmmaintimer::Timer10].start();
    else
        menu.open();
}

void frmMain::Timer3_Timer()
{
    // One read per click, whatever comes of it.
    timers[frmmaintimer::Timer3].stop();
    picScroll->hideoutline();
    const QString chosen = selectedname(load.File1);
    const fileoutcome read = chosen.isEmpty()
                                 ? fileoutcome::failed("Please select a game for loading")
                                 : readgamestate(pf.folder.file(filenameof(chosen)), cs, gs);
    if (!read.ok) {
        loadfailed(read.message);
        return;
    }
    afterload();
    gs.loadonstart = 0;
    timers[frmmaintimer::Timer2].start();
    if (cs.spriteson == 1) timers[frmmaintimer::Timer6].start();
    if (ispuzzle(gs.gamemode)) {
        timers[frmmaintimer::Timer14].start();
        puzzle.label18->setText(QString::fromStdString(puzzlebanner(whole(gs.gamemode))));
    }
}

// The file was refused and nothing of the game changed: the screen comes back
// as the click found it, and the list offers another choice.
void frmMain::loadfailed(const std::string &message)
{
    auto &paused = load.paused;
    load.Frametoload->hide();
    for (const auto &w : paused.panels)
        if (w) w->show();
    if (paused.puzzletest) timers[frmmaintimer::Timer14].start();
    if (paused.scrolling) timers[frmmaintimer::Timer5].start();
    if (paused.walkers) timers[frmmaintimer::Timer6].start();
    // On a screen opened for loading the click started the music for the
    // game to come; no game plays, so it stops until a load succeeds.
    if (gs.loadonstart == 1) setmusicchoice("Off");
    if (gs.loadonstart != 1) {
        // The board picture was cleared for the load: paint the game again.
        render.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
        render.DrawTiles2(tallset.width, tallset.height, tallset.offsety, tallset.size);
    }
    paused = {};
    if (!modal(message, loaderror)) return;
    load.refresh();
    if (gs.loadonstart == 1)
        load.showcentred();
    else
        showloadframe();
}

// --- The rebuild after a read ------------------------------------------------------------

void frmMain::afterload()
{
    freshstateforload(cs, gs, rnd);
    if (cs.spriteson == 1) {
        timers[frmmaintimer::Timer7].start();
        timers[frmmaintimer::Timer6].stop();
    } else {
        timers[frmmaintimer::Timer7].stop();
        timers[frmmaintimer::Timer6].stop();
    }
    render.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    settleloadedtown(cs);
    map.showview();
    settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
    build.tileinfo->show();
    shownews("Game loaded");
    timers[frmmaintimer::Timer5].start();
    side.Frame6->show();
    build.tileinfo->show();
    side.Frame2->show();
    load.Frametoload->hide();
    top.Frame14->show();
    build.tileinfo->move(642, 347);
    build.Label4->setText(QStringLiteral("INFO MODE"));
    build.buildcurrent->setText(QString());
    build.buildprice->setText(QString());
    // A speed that is none of the three leaves the caption as it was.
    if (const std::string speedtext = speedcaption(cs.speed); !speedtext.empty())
        prefs.gamespeed->setText(QString::fromStdString(speedtext));
    // Build buttons: the four that unlock, shown for what the game has unlocked,
    // from the same table as the unlocks during play.
    for (const unlockinfo &u : unlocks) build.command1[u.button()]->hide();
    for (const unlockinfo &u : unlocks)
        if (cs.unlocked(u.slot) == 1) showbuildbutton(u.button());
}

// --- The campaign continuation ------------------------------------------------------------

void frmMain::loadmission()
{
    if (gs.gamemode >= modes::openplay) return;
    picScroll->hideoutline();
    if (gs.campaignstart != 1) return;
    const auto *mission = continuedmission(gs.gamemode);
    if (!mission) return; // a mission on a new map reads no town
    const int number = mission->goal.mission;
    const fileoutcome read = readgamestate(pf.folder.file(campaignfilename(number)), cs, gs, number);
    if (!read.ok) {
        // Without the town of the mission before, this one begins on a new map.
        gs.newmap = 1;
        gs.campaignstart = 0;
        showmessage(" " + read.message + " The mission begins on a new map.");
        return;
    }
    afterload();
    if (mission->foodtaken != 0) cs.food = cs.food - mission->foodtaken;
    if (mission->goldtaken != 0) cs.gold = cs.gold - mission->goldtaken;
    if (!mission->fileyear) gs.year = mission->year;
    cs.month = 1;
    for (int c = -4; c <= 50; ++c)
        for (int r = 1; r <= 18; ++r) cs.statushistory(c, r) = 0;
    gs.campaignstart = 0;
    // The top bar was written from the file before the mission's own opening:
    // the clock would not put the right date there before the month ends.
    settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
}

} // namespace qv
