// The game screen `frmMain`: a borderless 800 by 600 window over the board
// picture, composed of the panels of the subsystems that share it. It holds
// no rule: it owns its controls, answers each subsystem's port (the
// game flow's ingamescreen with the settlement model's screenport, the
// new-game set-up's part and building placement's placementport in it, and
// the map view's mapviewport; the board's drawing passes, the sound effects
// and the status report's question are ports they share, held once) and
// passes each event to the subsystem that serves it. Its
// handlers carry the names of the controls and events they serve and are its
// own; the tests reach them through their probe. Each subsystem's wiring
// lives in a file of its own: frmmain_model.cpp, frmmain_view.cpp,
// frmmain_placement.cpp, frmmain_flow.cpp (saved games) and frmmain_goals.cpp
// (goals, results and the demonstration).
#pragma once

#include "flow/ingame.h"
#include "flow/loadframe.h"
#include "flow/resultframe.h"
#include "flow/saveframe.h"
#include "model/boardrefresh.h"
#include "model/citystate.h"
#include "model/random.h"
#include "model/screenport.h"
#include "placement/buildpanel.h"
#include "placement/placementhand.h"
#include "platform/platform.h"
#include "rules/demonstration.h"
#include "rules/placementport.h"
#include "screen/frmmaintimers.h"
#include "view/boardpicture.h"
#include "view/gamemenu.h"
#include "view/mapview.h"
#include "view/music.h"
#include "view/news.h"
#include "view/pictures.h"
#include "view/preferences.h"
#include "view/renderer.h"
#include "view/sidepanel.h"
#include "view/statusframe.h"
#include "view/topbar.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace qv {

// What the game screen needs from the run: the two state records, the
// platform's services, the random source and the pictures, all of which
// outlive it.
struct gamecontext {
    citystate &cs;
    gamesetup &gs;
    platform &pf;
    randomsource &rnd;
    const picturestore &pictures;
};

// The tests reach the controls as the player sees them through this class,
// which only they define.
class frmmainprobe;

class frmMain : public QWidget,
                public ingamescreen,
                public mapviewport {
public:
    // Creates every control with its laid-out properties and the timers
    // (Timer1, Timer2, Timer5 and Timer7 running). `openmenu` is the second
    // step of the return to the menu.
    frmMain(gamecontext ctx, std::function<void()> openmenu);
    ~frmMain() override;

    // The start-up, once per opening, before any timer ticks.
    void Form_Load();
    bool closed() const { return closed_; }
    // Closes the music (the program is ending).
    void closemusic() { music.close(); }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    friend class frmmainprobe;

    // --- screenport ---------------------------------------------------------
    void shownews(const std::string &text) override;
    void showmessage(const std::string &text) override;
    void DrawTiles32(int w, int h, int o, int s) override;
    void DrawTiles2(int w, int h, int o, int s) override;
    void DrawTiles3(int w, int h, int o, int s) override { render.DrawTiles3(w, h, o, s); }
    void showbuildbutton(int index) override;
    void checkmission() override;
    // --- effectplayer and statusreportquery, shared by the ports ----------------
    void playeffect(const std::string &file) override;
    bool statusvisible() const override;
    // Captions, the status report and the earthquake (frmmain_model.cpp).
    void setcaption(caption which, const std::string &text) override;
    std::string captiontext(caption which) const override;
    void showstatus() override;
    void setquaketimer(bool enabled) override;
    void shiftboard(int dx) override;

    // --- newgamescreen --------------------------------------------------------
    void startpuzzletest(const std::string &goaltext) override;
    void settopbar(const std::string &goldcaption, const std::string &datecaption) override;
    void resetboardcontrols() override;
    void DrawTiles(int w, int h, int o, int s) override { render.DrawTiles(w, h, o, s); }
    void startdemonstration() override;

    // --- ingamescreen: play, saved games and the rebuild (frmmain_flow.cpp) ------------
    bool running(playtimer which) const override;
    void setrunning(playtimer which, bool running) override;
    bool panelshown(playpanel which) const override;
    void setpanelshown(playpanel which, bool shown) override;
    void showloadforplay() override;
    void hideloadframe() override;
    void hidesaveframe() override;
    void opengamemenu() override;
    bool problembox(const std::string &text, const std::string &title) override { return modal(text, title); }
    void clearboard() override;
    void homeboard() override;
    void showloadnotice() override;
    void hideloadnotice() override;
    void repaintgame() override;
    void showview() override;
    void infomode() override;
    void hidebuildbutton(int index) override;
    // --- ingamescreen: results and the puzzle banner (frmmain_goals.cpp) ----------
    void showpuzzlebanner() override;
    void setpuzzletext(const std::string &text) override;
    bool resultshown() const override;
    void showresult(const char *caption) override;
    // The population line, and a file problem shown below the result, for
    // which the return waits.
    void showpopulation() override;
    void filenotice(const std::string &problem) override;
    bool waitingfornotice() override;
    // --- ingamescreen: the opening and the return (frmmain.cpp, frmmain_view.cpp) --
    void showloadcentred() override;
    void drawscenery() override;
    // Sets the music box's text from code; applied as the player's choice is.
    void setmusicchoice(const std::string &choice) override;
    // Back to the main menu: the music closes, the menu opens and the game
    // screen closes (its timers stop at once; the window goes once the
    // running handler has ended).
    void returntomenu() override;

    // --- mapviewport: the view modes and the walkers (frmmain_view.cpp) -----------
    void houselevels() override;
    void setcurrentview(const std::string &caption) override;
    void placelegend(int left, int top) override;
    void setlegendvisible(bool visible) override;
    bool bannervisible() const override;
    void setbannervisible(bool visible) override;
    bool walkclockrunning() const override;
    void setwalkclock(bool running) override;
    void setspawner(bool running) override;
    void setspritecaption(const std::string &caption) override;
    const picture &firstpiece(int index) const override;
    const picture &secondpiece(int index) const override;
    picture &boardcanvas() override { return picScroll->canvas(); }
    void presentboard() override { picScroll->present(); }
    pointerscreen &boardpointer() override { return pointerboard; }

    // --- placementport, through ingamescreen (frmmain_placement.cpp) ------------------
    void removewalkers() override;
    int outlinecolour() const override;
    void hideoutline() override;
    void startremoval() override;
    void stopremoval() override;

    // --- start-up and the return to the menu ----------------------------------------
    // The click sound of the game screen, while sound effects are on.
    void clicksound();

    // --- handlers -------------------------------------------------------------
    void Timer1_Timer();  // top bar (settlement model)
    void Timer2_Timer();  // game clock (settlement model)
    void Timer3_Timer();  // reading a saved game (game flow)
    void Timer4_Timer() { news.Timer4_Timer(); } // the news line's fade
    void Timer5_Timer();  // edge scrolling, outline and hover (map view)
    void Timer6_Timer();  // walker movement (map view)
    void Timer7_Timer();  // walker spawner (map view)
    void Timer8_Timer();  // removal of buildings cut off from roads (placement)
    void Timer9_Timer();  // return after a won mission (game flow)
    void Timer10_Timer(); // return after a load cancelled on a screen opened for loading (game flow)
    void Timer11_Timer(); // return after a failed mission (game flow)
    void Timer12_Timer(); // earthquake (settlement model)
    void Timer13_Timer(); // demonstration script (game flow)
    void Timer14_Timer(); // puzzle goal test (game flow)
    void Timer15_Timer(); // return after a puzzle result (game flow)
    void Timer100_Timer(); // the music schedule

    void gmmenu_Click();   // opens the GAME MENU
    void Command17_Click(); // closes the GAME MENU
    void Command19_Click(); // QUIT GAME: back to the main menu
    void savegame_Click();
    void ldgame_Click();
    void Label16_Click();  // the demonstration's exit (game flow)
    void Label17_Click();  // the demonstration's exit (game flow)
    void Command21_Click() { messages.Command21_Click(); } // the message box's OK
    void Command5_Click(); // opens PREFERENCES (preferences)
    void Command7_Click(); // closes PREFERENCES
    void Combo1_Click();   // the music choice
    void scrollspeedminus_Click(); // toggles the sound effects (preferences)
    void zoomminus_Click();        // toggles the farm animation (preferences)
    void gamespeedminus_Click(); // game speed (settlement model)
    void gamespeedplus_Click();  // game speed (settlement model)
    void spriteonoff_Click();    // walkers (map view)
    void Statusreport_Click();   // status report (settlement model)
    // Building placement: the board's pointer events (in the board picture's
    // pixels) and the build panel.
    void picScroll_MouseDown(int Button, int Shift, double X, double Y);
    void picScroll_MouseMove(int Button, int Shift, double X, double Y);
    void building_Click();
    void inform_Click();
    void Command1_Click(int Index);
    void Label3_Click();         // the GOALS box
    // Saved games (game flow): the SAVE GAME and LOAD GAME frames.
    void cmdsave_Click();
    void Cancelsave_Click();
    void cmdload_Click();
    void cmdcancel_Click();

    // --- state and services ---------------------------------------------------
    citystate &cs;
    gamesetup &gs;
    platform &pf;
    randomsource &rnd;
    const picturestore &pictures;

    frmmaintimers timers;
    int addtimers();
    // The screen's timer that runs what of play the flow names, and the
    // widget of a panel of play.
    static frmmaintimer timerof(playtimer which);
    QWidget *panelof(playpanel which) const;
    int timersmade_ = addtimers(); // before the panels, which hold on to their timers

    // --- controls, back to front ------------------------------------------------
    boardpicture *picScroll;
    // The board box, its outline and the labels the pointer lights, as the
    // pointer tick sees them.
    boardpointerscreen pointerboard{picScroll};
    renderer render;
    topbar top;               // Frame14
    sidepanel side;           // Frame6 and its boxes
    buildpanel build;         // Frame1 and tileinfo
    newsline news;            // haber
    puzzlebannerframe puzzle; // Frame21
    resultframe result{this}; // mscompfrm
    demobanner demo;          // Frame20
    std::optional<gamemenuframe> menu; // gamemenu (made at its first opening)
    preferencesframe prefs;   // showpref
    loadframe load;           // frameload, Frametoload
    std::optional<saveframe> save; // framesave (made at its first opening)
    statusframe *status = nullptr; // statusframe, the STATUS REPORT (made at its first opening)
    messagebox messages;      // bilgi
    musicschedule music;
    std::unique_ptr<viewmodebox> viewbox; // the contents of Frame17
    legendframe *Frame13 = nullptr;       // the access views' legend
    mapview map;              // view modes, walkers, edge scrolling, outline, hover
    modelsteps development{cs};          // the development chain as placement runs it
    std::unique_ptr<placementhand> hand; // placement rules on the board and the build panel

    // The demonstration's view of the screen, made once with it.
    class demoonscreen final : public demoscreen {
    public:
        explicit demoonscreen(frmMain &f) : f_(f) {}
        bool messageshown() const override;
        void hidemessage() override;
        void demobuild() override;
        void shownews(const char *text) override;
        void returntomenu() override;

    private:
        frmMain &f_;
    };
    demoonscreen demoport{*this};

    // A modal message box with one OK button (text, title); tests put their
    // own in its place.
    std::function<void(const std::string &, const std::string &)> modalbox;

    void wirehandlers();
    // Each subsystem connects its own controls of the screen, in its own file.
    void wireview();      // map view and preferences: frmmain_view.cpp
    void wireplacement(); // building placement: frmmain_placement.cpp
    void wireflow();      // saved games: frmmain_flow.cpp
    // The panels nobody sees before they are first opened, made then.
    gamemenuframe &menupanel();
    saveframe &savepanel();
    statusframe &statuspanel();
    // Puts a panel made after the screen where it would stand had it been
    // made with it: below the first of `madeafter` in the stacking order.
    void restack(QWidget *panel, std::initializer_list<QWidget *> madeafter);
    // The label of a caption the model writes, or nullptr.
    QLabel *captionlabel(caption which) const;
    // Lets pending events run in the middle of a theme start.
    void letpendingevents();
    // The end of every return to the menu: the menu opens, then the screen closes.
    void leavetomenu();
    // The modal box, during which the screen may be asked to close; false
    // when it was, and the caller must then leave at once.
    bool modal(const std::string &text, const std::string &title);
    void finishclose();
    // A deletion that waited for the end of the handler that let events run
    // in the middle of it (a modal box, a theme start) is done now.
    void deletewhenpending();

    std::function<void()> openmenu_;
    int nested_ = 0;
    bool closed_ = false;
    bool deletepending_ = false;
};

} // namespace qv
