// The game screen's handlers of building placement: the board's mouse
// events, the build panel and the removal of buildings cut off from roads.
#include "view/frmmain.h"

namespace qv {

void frmMain::wireplacement() {}

void frmMain::Timer8_Timer() {}

} // namespace qv
