// The game screen's handlers of goals, the demonstration script and the
// returns after a mission or a puzzle.
#include "view/frmmain.h"

namespace qv {

void frmMain::wiregoals() {}

void frmMain::Timer9_Timer() {}
void frmMain::Timer11_Timer() {}
void frmMain::Timer13_Timer() {}
void frmMain::Timer14_Timer() {}
void frmMain::Timer15_Timer() {}
void frmMain::checkmission() {}
void frmMain::Label3_Click() {}

} // namespace qv
