// The game screen's handlers that drive the settlement model: the clock, the
// top bar, the earthquake, the game speed and the status report. The rules
// live in the model; these handlers only hand it the screen.
#include "screen/frmmain.h"

#include "model/clock.h"
#include "model/earthquake.h"

namespace qv {

// --- timers -------------------------------------------------------------------

void frmMain::Timer1_Timer() { topbartick(cs, *this); }

// The clock repaints the farms only in the normal view: in an access view
// the pictures change and wait for the next refresh.
void frmMain::Timer2_Timer() { clocktick(cs, gs, *this); }

void frmMain::Timer12_Timer() { quaketick(cs, *this, rnd); }

// --- buttons --------------------------------------------------------------------

// The speed is the length of the next month in ticks; the clock itself keeps
// its one-second beat.
void frmMain::gamespeedminus_Click() { gamespeedminus(cs, *this); }
void frmMain::gamespeedplus_Click() { gamespeedplus(cs, *this); }

void frmMain::Statusreport_Click() { statuspanel().Statusreport_Click(); }

// The report is the largest panel of the screen and nobody sees it before its
// first opening, which raises it: it is made then, not with the screen. Until
// then there is nothing of it to refill.
statusframe &frmMain::statuspanel()
{
    if (!status) {
        status = new statusframe(this, cs, gs, *this);
        // The access views' legend steps aside while the report is open.
        status->setlegend(Frame13);
    }
    return *status;
}

// --- what the model asks of the screen ---------------------------------------------

QLabel *frmMain::captionlabel(caption which) const
{
    switch (which) {
    case caption::pop1: return top.pop1;
    case caption::para1: return top.para1;
    case caption::FoodS: return top.FoodS;
    case caption::tarih: return top.tarih;
    case caption::gamespeed: return prefs.gamespeed;
    case caption::showtaxrate: return status ? status->showtaxrate : nullptr;
    }
    return nullptr;
}

void frmMain::setcaption(caption which, const std::string &text)
{
    if (QLabel *l = captionlabel(which)) l->setText(QString::fromStdString(text));
}

std::string frmMain::captiontext(caption which) const
{
    const QLabel *l = captionlabel(which);
    return l ? l->text().toStdString() : std::string();
}

bool frmMain::statusvisible() const { return status && status->isopen(); }

void frmMain::showstatus()
{
    if (status) status->showstatus();
}

void frmMain::DrawTiles32(int w, int h, int o, int s) { render.DrawTiles32(w, h, o, s); }
void frmMain::DrawTiles2(int w, int h, int o, int s) { render.DrawTiles2(w, h, o, s); }

// The residences' pictures, as the map view asks for them.
void frmMain::houselevels() { development.houselevels(); }

// Enabling the running timer leaves its beat alone.
void frmMain::setquaketimer(bool enabled) { timers[frmmaintimer::Timer12].setenabled(enabled); }

// The shake moves the board picture only; the scroll offset stays, so edge
// scrolling during the quake goes on from wherever the board stands.
void frmMain::shiftboard(int dx) { picScroll->move(picScroll->x() + dx, picScroll->y()); }

} // namespace qv
