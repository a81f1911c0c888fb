// The game screen's handlers of the game flow: saved games, goals, the
// demonstration script and the returns after a mission or a puzzle.
#include "view/frmmain.h"

namespace qv {

void frmMain::wireflow() {}

void frmMain::Timer3_Timer() {}
void frmMain::Timer9_Timer() {}
void frmMain::Timer11_Timer() {}
void frmMain::Timer13_Timer() {}
void frmMain::Timer14_Timer() {}
void frmMain::Timer15_Timer() {}
void frmMain::checkmission() {}
void frmMain::Label3_Click() {}
void frmMain::loadmission() {}

// Saving and loading open their own frames once the game flow provides them.
void frmMain::savegame_Click()
{
    clicksound();
    menu.gamemenu->hide();
}

void frmMain::ldgame_Click()
{
    clicksound();
    menu.gamemenu->hide();
}

} // namespace qv
