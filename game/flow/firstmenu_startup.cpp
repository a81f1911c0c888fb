// The menu's start-up: defaults, the screen record and the switch to 800 by
// 600, the campaign progress from config.dat and the panel that opens; and
// EXIT GAME, which asks for the recorded screen size back.
#include "flow/firstmenu.h"

#include "rules/progressfile.h"
#include "rules/menutables.h"

namespace qv {

void firstmenu::readprogress()
{
    // A damaged file keeps the items that read well; the others count as not
    // won, so no mission opens that was not earned. The file itself is left
    // as it is.
    const progressread r = qv::readprogress(pf.folder.file(progressfilename));
    // The box is modal: shown from here it would come up over a game screen
    // that is still closing, with its clock ticking under the box.
    if (!r.ok() && !ctx_.progressreported) {
        progressproblem_ = r.problem;
        timers[firstmenutimer::startnotice].start();
    }
    setprogress(gs, r.items);
}

void firstmenu::shownotice(const QString &title, const QString &text)
{
    notices_.emplace_back(title, text);
    timers[firstmenutimer::startnotice].start();
}

void firstmenu::startnotice_Timer()
{
    timers[firstmenutimer::startnotice].stop();
    for (const auto &[title, text] : std::exchange(notices_, {})) ctx_.host.alert(title, text);
    if (progressproblem_.empty() || ctx_.progressreported) return;
    ctx_.progressreported = true;
    ctx_.host.alert(QStringLiteral("Error"), QString::fromStdString(progressproblem_));
}

void firstmenu::Form_Load()
{
    centre(mainp.main);

    gs.overalldifficulty = 100;
    gs.mapsize = openplaydefaults::mapsize;
    mapfactor = 1;
    fertfactor = 1;
    moneyfactor = 1;
    gs.startmoney = openplaydefaults::startmoney;
    gs.fertility = openplaydefaults::fertility;
    gs.loadonstart = 0;
    gs.gamemode = modes::openplay;

    timers[firstmenutimer::Timer3].stop();
    timers[firstmenutimer::Timer2].stop();
    timers[firstmenutimer::Timer1].stop();
    loading.lblloading->hide();

    mainhover = 0;
    newhover = 0;
    gs.soundon = 1;

    // The size before the first switch, once per run: EXIT GAME asks for it back.
    if (!gs.origsaved.hasvalue() || gs.origsaved == 0) {
        const screensize s = pf.display.current();
        gs.origwidth = s.width;
        gs.origheight = float(s.height);
        gs.origsaved = 1;
    }

    // Every opening asks for 800 by 600, also when the screen has it already.
    if (pf.display.change(screenwidth, screenheight) != dispchange::successful) {
        ctx_.host.alert(QStringLiteral("Error"), QString::fromLatin1(menu::switchfailed));
        closemenu();
        ctx_.host.endprogram();
        return;
    }
    ctx_.displayswitched = true;

    readprogress();

    if (gs.missiondone == 1) {
        selmission = gs.gamemode - 1;
        if (gs.missionreplayed == 1) {
            centreandshow(mainp.main);
        } else {
            const menu::briefing b = menu::briefingafterwin(int(selmission));
            fillbriefing(QString::fromStdString(b.title), QString::fromLatin1(b.story),
                         QString::fromStdString(b.goal));
            campp.campaign->hide();
            centreandshow(briefp.Framecpgn);
            gs.missiondone = 0;
        }
    } else if (gs.puzzleover == 1) {
        setmarks();
        centreandshow(puzzp.Frame15);
        gs.puzzleover = 0;
    } else {
        mainp.main->show();
    }
}

void firstmenu::mainquit_Click()
{
    clicksound();
    const int r = pf.display.change(gs.origwidth.get(), whole(gs.origheight));
    // Asked back once, whatever the answer: the run does not ask again.
    ctx_.displayswitched = false;
    if (r != dispchange::successful) {
        const QString text = QString::fromLatin1(menu::restorefailed);
        ctx_.host.alert(QStringLiteral("Error"), r == dispchange::restart ? text : QStringLiteral(" ") + text);
    }
    closemenu();
    ctx_.host.endprogram();
}

} // namespace qv
