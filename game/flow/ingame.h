// The game flow on the game screen: the campaign continuation at the
// screen's opening, the automatic music a new game or a load starts with, a
// load's pause of play with its way back when the file is refused, the
// rebuild after a read, the mission's and the puzzle's results and the
// returns after them, the demonstration's exit and the saving of a game. The
// steps and their order live here; the screen answers `ingamescreen` with its
// timers and controls.
#pragma once

#include "model/citystate.h"
#include "model/newgame.h"
#include "model/random.h"
#include "model/screenport.h"
#include "platform/programdir.h"
#include "rules/placementport.h"

#include <string>
#include <vector>

namespace qv {

// What of play runs by the clock on the game screen, each on a timer of the
// screen's own.
enum class playtimer {
    clock,         // the game clock's seconds and month ends
    scrolling,     // the pointer's edge scrolling, outline and hover
    walkers,       // the walkers' steps
    spawner,       // new walkers on the roads
    quake,         // the earthquake's shake
    puzzletest,    // the puzzle's goal test
    loadread,      // the read of the chosen saved game, once per Load click
    removal,       // the removal of buildings cut off from their road, pending
    demonstration, // the demonstration's script
    cancelreturn,  // the return after a load cancelled on a screen opened for loading
    wonreturn,     // the return after a won mission
    lostreturn,    // the return after a failed mission
    puzzlereturn,  // the return after a puzzle's result
};

// The panels of play on the game screen.
enum class playpanel {
    topbar,         // gold, food, population and date
    sidepanel,      // the side panel down the right edge
    infobox,        // the build panel's info box
    preferencesbox, // the side panel's PREFERENCES box
    puzzlebanner,   // the puzzle's goal banner
};

// The panels of play a load hides, in the order it hides them.
inline constexpr playpanel loadhides[] = {playpanel::topbar, playpanel::sidepanel, playpanel::infobox,
                                          playpanel::preferencesbox};

// What the flow asks of the game screen beyond the new-game set-up's, the
// settlement model's and placement's ports; the screen answers with its
// timers and panels.
class ingamescreen : public newgamescreen, public screenport, public placementport {
public:
    // What of play runs, started and stopped. Starting what runs keeps its
    // count.
    virtual bool running(playtimer which) const = 0;
    virtual void setrunning(playtimer which, bool running) = 0;
    // The panels of play: whether a panel is shown, and showing or hiding it
    // where it stands.
    virtual bool panelshown(playpanel which) const = 0;
    virtual void setpanelshown(playpanel which, bool shown) = 0;
    // The board picture cleared; back at the place a game starts from.
    virtual void clearboard() = 0;
    virtual void homeboard() = 0;
    // "Loading game.." centred on the screen, and hidden again.
    virtual void showloadnotice() = 0;
    virtual void hideloadnotice() = 0;
    // The game painted again on a cleared board picture.
    virtual void repaintgame() = 0;
    // The music box's text, applied as the player's choice is.
    virtual void setmusicchoice(const std::string &choice) = 0;
    // The board in the view mode the game is in.
    virtual void showview() = 0;
    // The build panel in info mode at its place, nothing chosen.
    virtual void infomode() = 0;
    virtual void hidebuildbutton(int index) = 0;
    // The puzzle banner at its place in the normal view, and its text.
    virtual void showpuzzlebanner() = 0;
    virtual void setpuzzletext(const std::string &text) = 0;
    // The result frame: whether a result shows, and the result shown.
    virtual bool resultshown() const = 0;
    virtual void showresult(const char *caption) = 0;
    // The top bar's population, as the result leaves it.
    virtual void showpopulation() = 0;
    // A file problem shown below the result; the return waits until the
    // player has read it.
    virtual void filenotice(const std::string &problem) = 0;
    // Whether the return still waits for the player to read that problem.
    virtual bool waitingfornotice() = 0;
    // Back to the main menu: the music closes, the menu opens, the screen
    // closes.
    virtual void returntomenu() = 0;
    // The LOAD GAME frame filled again and centred on the screen, filled
    // again where it stands during play, and hidden.
    virtual void showloadcentred() = 0;
    virtual void showloadforplay() = 0;
    virtual void hideloadframe() = 0;
    // The SAVE GAME frame hidden, and the GAME MENU opened.
    virtual void hidesaveframe() = 0;
    virtual void opengamemenu() = 0;
    // A modal box with a problem, its title and an OK button, waited for.
    // False when the screen was closed meanwhile: the caller leaves at once.
    virtual bool problembox(const std::string &text, const std::string &title) = 0;
    // The scenery drawn on the board picture and shown.
    virtual void drawscenery() = 0;
};

// The screen's opening, before any timer ticks: the board at its start, no
// quake or puzzle test of the game before, the music, the campaign
// continuation, the new game's set-up and, on a screen opened for loading,
// the LOAD GAME frame over a cleared board.
void openscreen(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder, ingamescreen &screen);

// The campaign continuation, at every opening of the screen: a mission that
// goes on with the town of the mission before reads it from its campaign
// file and takes what the king takes. Returns the problem for the player
// when that file cannot be read (the mission then begins on a new map), or "".
std::string loadmission(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
                        ingamescreen &screen);

// The music from its first theme, chosen as "Auto play".
void startautomusic(citystate &cs, ingamescreen &screen);

// The panels of play and the LOAD GAME frame, hidden: a load at the screen's
// opening and the Load click.
void hideplay(ingamescreen &screen);

// What a Load click put away of the game on the screen, brought back when
// the chosen file cannot be read.
struct loadpause {
    std::vector<playpanel> panels;
    bool puzzletest = false, scrolling = false, walkers = false, quake = false;
};

// The LOAD GAME frame's Load: without a chosen file a box says so; with one,
// the play pauses for the read.
void startload(citystate &cs, const gamesetup &gs, const std::string &chosen, ingamescreen &screen,
               loadpause &paused);
// The play pauses while the notice shows and the load timer runs; a quake
// pauses too, with the board back in its place.
void pauseforload(citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The file was refused and nothing of the game changed: the screen comes
// back as the click found it, a paused quake shaking on from where it was.
void resumeafterrefusal(const citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The load's read (a tick of the load timer), one per click: the chosen file
// ("" for none) read and the screen rebuilt, or, when it is refused, the
// screen back as the click found it, the refusal in a box and the LOAD GAME
// frame offered again with its list read anew.
void loadtick(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
              const std::string &chosen, ingamescreen &screen, loadpause &paused);
// The LOAD GAME frame's Cancel: a screen opened for loading goes back to the
// menu after a short wait; during play the GAME MENU opens again.
void cancelload(const gamesetup &gs, ingamescreen &screen);
// That return after a cancelled load: the board cleared, back to the menu.
void cancelledloadreturn(ingamescreen &screen);
// The read succeeded and the screen is rebuilt: the clock runs again, the
// walkers move when they are on, and a puzzle's goal test starts again.
void resumeafterload(const citystate &cs, gamesetup &gs, ingamescreen &screen);

// The rebuild after a game has been read: fresh state for the loaded town,
// with no quake of the game before and the board in its place, the board
// drawn and shown in its view, the panels of play back in info mode, and the
// build buttons the town has unlocked.
void afterload(citystate &cs, gamesetup &gs, randomsource &rnd, ingamescreen &screen);

// The mission's test at a month's end: won at its deadline year, the clock
// stops, the next mission's town and the progress are written and the result
// shows before its return; lost, the result shows before its return. One
// result per game.
void checkmission(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen);

// The puzzle's goal test (a tick of its timer): the banner in the normal
// view, the residence count on it, and a decided puzzle's result before its
// return. Outside a puzzle the banner goes and the test stops.
void puzzletick(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen);

// The returns to the menu after a result, each a tick of its timer. A won
// mission's and a puzzle's wait while a file problem is unread and show the
// population once more; the won mission's opens the next one on the menu. A
// failed mission's goes at its first tick.
void missionwonreturn(gamesetup &gs, ingamescreen &screen);
void missionlostreturn(ingamescreen &screen);
void puzzlereturn(ingamescreen &screen);

// The demonstration left by its exit: the script stops, back to the menu.
void leavedemonstration(ingamescreen &screen);

// The SAVE GAME frame's Save: the typed name (".sav" goes on whatever it
// ends with) or, with none typed, the game chosen from the list, written.
// Saved, the frame closes and the news line says so; a name refused, none
// given or a write that fails shows a box, and the frame stays open for
// another name.
void savegame(const citystate &cs, const gamesetup &gs, const programfolder &folder, const std::string &typed,
              const std::string &chosen, ingamescreen &screen);

} // namespace qv
