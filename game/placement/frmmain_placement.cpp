// The game screen's handlers of building placement: the board's mouse
// events, the build panel and the removal of buildings cut off from roads.
#include "placement/placementhand.h"
#include "view/frmmain.h"

namespace qv {

void frmMain::wireplacement()
{
    hand = std::make_unique<placementhand>(*this);
    build.setpictures(QString::fromStdString(pf.folder.file("pictures")));
    picScroll->onmousedown = [this](int button, int shift, int x, int y) { picScroll_MouseDown(button, shift, x, y); };
    picScroll->onmousemove = [this](int button, int shift, int x, int y) { picScroll_MouseMove(button, shift, x, y); };
    build.building->onclick = [this] { building_Click(); };
    build.inform->onclick = [this] { inform_Click(); };
    for (int i = 0; i < int(build.command1.size()); ++i) build.command1[i]->onclick = [this, i] { Command1_Click(i); };
}

// Any button counts; the button and shift states are not read.
void frmMain::picScroll_MouseDown(int, int, double X, double Y) { hand->picScroll_MouseDown(X, Y); }
void frmMain::picScroll_MouseMove(int, int, double X, double Y) { hand->picScroll_MouseMove(X, Y); }

void frmMain::building_Click() { hand->building_Click(); }
void frmMain::inform_Click() { hand->inform_Click(); }
void frmMain::Command1_Click(int Index) { hand->Command1_Click(Index); }

void frmMain::Timer8_Timer() { hand->Timer8_Timer(); }

} // namespace qv
