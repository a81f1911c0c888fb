// The tests' hand on the game screen: the panels, timers and parts the
// player sees and the screen keeps to itself, reached as
// `ui(screen).build.command1[3]`, and its handlers and port, called as the
// player's clicks, the timers and the subsystems call them, as
// `ui(screen).Timer14_Timer()`.
#pragma once

#include "screen/application.h"
#include "screen/frmmain.h"
#include "tests/menuprobe.h"

namespace qv {

// Gathers the game screen's panels, timers and handlers into one value so tests can reach them
// without going through the window's widget tree.
class frmmainprobe {
public:
    // Every member refers into the frmMain it was built from, so a screenui is usable only while
    // that screen lives; copying one copies the references, not the panels.
    struct screenui {
        frmMain &f;
        frmmaintimers &timers;
        // The pointer members (picScroll, status, viewbox, Frame13) are copied at build time, so
        // they show what the screen held when of() ran.
        boardpicture *picScroll;
        renderer &render;
        topbar &top;
        sidepanel &side;
        buildpanel &build;
        newsline &news;
        puzzlebannerframe &puzzle;
        resultframe &result;
        demobanner &demo;
        gamemenuframe &menu;
        preferencesframe &prefs;
        loadframe &load;
        saveframe &save;
        statusframe *status;
        messagebox &messages;
        musicschedule &music;
        mapview &map;
        placementhand &hand;
        // Held by reference, so a test can assign a new function here and the screen's own member
        // changes with it.
        std::function<void(const std::string &, const std::string &)> &modalbox;
        viewmodebox *viewbox;
        legendframe *Frame13;

        // Each forwarder calls the same-named member of f with its arguments unchanged, letting a
        // test drive the screen exactly as a click, timer or subsystem would.
        void shownews(const std::string &text) { f.shownews(text); }
        void showmessage(const std::string &text) { f.showmessage(text); }
        void DrawTiles32(int w, int h, int o, int s) { f.DrawTiles32(w, h, o, s); }
        void DrawTiles2(int w, int h, int o, int s) { f.DrawTiles2(w, h, o, s); }
        void showbuildbutton(int index) { f.showbuildbutton(index); }
        void checkmission() { f.checkmission(); }
        void playeffect(const std::string &file) { f.playeffect(file); }
        void setcaption(caption which, const std::string &text) { f.setcaption(which, text); }
        std::string captiontext(caption which) { return f.captiontext(which); }
        bool statusvisible() { return f.statusvisible(); }
        void showstatus() { f.showstatus(); }
        void setquaketimer(bool enabled) { f.setquaketimer(enabled); }
        void shiftboard(int dx) { f.shiftboard(dx); }
        void startpuzzletest(const std::string &goaltext) { f.startpuzzletest(goaltext); }
        void settopbar(const std::string &goldcaption, const std::string &datecaption) { f.settopbar(goldcaption, datecaption); }
        void resetboardcontrols() { f.resetboardcontrols(); }
        void startdemonstration() { f.startdemonstration(); }
        void hideloadframe() { f.hideloadframe(); }
        void clearboard() { f.clearboard(); }
        void homeboard() { f.homeboard(); }
        void showloadnotice() { f.showloadnotice(); }
        void hideloadnotice() { f.hideloadnotice(); }
        void repaintgame() { f.repaintgame(); }
        void setmusicchoice(const std::string &choice) { f.setmusicchoice(choice); }
        void houselevels() { f.houselevels(); }
        const picture &firstpiece(int index) { return f.firstpiece(index); }
        const picture &secondpiece(int index) { return f.secondpiece(index); }
        void removewalkers() { f.removewalkers(); }
        int outlinecolour() { return f.outlinecolour(); }
        void hideoutline() { f.hideoutline(); }
        void startremoval() { f.startremoval(); }
        void stopremoval() { f.stopremoval(); }
        void returntomenu() { f.returntomenu(); }
        void clicksound() { f.clicksound(); }
        // Calling a timer handler runs one tick at once, with no clock advance and whether or not
        // that timer is enabled.
        void Timer1_Timer() { f.Timer1_Timer(); }
        void Timer2_Timer() { f.Timer2_Timer(); }
        void Timer3_Timer() { f.Timer3_Timer(); }
        void Timer5_Timer() { f.Timer5_Timer(); }
        void Timer6_Timer() { f.Timer6_Timer(); }
        void Timer7_Timer() { f.Timer7_Timer(); }
        void Timer8_Timer() { f.Timer8_Timer(); }
        void Timer9_Timer() { f.Timer9_Timer(); }
        void Timer10_Timer() { f.Timer10_Timer(); }
        void Timer11_Timer() { f.Timer11_Timer(); }
        void Timer12_Timer() { f.Timer12_Timer(); }
        void Timer13_Timer() { f.Timer13_Timer(); }
        void Timer14_Timer() { f.Timer14_Timer(); }
        void Timer15_Timer() { f.Timer15_Timer(); }
        void Timer100_Timer() { f.Timer100_Timer(); }
        void gmmenu_Click() { f.gmmenu_Click(); }
        void Command17_Click() { f.Command17_Click(); }
        void Command19_Click() { f.Command19_Click(); }
        void savegame_Click() { f.savegame_Click(); }
        void ldgame_Click() { f.ldgame_Click(); }
        void Label16_Click() { f.Label16_Click(); }
        void Label17_Click() { f.Label17_Click(); }
        void Command5_Click() { f.Command5_Click(); }
        void Command7_Click() { f.Command7_Click(); }
        void Combo1_Click() { f.Combo1_Click(); }
        void scrollspeedminus_Click() { f.scrollspeedminus_Click(); }
        void zoomminus_Click() { f.zoomminus_Click(); }
        void gamespeedminus_Click() { f.gamespeedminus_Click(); }
        void gamespeedplus_Click() { f.gamespeedplus_Click(); }
        void spriteonoff_Click() { f.spriteonoff_Click(); }
        void Statusreport_Click() { f.Statusreport_Click(); }
        // Mouse handlers take the button and shift state plus the pointer position as doubles,
        // passed straight through.
        void picScroll_MouseDown(int Button, int Shift, double X, double Y) { f.picScroll_MouseDown(Button, Shift, X, Y); }
        void picScroll_MouseMove(int Button, int Shift, double X, double Y) { f.picScroll_MouseMove(Button, Shift, X, Y); }
        void building_Click() { f.building_Click(); }
        void inform_Click() { f.inform_Click(); }
        void Command1_Click(int Index) { f.Command1_Click(Index); }
        void Label3_Click() { f.Label3_Click(); }
        void cmdsave_Click() { f.cmdsave_Click(); }
        void Cancelsave_Click() { f.Cancelsave_Click(); }
        void cmdload_Click() { f.cmdload_Click(); }
        void cmdcancel_Click() { f.cmdcancel_Click(); }
        void DrawTiles(int w, int h, int o, int s) { f.DrawTiles(w, h, o, s); }
        void DrawTiles3(int w, int h, int o, int s) { f.DrawTiles3(w, h, o, s); }
        void Timer4_Timer() { f.Timer4_Timer(); }
        void Command21_Click() { f.Command21_Click(); }
    };

    // The braced list fills screenui in its member order, so adding or reordering a member there
    // needs the same change here; *f.hand requires the screen to hold a hand, and viewbox.get()
    // yields the raw pointer.
    static screenui of(frmMain &f)
    {
        return {f,      f.timers, f.picScroll, f.render,   f.top,   f.side, f.build, f.news, f.puzzle,   f.result, f.demo,
                f.menupanel(), f.prefs,  f.load,      f.savepanel(), &f.statuspanel(), f.messages, f.music, f.map,  *f.hand, f.modalbox, f.viewbox.get(), f.Frame13};
    }
};

using screenui = frmmainprobe::screenui;

// The run's main menu, the window the run keeps beside the game screen.
class applicationprobe {
public:
    // Reads the application's menu_ member and returns its raw pointer.
    static firstmenu *menu(const application &a) { return a.menu_.data(); }
};

} // namespace qv

namespace qvtest {

// Each call builds a fresh screenui from the screen's current members, so calling it again after
// the screen changes picks up the new pointers.
inline qv::screenui ui(qv::frmMain &f) { return qv::frmmainprobe::of(f); }
// The menu that is open, or nullptr.
inline qv::firstmenu *menuof(const qv::application &a) { return qv::applicationprobe::menu(a); }

} // namespace qvtest
