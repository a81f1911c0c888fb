// The game screen's handlers of saved games and the campaign continuation.
#include "view/frmmain.h"

namespace qv {

void frmMain::wireflow()
{
    wiregoals();
}

void frmMain::Timer3_Timer() {}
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
