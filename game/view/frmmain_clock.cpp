// The game screen's handlers that drive the settlement model: the clock, the
// top bar, the earthquake, the game speed and the status report.
#include "view/frmmain.h"

namespace qv {

void frmMain::wireclock() {}

void frmMain::Timer1_Timer() {}
void frmMain::Timer2_Timer() {}
void frmMain::Timer12_Timer() {}
void frmMain::gamespeedminus_Click() {}
void frmMain::gamespeedplus_Click() {}
void frmMain::Statusreport_Click() {}

} // namespace qv
