// The tests' hand on the main menu `firstmenu`: its controls, variables and
// handlers, which it keeps to itself, reached as `ui(menu).mainp.main` and
// called as the player's clicks and the timers call them, as
// `ui(menu).Timer5_Timer()`.
#pragma once

#include "flow/firstmenu.h"

namespace qv {

// The main menu's controls, variables and handlers, as `ui(menu).mainp.main`
// and `ui(menu).Timer5_Timer()`.
class firstmenuprobe {
public:
    // Holds references into the menu, not copies, so a test that reads a field sees the menu's
    // value as it stands now, and one that writes a field changes the menu itself. A menuui must
    // not outlive the firstmenu it was made from, or every reference in it dangles.
    struct menuui {
        firstmenu &m;
        std::int32_t &cursorx, &cursory;
        double &cursorposok, &mainhover, &newhover, &selmission, &mapfactor, &fertfactor, &moneyfactor;
        gamesetup &gs;
        platform &pf;
        timerset<firstmenutimer> &timers;
        // These are plain pointers copied when `of` runs, so if the menu later puts a different
        // widget in one of these members, this view still holds the old pointer.
        QLabel *background, *Label10, *Picture22, *Picture20, *Picture21;
        menu::mainpanel &mainp;
        menu::newgamepanel &newp;
        menu::campaignpanel &campp;
        menu::briefingpanel &briefp;
        menu::openplaypanel &openp;
        menu::puzzlepanel &puzzp;
        menu::creditspanel &creditsp;
        menu::loadingnotice &loading;
        menu::lockednotice &notice;

        // Each forwarder calls the menu's handler of the same name with the same arguments. A test
        // can then drive the menu as a click or a timer tick would, with no event loop and no real
        // input.
        void mainquit_Click() { m.mainquit_Click(); }
        void mainnew_Click() { m.mainnew_Click(); }
        void maincredits_Click() { m.maincredits_Click(); }
        void Command18_Click() { m.Command18_Click(); }
        void stback_Click() { m.stback_Click(); }
        void stcampaign_Click() { m.stcampaign_Click(); }
        void stopen_Click() { m.stopen_Click(); }
        void campaignback_Click() { m.campaignback_Click(); }
        void Command11_Click() { m.Command11_Click(); }
        void Command23_Click() { m.Command23_Click(); }
        void openback_Click() { m.openback_Click(); }
        void Timer5_Timer() { m.Timer5_Timer(); }
        void highlightmain() { m.highlightmain(); }
        void highlightnew() { m.highlightnew(); }
        void stcampaign_MouseMove() { m.stcampaign_MouseMove(); }
        void stopen_MouseMove() { m.stopen_MouseMove(); }
        void stpuzzle_MouseMove() { m.stpuzzle_MouseMove(); }
        void stback_MouseMove() { m.stback_MouseMove(); }
        void Frame7_MouseMove() { m.Frame7_MouseMove(); }
        // `index` goes to the menu's handler unchanged; the forwarder does not check its range.
        void Label20_MouseMove(int index) { m.Label20_MouseMove(index); }
        void Label6_MouseMove(int index) { m.Label6_MouseMove(index); }
        void Frame9_MouseMove() { m.Frame9_MouseMove(); }
        void Command1_MouseMove() { m.Command1_MouseMove(); }
        void Label6_Click(int index) { m.Label6_Click(index); }
        void Command14_Click() { m.Command14_Click(); }
        void stpuzzle_Click() { m.stpuzzle_Click(); }
        void Label20_Click(int index) { m.Label20_Click(index); }
        void Check_Click(int n) { m.Check_Click(n); }
        void opengo_Click() { m.opengo_Click(); }
        void mainhelp_Click() { m.mainhelp_Click(); }
        void mainload_Click() { m.mainload_Click(); }
        void Timer1_Timer() { m.Timer1_Timer(); }
        void Timer2_Timer() { m.Timer2_Timer(); }
        void Timer3_Timer() { m.Timer3_Timer(); }
        void Timer4_Timer() { m.Timer4_Timer(); }
    };

    // Builds the view by aggregate initialisation, which binds the braced list in the order the
    // fields are declared. The names below must therefore match the fields of menuui one for one.
    // Swapping two neighbours of the same type, such as mainhover and newhover, would still
    // compile but bind the wrong member.
    static menuui of(firstmenu &m)
    {
        return {m,          m.cursorx,    m.cursory,   m.cursorposok, m.mainhover, m.newhover, m.selmission,
                m.mapfactor, m.fertfactor, m.moneyfactor, m.gs,        m.pf,        m.timers,   m.background,
                m.Label10,  m.Picture22,  m.Picture20, m.Picture21,   m.mainp,     m.newp,     m.campp,
                m.briefp,   m.openp,      m.puzzp,     m.creditsp,    m.loading,   m.notice};
    }
};

using menuui = firstmenuprobe::menuui;

} // namespace qv

namespace qvtest {

// Makes a fresh view on each call; the cost is binding references and copying five pointers.
inline qv::menuui ui(qv::firstmenu &m) { return qv::firstmenuprobe::of(m); }

// The caption a frame's border shows, without the blank on either side that
// `setcaption` puts around it.
inline QString caption(const qv::menu::captionbox &box)
{
    // Example: the title " Load " has size 6, so mid(1, 4) drops the blank at each end and gives
    // "Load".
    const QString s = box.title->text();
    return s.mid(1, s.size() - 2);
}

} // namespace qvtest
