// The side panel `frmMain.Frame6` down the right edge of the screen, with its
// boxes. Each box belongs to the subsystem that handles its clicks; the panel
// only lays them out over their background pictures:
//   Frame16 logo, Frame17 view mode (map view), Frame15 STATUS (status report),
//   Frame2 PREFERENCES, Frame1 build panel (placement), Frame9 GAME MENU,
//   Frame7 GOALS (game flow).
#pragma once

#include "view/controls.h"

namespace qv {

class sidepanel {
public:
    sidepanel(QWidget *window, const QString &picturefolder);

    QFrame *Frame6;
    QWidget *Text2;
    QFrame *Frame16, *Frame17, *Frame15, *Frame2, *Frame1, *Frame9, *Frame7;
    ui::clicklabel *Statusreport, *Command5, *gmmenu, *Label3;
};

} // namespace qv
