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
    if (const auto text = goaltext(gs.gamemode)) messages.bilgilabel->setText(qs(*text));
    messages.bilgi->move(200, 200);
    messages.bilgi->show();
    messages.bilgi->raise();
}

// --- The demonstration -------------------------------------------------------------

void frmMain::Timer13_Timer()
{
    // The demonstration's view of the game screen.
    class demoonscreen final : public demoscreen {
    public:
        explicit demoonscreen(frmMain &f) : f_(f) {}
        bool messageshown() const override { return !f_.messages.bilgi->isHidden(); }
        void hidemessage() override { f_.messages.bilgi->hide(); }
        void demobuild() override { f_.hand->rules.demobuild(); }
        void shownews(const char *text) override { f_.shownews(text); }
        void returntomenu() override { f_.returntomenu(); }

    private:
        frmMain &f_;
    };
    demoonscreen screen(*this);
    demotick(cs, gs, screen);
}

} // namespace qv
