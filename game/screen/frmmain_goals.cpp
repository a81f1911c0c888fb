// The game screen's handlers of goals, the demonstration script and the
// returns after a mission or a puzzle.
#include "model/decimal.h"
#include "rules/demonstration.h"
#include "rules/gamestatefile.h"
#include "rules/goals.h"
#include "screen/frmmain.h"

namespace qv {

namespace {

QString qs(const std::string &s) { return QString::fromStdString(s); }

// The next mission's town, in the game-state file's layout. Returns the
// problem for the player, or "".
std::string writecampaignfile(const citystate &cs, const gamesetup &gs, const std::string &path)
{
    const fileoutcome written = writegamestate(path, cs, gs);
    return written.ok ? std::string() : written.message;
}

} // namespace

void frmMain::wiregoals()
{
    side.Label3->setGeometry(8, 6, 129, 21);
}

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

void frmMain::checkmission()
{
    // One result per game: the screen is on its way back to the menu.
    if (result.shown()) return;
    if (const missiongoal *goal = missiondue(gs.gamemode, gs.year)) {
        if (goal->apartmentsonly) cs.lowhousing = tentorhouse(cs) ? 1 : 0;
        if (missionmet(*goal, cs, cs.lowhousing == 1)) {
            gs.gamemode = goal->mission + 1;
        } else {
            result.showresult(results::failed);
            timers[frmmaintimer::Timer11].start();
            return;
        }
    } else if (gs.gamemode != modes::campaignfinished) {
        return;
    }

    // Won: the next mission's town first, then the progress that opens it;
    // the clock stops (the town is written with the clock as it stands).
    timers[frmmaintimer::Timer2].stop();
    const missionrecord record = recordmission(cs, gs, pf.folder.file(progressfilename), [this] {
        // The finished campaign has no next town.
        if (gs.gamemode >= modes::campaignfinished) return std::string();
        return writecampaignfile(cs, gs, pf.folder.file(campaignfilename(whole(gs.gamemode))));
    });
    showpopulation();
    result.showresult(results::completed);
    timers[frmmaintimer::Timer9].start();
    filenotice(record.problem);
}

void frmMain::Timer14_Timer()
{
    if (gs.gamemode < modes::firstpuzzle) {
        puzzle.Frame21->hide();
        timers[frmmaintimer::Timer14].stop();
        return;
    }
    if (cs.viewmode == 0) {
        puzzle.Frame21->move(100, 560);
        puzzle.Frame21->show();
    }
    const auto *goal = puzzlefor(gs.gamemode);
    // Once the result shows, the puzzle is over: a later tick must not turn a
    // win into a failure.
    if (!goal || result.shown()) return;

    const bool removalpending = timers[frmmaintimer::Timer8].enabled();
    if (goal->kind == puzzlekind::residences) {
        cs.tally = tentcells(cs);
        if (!removalpending) puzzle.label18->setText(qs(residencebanner(*goal, cs.tally)));
    }
    const outcome verdict = puzzleoutcome(*goal, cs, gs, cs.tally, removalpending);
    if (verdict == outcome::none) return;

    std::string problem;
    if (verdict == outcome::won) {
        result.showresult(results::completed);
        problem = recordpuzzle(*goal, gs, pf.folder.file(progressfilename));
    } else {
        result.showresult(results::failed);
    }
    gs.puzzleover = 1;
    showpopulation();
    timers[frmmaintimer::Timer15].start();
    filenotice(problem);
}

void frmMain::Timer9_Timer()
{
    if (waitingfornotice()) return;
    showpopulation();
    timers[frmmaintimer::Timer9].stop();
    gs.missiondone = 1;
    returntomenu();
}

void frmMain::Timer11_Timer()
{
    timers[frmmaintimer::Timer11].stop();
    returntomenu();
}

void frmMain::Timer15_Timer()
{
    if (waitingfornotice()) return;
    showpopulation();
    timers[frmmaintimer::Timer15].stop();
    returntomenu();
}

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
