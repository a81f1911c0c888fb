#include "flow/ingame.h"

#include "model/catalogue.h"
#include "model/clock.h"
#include "model/decimal.h"
#include "rules/gamestatefile.h"
#include "rules/goals.h"

namespace qv {

namespace {

// The missions that go on with the town of the mission before them, read
// from its campaign file.
const mission *continuedmission(double gamemode)
{
    const mission *m = missionfor(gamemode);
    return m && !m->newmap ? m : nullptr;
}

bool ispuzzle(double gamemode) { return gamemode >= modes::firstpuzzle && gamemode <= modes::lastpuzzle; }

} // namespace

std::string loadmission(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen)
{
    if (gs.gamemode >= modes::openplay) return {};
    screen.hideoutline();
    if (gs.campaignstart != 1) return {};
    const auto *mission = continuedmission(gs.gamemode);
    if (!mission) return {}; // a mission on a new map reads no town
    const int number = mission->goal.mission;
    const fileoutcome read = readgamestate(folder.file(campaignfilename(number)), cs, gs, number);
    if (!read.ok) {
        // Without the town of the mission before, this one begins on a new map.
        gs.newmap = 1;
        gs.campaignstart = 0;
        return " " + read.message + " The mission begins on a new map.";
    }
    screen.afterload();
    if (mission->foodtaken != 0) cs.food = cs.food - mission->foodtaken;
    if (mission->goldtaken != 0) cs.gold = cs.gold - mission->goldtaken;
    if (!mission->fileyear) gs.year = mission->year;
    cs.month = 1;
    for (int c = -4; c <= 50; ++c)
        for (int r = 1; r <= 18; ++r) cs.statushistory(c, r) = 0;
    gs.campaignstart = 0;
    // The top bar was written from the file before the mission's own opening:
    // the clock would not put the right date there before the month ends.
    screen.settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
    return {};
}

void startautomusic(citystate &cs, ingamescreen &screen)
{
    cs.musicseconds = 0;
    cs.musictrack = 0;
    screen.setmusicchoice("Auto play");
}

void hideplay(ingamescreen &screen)
{
    for (QWidget *w : screen.playpanels()) w->hide();
    screen.hideloadframe();
}

void pauseforload(citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused)
{
    frmmaintimers &timers = screen.screentimers();
    paused = {};
    if (QWidget *banner = screen.puzzlebanner(); !banner->isHidden()) {
        paused.panels.push_back(banner);
        paused.puzzletest = timers[frmmaintimer::Timer14].enabled();
        banner->hide();
        timers[frmmaintimer::Timer14].stop();
    }
    screen.clearboard();
    // A screen opened for loading has been silent until now.
    if (gs.loadonstart == 1) startautomusic(cs, screen);
    timers[frmmaintimer::Timer3].start();
    for (QWidget *w : screen.playpanels())
        if (!w->isHidden()) paused.panels.push_back(w);
    hideplay(screen);
    screen.showloadnotice();
    screen.hideoutline();
    paused.scrolling = timers[frmmaintimer::Timer5].enabled();
    timers[frmmaintimer::Timer5].stop();
    screen.homeboard();
    cs.scrollx = 0;
    cs.scrolly = 0;
    paused.walkers = timers[frmmaintimer::Timer6].enabled();
    timers[frmmaintimer::Timer6].stop();
}

void resumeafterrefusal(const gamesetup &gs, ingamescreen &screen, loadpause &paused)
{
    frmmaintimers &timers = screen.screentimers();
    screen.hideloadnotice();
    for (const auto &w : paused.panels)
        if (w) w->show();
    if (paused.puzzletest) timers[frmmaintimer::Timer14].start();
    if (paused.scrolling) timers[frmmaintimer::Timer5].start();
    if (paused.walkers) timers[frmmaintimer::Timer6].start();
    // On a screen opened for loading the click started the music for the
    // game to come; no game plays, so it stops until a load succeeds.
    if (gs.loadonstart == 1)
        screen.setmusicchoice("Off");
    else
        screen.repaintgame(); // the board picture was cleared for the load
    paused = {};
}

void resumeafterload(const citystate &cs, gamesetup &gs, ingamescreen &screen)
{
    frmmaintimers &timers = screen.screentimers();
    gs.loadonstart = 0;
    timers[frmmaintimer::Timer2].start();
    if (cs.spriteson == 1) timers[frmmaintimer::Timer6].start();
    if (ispuzzle(gs.gamemode)) screen.startpuzzletest(puzzlebanner(whole(gs.gamemode)));
}

} // namespace qv
