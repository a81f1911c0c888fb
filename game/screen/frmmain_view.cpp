// The game screen's wiring of the map view and its own preferences: the view
// modes, walkers, edge scrolling and hover through the map view's port, the
// PREFERENCES frame and the music box.
#include "screen/frmmain.h"

#include "model/boardrefresh.h"
#include "model/clock.h"
#include "view/scrolling.h"

namespace qv {

void frmMain::wireview()
{
    prefs.Command7->onclick = [this] { Command7_Click(); };
    prefs.scrollspeedminus->onclick = [this] { scrollspeedminus_Click(); };
    prefs.zoomminus->onclick = [this] { zoomminus_Click(); };
    prefs.gamespeedminus->onclick = [this] { gamespeedminus_Click(); };
    prefs.gamespeedplus->onclick = [this] { gamespeedplus_Click(); };
    prefs.spriteonoff->onclick = [this] { spriteonoff_Click(); };
    QObject::connect(prefs.Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });

    // The view-mode box's contents and the legend, made over the rest; the
    // pointer lights the box's labels and the side panel's, by their hover
    // numbers.
    viewbox = std::make_unique<viewmodebox>(side.Frame17);
    viewbox->onseer = [this](int i) { map.seer_Click(i); };
    Frame13 = new legendframe(this);
    Frame13->raise();
    map.createcanvas();
    for (int i = 0; i < views::count; ++i) pointerboard.setlabel(i + 1, viewbox->seer[i]);
    for (const hoverbox &b : hoverboxes())
        if (auto *label = side.Frame6->findChild<ui::clicklabel *>(QString::fromLatin1(b.control)))
            pointerboard.setlabel(b.number, label);
}

// --- what the map view asks of the screen ------------------------------------------------

void frmMain::setcurrentview(const std::string &caption)
{
    viewbox->currentview->setText(QString::fromStdString(caption));
}

void frmMain::placelegend(int left, int top) { Frame13->move(left, top); }

void frmMain::setlegendvisible(bool visible)
{
    Frame13->setVisible(visible);
    if (visible) Frame13->raise();
}

// The banner's own flag: shown is shown, even while the screen itself is not.
bool frmMain::bannervisible() const { return !puzzle.Frame21->isHidden(); }
void frmMain::setbannervisible(bool visible) { puzzle.Frame21->setVisible(visible); }

bool frmMain::walkclockrunning() const { return timers[frmmaintimer::Timer6].enabled(); }
void frmMain::setwalkclock(bool running) { timers[frmmaintimer::Timer6].setenabled(running); }
void frmMain::setspawner(bool running) { timers[frmmaintimer::Timer7].setenabled(running); }

void frmMain::setspritecaption(const std::string &caption)
{
    prefs.spriteonoff->setText(QString::fromStdString(caption));
}

const picture &frmMain::firstpiece(int index) const { return pictures.picTile[index]; }
const picture &frmMain::secondpiece(int index) const { return pictures.picMask[index]; }

// --- music and preferences -----------------------------------------------------------------

// A close served inside the theme start left the deletion to the end of
// this handler, which let the events run.
void frmMain::Timer100_Timer()
{
    music.Timer100_Timer();
    deletewhenpending();
}

void frmMain::Combo1_Click() { music.choose(prefs.Combo1->currentText().toStdString()); }

void frmMain::setmusicchoice(const std::string &choice)
{
    prefs.Combo1->setCurrentText(QString::fromStdString(choice));
    Combo1_Click();
}

void frmMain::Command5_Click()
{
    clicksound();
    prefs.open(cs, gs);
}

void frmMain::Command7_Click() { prefs.showpref->hide(); }

void frmMain::scrollspeedminus_Click() { prefs.togglesound(gs); }
void frmMain::zoomminus_Click() { prefs.togglefarmanimation(cs, *this); }

// --- handlers of the map view ----------------------------------------------------------------

void frmMain::Timer5_Timer() { map.Timer5_Timer(); }
void frmMain::Timer6_Timer() { map.Timer6_Timer(); }
void frmMain::Timer7_Timer() { map.Timer7_Timer(); }
void frmMain::spriteonoff_Click() { map.spriteonoff_Click(); }

} // namespace qv
