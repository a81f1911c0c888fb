// The build panel `frmMain.Frame1` of the side panel with its tool buttons,
// and the info panel `tileinfo`. Their clicks (BUILD, INFO, the tool buttons,
// the inspection of a cell) are the placement subsystem's.
#pragma once

#include "view/controls.h"

#include <array>

namespace qv {

class buildpanel {
public:
    // `Frame1` is the side panel's box the panel fills.
    buildpanel(QFrame *Frame1, QWidget *window);
    // The info panel's background picture `Image2`, from the picture folder.
    void setpictures(const QString &picturefolder);

    QFrame *Frame1;
    ui::clicklabel *inform, *building, *Label4, *buildcurrent, *namlbl, *buildprice;
    std::array<ui::clicklabel *, 9> command1{};
    QFrame *tileinfo;
    ui::clicklabel *buildsize, *poplbl, *mailbl, *marlbl, *chulbl, *schlbl, *doclbl, *tavlbl, *totlbl;
};

} // namespace qv
