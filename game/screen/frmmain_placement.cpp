// The game screen's wiring of building placement: the board's pointer events,
// the build panel, the removal of buildings cut off from roads, and what the
// placement rules ask of the screen's other parts.
#include "screen/frmmain.h"

namespace qv {

void frmMain::wireplacement()
{
    hand = std::make_unique<placementhand>(cs, gs, *this, development, *this, build, pf.pointer);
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

// --- what the placement rules ask of the screen ------------------------------------------

void frmMain::removewalkers() { map.removewalkers(); }

int frmMain::outlinecolour() const
{
    // Line1(1) speaks for all eight; colours are compared as &H00BBGGRR&.
    const QRgb c = picScroll->Line1[1].colour;
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void frmMain::hideoutline() { picScroll->hideoutline(); }

// Enabling the running timer keeps its count, so a second warning keeps the
// first deadline.
void frmMain::startremoval() { timers[frmmaintimer::Timer8].start(); }
void frmMain::stopremoval() { timers[frmmaintimer::Timer8].stop(); }

} // namespace qv
