// The game flow on the game screen: the campaign continuation at the
// screen's opening, the automatic music a new game or a load starts with, a
// load's pause of play with its way back when the file is refused, the
// rebuild after a read, and the mission's and the puzzle's results. The steps
// and their order live here; the screen answers `ingamescreen` with its
// controls.
#pragma once

#include "flow/frmmaintimers.h"
#include "model/citystate.h"
#include "model/newgame.h"
#include "model/random.h"
#include "model/screenport.h"
#include "platform/programdir.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace qv {

// What the flow asks of the game screen beyond the new-game set-up's and the
// settlement model's ports.
class ingamescreen : public newgamescreen, public screenport {
public:
    virtual frmmaintimers &screentimers() = 0;
    // The panels of play in the order a load hides them: the top bar, the
    // side panel, the info panel and the side panel's PREFERENCES box.
    virtual std::vector<QWidget *> playpanels() = 0;
    // The LOAD GAME frame, hidden with the panels of play.
    virtual void hideloadframe() = 0;
    // The puzzle goal banner.
    virtual QWidget *puzzlebanner() = 0;
    // The footprint outline, hidden.
    virtual void hideoutline() = 0;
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
    // The panels of play shown again: the build panel's info box, the side
    // panel with its PREFERENCES box, the top bar.
    virtual void showinfobox() = 0;
    virtual void showsidepanel() = 0;
    virtual void showtopbar() = 0;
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
    // The LOAD GAME frame filled again and centred on the screen.
    virtual void showloadcentred() = 0;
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
    std::vector<QPointer<QWidget>> panels;
    bool puzzletest = false, scrolling = false, walkers = false, quake = false;
};

// The Load click once a file is chosen: the play pauses while the notice
// shows and the load timer runs; a quake pauses too, with the board back in
// its place.
void pauseforload(citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The file was refused and nothing of the game changed: the screen comes
// back as the click found it, a paused quake shaking on from where it was.
void resumeafterrefusal(const citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The load's read (a tick of Timer3), one per click: the chosen file
// ("" for none) read and the screen rebuilt, or, when it is refused, the
// screen back as the click found it. Returns the refusal's message, or "".
std::string loadtick(citystate &cs, gamesetup &gs, randomsource &rnd, const programfolder &folder,
                     const std::string &chosen, ingamescreen &screen, loadpause &paused);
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
// shows before the return (Timer9); lost, the result shows before the return
// (Timer11). One result per game.
void checkmission(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen);

// The puzzle's goal test (a tick of Timer14): the banner in the normal view,
// the residence count on it, and a decided puzzle's result before the return
// (Timer15). Outside a puzzle the banner goes and the test stops.
void puzzletick(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen);

// The returns to the menu after a result. A won mission's (Timer9) and a
// puzzle's (Timer15) wait while a file problem is unread and show the
// population once more; the won mission's opens the next one on the menu. A
// failed mission's (Timer11) goes at its first tick.
void missionwonreturn(gamesetup &gs, ingamescreen &screen);
void missionlostreturn(ingamescreen &screen);
void puzzlereturn(ingamescreen &screen);

} // namespace qv
