// The game screen's handlers of goals, the demonstration script and the
// returns after a mission or a puzzle.
#include "model/decimal.h"
#include "rules/demonstration.h"
#include "rules/goals.h"
#include "screen/frmmain.h"

namespace qv {

namespace {

QString qs(const std::string &s) { return QString::fromStdString(s); }

} // namespace

// --- Results and the returns to the menu ------------------------------------------

// A file problem of a result goes to the message box, and the return waits
// until the player has closed it. The box opens just below the result frame,
// so that the player reads the result first and then the problem.
void frmMain::filenotice(const std::string &problem)
{
    if (problem.empty()) return;
    const QRect shown = result.mscompfrm->geometry();
    messages.showmessage(problem, QPoint(shown.center().x() - messages.bilgi->width() / 2, shown.bottom() + 9));
    result.noticepending = true;
}

bool frmMain::waitingfornotice()
{
    if (result.noticepending && !messages.bilgi->isHidden()) return true;
    result.noticepending = false;
    return false;
}

void frmMain::showpopulation()
{
    top.pop1->setText(qs(populationcaption(cs.population, nantext::spelled)));
}

// The mission's and the puzzle's tests are the flow's; the screen shows
// their results.
void frmMain::checkmission() { qv::checkmission(cs, gs, pf.folder, *this); }
void frmMain::Timer14_Timer() { puzzletick(cs, gs, pf.folder, *this); }

bool frmMain::resultshown() const { return result.shown(); }
void frmMain::showresult(const char *caption) { result.showresult(caption); }

void frmMain::showpuzzlebanner()
{
    puzzle.Frame21->move(100, 560);
    puzzle.Frame21->show();
}

void frmMain::setpuzzletext(const std::string &text) { puzzle.label18->setText(qs(text)); }

void frmMain::Timer9_Timer() { missionwonreturn(gs, *this); }
void frmMain::Timer11_Timer() { missionlostreturn(*this); }
void frmMain::Timer15_Timer() { puzzlereturn(*this); }

// --- The GOALS box ----------------------------------------------------------------

void frmMain::Label3_Click()
{
    clicksound();
    messages.reopen(goaltext(gs.gamemode));
}

// --- The demonstration -------------------------------------------------------------

void frmMain::Timer13_Timer() { demotick(cs, gs, demoport); }

bool frmMain::demoonscreen::messageshown() const { return !f_.messages.bilgi->isHidden(); }
void frmMain::demoonscreen::hidemessage() { f_.messages.bilgi->hide(); }
void frmMain::demoonscreen::demobuild() { f_.hand->rules.demobuild(); }
void frmMain::demoonscreen::shownews(const char *text) { f_.shownews(text); }
void frmMain::demoonscreen::returntomenu() { f_.returntomenu(); }

} // namespace qv
