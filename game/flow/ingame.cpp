#include "flow/ingame.h"

#include "model/catalogue.h"
#include "model/clock.h"
#include "model/decimal.h"
#include "model/earthquake.h"
#include "rules/gamestatefile.h"
#include "rules/goals.h"
#include "rules/loadedgame.h"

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

// The next mission's town, in the game-state file's layout. Returns the
// problem for the player, or "".
std::string writecampaignfile(const citystate &cs, const gamesetup &gs, const std::string &path)
{
    const fileoutcome written = writegamestate(path, cs, gs);
    return written.ok ? std::string() : written.message;
}

// A screen opened for loading: the LOAD GAME frame over a cleared board, and
// the clock and walkers still until a game is read.
void loadatstart(const gamesetup &gs, ingamescreen &screen)
{
    if (gs.loadonstart != 1) return;
    frmmaintimers &timers = screen.screentimers();
    hideplay(screen);
    screen.hideoutline();
    timers[frmmaintimer::Timer5].stop();
    timers[frmmaintimer::Timer6].stop();
    screen.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    screen.clearboard();
    screen.showloadcentred();
    timers[frmmaintimer::Timer2].stop();
    timers[frmmaintimer::Timer7].stop();
}

} // namespace

void openscreen(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder, ingamescreen &screen)
{
    cs.tilewidth = tallset.width;
    cs.tileheight = tallset.height;
    cs.boardsize = tallset.size;
    cs.tileoffsety = tallset.offsety;
    screen.homeboard();
    cs.scrollx = 0;
    cs.scrolly = 0;
    // A quake of the game before ends with it: no shaking, no report here.
    resetquake(cs, screen);
    screen.screentimers()[frmmaintimer::Timer14].stop();
    screen.puzzlebanner()->hide();
    // A screen opened for loading stays silent until the load starts the music.
    if (gs.loadonstart != 1) startautomusic(cs, screen);
    if (const std::string problem = loadmission(cs, gs, rnd, folder, screen); !problem.empty())
        screen.showmessage(problem);
    newgame(cs, gs, rnd, screen);
    loadatstart(gs, screen);
    screen.drawscenery();
}

std::string loadmission(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
                        ingamescreen &screen)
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
    afterload(cs, gs, rnd, screen);
    if (mission->foodtaken != 0) cs.food = cs.food - mission->foodtaken;
    if (mission->goldtaken != 0) cs.gold = cs.gold - mission->goldtaken;
    if (!mission->fileyear) gs.year = mission->year;
    cs.month = 1;
    clearstatushistory(cs);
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
    // A quake would shake the board away from the place just given to it,
    // and bring down buildings of the town being loaded.
    paused.quake = timers[frmmaintimer::Timer12].enabled();
    timers[frmmaintimer::Timer12].stop();
}

void resumeafterrefusal(const citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused)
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
    if (paused.quake) {
        // The board where the shake had it (the repaint put it in its
        // place), so that it still ends there.
        if (cs.quakephase == 1) screen.shiftboard(-quakeshift);
        timers[frmmaintimer::Timer12].start();
    }
    paused = {};
}

std::string loadtick(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
                     const std::string &chosen, ingamescreen &screen, loadpause &paused)
{
    // One read per click, whatever comes of it.
    screen.screentimers()[frmmaintimer::Timer3].stop();
    screen.hideoutline();
    const fileoutcome read = chosen.empty() ? fileoutcome::failed("Please select a game for loading")
                                            : readgamestate(folder.file(chosen), cs, gs);
    if (!read.ok) {
        resumeafterrefusal(cs, gs, screen, paused);
        return read.message;
    }
    afterload(cs, gs, rnd, screen);
    resumeafterload(cs, gs, screen);
    return {};
}

void resumeafterload(const citystate &cs, gamesetup &gs, ingamescreen &screen)
{
    frmmaintimers &timers = screen.screentimers();
    gs.loadonstart = 0;
    timers[frmmaintimer::Timer2].start();
    if (cs.spriteson == 1) timers[frmmaintimer::Timer6].start();
    if (ispuzzle(gs.gamemode)) screen.startpuzzletest(puzzlebanner(whole(gs.gamemode)));
}

void afterload(citystate &cs, gamesetup &gs, randomsource &rnd, ingamescreen &screen)
{
    frmmaintimers &timers = screen.screentimers();
    // A saved game holds no quake: one of the game before (or one its clock
    // began while the load waited) ends here unreported; the board is drawn
    // afresh in its place below.
    resetquake(cs, screen);
    freshstateforload(cs, gs, rnd);
    timers[frmmaintimer::Timer7].setenabled(cs.spriteson == 1);
    timers[frmmaintimer::Timer6].stop();
    screen.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    settleloadedtown(cs);
    screen.showview();
    screen.settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
    screen.showinfobox();
    screen.shownews("Game loaded");
    timers[frmmaintimer::Timer5].start();
    screen.showsidepanel();
    screen.hideloadnotice();
    screen.showtopbar();
    screen.infomode();
    // A speed that is none of the three leaves the caption as it was.
    if (const std::string speedtext = speedcaption(cs.speed); !speedtext.empty())
        screen.setcaption(caption::gamespeed, speedtext);
    // Build buttons: the four that unlock, shown for what the game has unlocked,
    // from the same table as the unlocks during play.
    for (const unlockinfo &u : unlocks) screen.hidebuildbutton(u.button());
    for (const unlockinfo &u : unlocks)
        if (cs.unlocked(u.slot) == 1) screen.showbuildbutton(u.button());
}

void checkmission(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen)
{
    // One result per game: the screen is on its way back to the menu.
    if (screen.resultshown()) return;
    frmmaintimers &timers = screen.screentimers();
    if (const missiongoal *goal = missiondue(gs.gamemode, gs.year)) {
        if (goal->apartmentsonly) cs.lowhousing = tentorhouse(cs) ? 1 : 0;
        if (missionmet(*goal, cs, cs.lowhousing == 1)) {
            gs.gamemode = goal->mission + 1;
        } else {
            screen.showresult(results::failed);
            timers[frmmaintimer::Timer11].start();
            return;
        }
    } else if (gs.gamemode != modes::campaignfinished) {
        return;
    }

    // Won: the next mission's town first, then the progress that opens it;
    // the clock stops (the town is written with the clock as it stands).
    timers[frmmaintimer::Timer2].stop();
    const missionrecord record = recordmission(cs, gs, folder.file(progressfilename), [&] {
        // The finished campaign has no next town.
        if (gs.gamemode >= modes::campaignfinished) return std::string();
        return writecampaignfile(cs, gs, folder.file(campaignfilename(whole(gs.gamemode))));
    });
    screen.showpopulation();
    screen.showresult(results::completed);
    timers[frmmaintimer::Timer9].start();
    screen.filenotice(record.problem);
}

void puzzletick(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen)
{
    frmmaintimers &timers = screen.screentimers();
    if (gs.gamemode < modes::firstpuzzle) {
        screen.puzzlebanner()->hide();
        timers[frmmaintimer::Timer14].stop();
        return;
    }
    if (cs.viewmode == 0) screen.showpuzzlebanner();
    const auto *goal = puzzlefor(gs.gamemode);
    // Once the result shows, the puzzle is over: a later tick must not turn a
    // win into a failure.
    if (!goal || screen.resultshown()) return;

    const bool removalpending = timers[frmmaintimer::Timer8].enabled();
    if (goal->kind == puzzlekind::residences) {
        cs.tally = tentcells(cs);
        if (!removalpending) screen.setpuzzletext(residencebanner(*goal, cs.tally));
    }
    const outcome verdict = puzzleoutcome(*goal, cs, gs, cs.tally, removalpending);
    if (verdict == outcome::none) return;

    std::string problem;
    if (verdict == outcome::won) {
        screen.showresult(results::completed);
        problem = recordpuzzle(*goal, gs, folder.file(progressfilename));
    } else {
        screen.showresult(results::failed);
    }
    gs.puzzleover = 1;
    screen.showpopulation();
    timers[frmmaintimer::Timer15].start();
    screen.filenotice(problem);
}

void missionwonreturn(gamesetup &gs, ingamescreen &screen)
{
    if (screen.waitingfornotice()) return;
    screen.showpopulation();
    screen.screentimers()[frmmaintimer::Timer9].stop();
    gs.missiondone = 1;
    screen.returntomenu();
}

void missionlostreturn(ingamescreen &screen)
{
    screen.screentimers()[frmmaintimer::Timer11].stop();
    screen.returntomenu();
}

void puzzlereturn(ingamescreen &screen)
{
    if (screen.waitingfornotice()) return;
    screen.showpopulation();
    screen.screentimers()[frmmaintimer::Timer15].stop();
    screen.returntomenu();
}

} // namespace qv
