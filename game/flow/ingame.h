// The game flow on the game screen: the campaign continuation at the
// screen's opening, the automatic music a new game or a load starts with, and
// a load's pause of play with its way back when the file is refused. The
// steps and their order live here; the screen answers `ingamescreen` with its
// controls.
#pragma once

#include "flow/frmmaintimers.h"
#include "model/citystate.h"
#include "model/newgame.h"
#include "platform/programdir.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace qv {

// What the flow asks of the game screen beyond the new-game set-up's port.
class ingamescreen : public newgamescreen {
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
    // The rebuild of the screen after a game has been read.
    virtual void afterload() = 0;
};

// The campaign continuation, at every opening of the screen: a mission that
// goes on with the town of the mission before reads it from its campaign
// file and takes what the king takes. Returns the problem for the player
// when that file cannot be read (the mission then begins on a new map), or "".
std::string loadmission(citystate &cs, gamesetup &gs, const programfolder &folder, ingamescreen &screen);

// The music from its first theme, chosen as "Auto play".
void startautomusic(citystate &cs, ingamescreen &screen);

// The panels of play and the LOAD GAME frame, hidden: a load at the screen's
// opening and the Load click.
void hideplay(ingamescreen &screen);

// What a Load click put away of the game on the screen, brought back when
// the chosen file cannot be read.
struct loadpause {
    std::vector<QPointer<QWidget>> panels;
    bool puzzletest = false, scrolling = false, walkers = false;
};

// The Load click once a file is chosen: the play pauses while the notice
// shows and the load timer runs.
void pauseforload(citystate &cs, const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The file was refused and nothing of the game changed: the screen comes
// back as the click found it.
void resumeafterrefusal(const gamesetup &gs, ingamescreen &screen, loadpause &paused);
// The read succeeded and the screen is rebuilt: the clock runs again, the
// walkers move when they are on, and a puzzle's goal test starts again.
void resumeafterload(const citystate &cs, gamesetup &gs, ingamescreen &screen);

} // namespace qv
