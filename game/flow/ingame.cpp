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

constexpr const char *loaderror = "Error loading saved game";
constexpr const char *saveerror = "Save Error";

// A screen opened for loading: the LOAD GAME frame over a cleared board, and
// the clock and walkers still until a game is read.
void loadatstart(const gamesetup &gs, ingamescreen &screen)
{
    if (gs.loadonstart != 1) return;
    hideplay(screen);
    screen.hideoutline();
    screen.setrunning(playtimer::scrolling, false);
    screen.setrunning(playtimer::walkers, false);
    screen.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    screen.clearboard();
    screen.showloadcentred();
    screen.setrunning(playtimer::clock, false);
    screen.setrunning(playtimer::spawner, false);
}

// What of play runs, stopped; whether it ran.
bool pause(ingamescreen &screen, playtimer which)
{
    const bool was = screen.running(which);
    screen.setrunning(which, false);
    return was;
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
    screen.setrunning(playtimer::puzzletest, false);
    screen.setpanelshown(playpanel::puzzlebanner, false);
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
    for (playpanel p : loadhides) screen.setpanelshown(p, false);
    screen.hideloadframe();
}

void startload(citystate &cs, const gamesetup &gs, const std::string &chosen, ingamescreen &screen,
               loadpause &paused)
{
    if (chosen.empty()) {
        screen.problembox("Please select a game for loading", loaderror);
        return;
    }
    pauseforload(cs, gs, screen, paused);
}

void pauseforload(citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused)
{
    paused = {};
    if (screen.panelshown(playpanel::puzzlebanner)) {
        paused.panels.push_back(playpanel::puzzlebanner);
        screen.setpanelshown(playpanel::puzzlebanner, false);
        paused.puzzletest = pause(screen, playtimer::puzzletest);
    }
    screen.clearboard();
    // A screen opened for loading has been silent until now.
    if (gs.loadonstart == 1) startautomusic(cs, screen);
    screen.setrunning(playtimer::loadread, true);
    for (playpanel p : loadhides)
        if (screen.panelshown(p)) paused.panels.push_back(p);
    hideplay(screen);
    screen.showloadnotice();
    screen.hideoutline();
    paused.scrolling = pause(screen, playtimer::scrolling);
    screen.homeboard();
    cs.scrollx = 0;
    cs.scrolly = 0;
    paused.walkers = pause(screen, playtimer::walkers);
    // A quake would shake the board away from the place just given to it,
    // and bring down buildings of the town being loaded.
    paused.quake = pause(screen, playtimer::quake);
}

void resumeafterrefusal(const citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused)
{
    screen.hideloadnotice();
    for (playpanel p : paused.panels) screen.setpanelshown(p, true);
    if (paused.puzzletest) screen.setrunning(playtimer::puzzletest, true);
    if (paused.scrolling) screen.setrunning(playtimer::scrolling, true);
    if (paused.walkers) screen.setrunning(playtimer::walkers, true);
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
        screen.setrunning(playtimer::quake, true);
    }
    paused = {};
}

void loadtick(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
              const std::string &chosen, ingamescreen &screen, loadpause &paused)
{
    // One read per click, whatever comes of it.
    screen.setrunning(playtimer::loadread, false);
    screen.hideoutline();
    const fileoutcome read = chosen.empty() ? fileoutcome::failed("Please select a game for loading")
                                            : readgamestate(folder.file(chosen), cs, gs);
    if (read.ok) {
        afterload(cs, gs, rnd, screen);
        resumeafterload(cs, gs, screen);
        return;
    }
    // The screen is back as the click found it: the problem is shown, and
    // the list offers another choice.
    resumeafterrefusal(cs, gs, screen, paused);
    if (!screen.problembox(read.message, loaderror)) return;
    if (gs.loadonstart == 1)
        screen.showloadcentred();
    else
        screen.showloadforplay();
}

void cancelload(const gamesetup &gs, ingamescreen &screen)
{
    screen.hideloadframe();
    if (gs.loadonstart == 1)
        screen.setrunning(playtimer::cancelreturn, true);
    else
        screen.opengamemenu();
}

void cancelledloadreturn(ingamescreen &screen)
{
    screen.setrunning(playtimer::cancelreturn, false);
    screen.clearboard();
    screen.returntomenu();
}

void resumeafterload(const citystate &cs, gamesetup &gs, ingamescreen &screen)
{
    gs.loadonstart = 0;
    screen.setrunning(playtimer::clock, true);
    if (cs.spriteson == 1) screen.setrunning(playtimer::walkers, true);
    if (ispuzzle(gs.gamemode)) screen.startpuzzletest(puzzlebanner(whole(gs.gamemode)));
}

void afterload(citystate &cs, gamesetup &gs, randomsource &rnd, ingamescreen &screen)
{
    // A saved game holds no quake: one of the game before (or one its clock
    // began while the load waited) ends here unreported; the board is drawn
    // afresh in its place below.
    resetquake(cs, screen);
    freshstateforload(cs, gs, rnd);
    screen.setrunning(playtimer::spawner, cs.spriteson == 1);
    screen.setrunning(playtimer::walkers, false);
    screen.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    settleloadedtown(cs);
    screen.showview();
    screen.settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
    screen.setpanelshown(playpanel::infobox, true);
    screen.shownews("Game loaded");
    screen.setrunning(playtimer::scrolling, true);
    screen.setpanelshown(playpanel::sidepanel, true);
    screen.setpanelshown(playpanel::preferencesbox, true);
    screen.hideloadnotice();
    screen.setpanelshown(playpanel::topbar, true);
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
    if (const missiongoal *goal = missiondue(gs.gamemode, gs.year)) {
        if (goal->apartmentsonly) cs.lowhousing = tentorhouse(cs) ? 1 : 0;
        if (missionmet(*goal, cs, cs.lowhousing == 1)) {
            gs.gamemode = goal->mission + 1;
        } else {
            screen.showresult(results::failed);
            screen.setrunning(playtimer::lostreturn, true);
            return;
        }
    } else if (gs.gamemode != modes::campaignfinished) {
        return;
    }

    // Won: the next mission's town first, then the progress that opens it;
    // the clock stops (the town is written with the clock as it stands).
    screen.setrunning(playtimer::clock, false);
    const missionrecord record = recordmission(cs, gs, folder.file(progressfilename), [&] {
        // The finished campaign has no next town.
        if (gs.gamemode >= modes::campaignfinished) return std::string();
        return writecampaignfile(cs, gs, folder.file(campaignfilename(whole(gs.gamemode))));
    });
    screen.showpopulation();
    screen.showresult(results::completed);
    screen.setrunning(playtimer::wonreturn, true);
    screen.filenotice(record.problem);
}

void puzzletick(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen)
{
    if (gs.gamemode < modes::firstpuzzle) {
        screen.setpanelshown(playpanel::puzzlebanner, false);
        screen.setrunning(playtimer::puzzletest, false);
        return;
    }
    if (cs.viewmode == 0) screen.showpuzzlebanner();
    const auto *goal = puzzlefor(gs.gamemode);
    // Once the result shows, the puzzle is over: a later tick must not turn a
    // win into a failure.
    if (!goal || screen.resultshown()) return;

    const bool removalpending = screen.running(playtimer::removal);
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
    screen.setrunning(playtimer::puzzlereturn, true);
    screen.filenotice(problem);
}

void missionwonreturn(gamesetup &gs, ingamescreen &screen)
{
    if (screen.waitingfornotice()) return;
    screen.showpopulation();
    screen.setrunning(playtimer::wonreturn, false);
    gs.missiondone = 1;
    screen.returntomenu();
}

void missionlostreturn(ingamescreen &screen)
{
    screen.setrunning(playtimer::lostreturn, false);
    screen.returntomenu();
}

void puzzlereturn(ingamescreen &screen)
{
    if (screen.waitingfornotice()) return;
    screen.showpopulation();
    screen.setrunning(playtimer::puzzlereturn, false);
    screen.returntomenu();
}

void leavedemonstration(ingamescreen &screen)
{
    screen.setrunning(playtimer::demonstration, false);
    screen.returntomenu();
}

void savegame(const citystate &cs, const gamesetup &gs, const programfolder &folder, const std::string &typed,
              const std::string &chosen, ingamescreen &screen)
{
    std::string name;
    if (!typed.empty()) {
        if (const fileoutcome ok = checksavename(typed); !ok.ok) {
            screen.problembox(ok.message, saveerror);
            return;
        }
        name = typed + gamestate::extension;
    } else if (chosen.empty()) {
        screen.problembox("Choose from the list or enter a new one!", saveerror);
        return;
    } else {
        name = chosen;
    }
    if (const fileoutcome written = writegamestate(folder.file(name), cs, gs); !written.ok) {
        screen.problembox(written.message, saveerror);
        return;
    }
    screen.hidesaveframe();
    screen.shownews("Game saved");
}

} // namespace qv
