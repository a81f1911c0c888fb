// The main menu `firstmenu`: the window the game starts in and every game
// returns to. It is created anew at each opening; its start-up switches the
// display to 800 by 600, reads the campaign progress from config.dat and opens
// the main panel, the next mission's briefing or the puzzle list. From there
// the player picks a campaign mission, a puzzle, open play with its options,
// the demonstration or a saved game, and a launch hands `gamesetup` to the
// game screen, which the run opens 500 ms later while the menu closes.
#pragma once

#include "flow/menupanels.h"
#include "model/citystate.h"
#include "platform/platform.h"
#include "platform/timer.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// The menu's timers, each named after its tick handler (`Timer1` runs
// `Timer1_Timer`); `startnotice` shows the notices of the start-up (a
// problem with config.dat, files missing) once the running handler has ended.
enum class firstmenutimer { Timer1, Timer2, Timer3, Timer4, Timer5, startnotice };

// The name the timer goes by on the clock, as its handler's.
constexpr const char *timername(firstmenutimer t)
{
    constexpr const char *names[] = {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "startnotice"};
    static_assert(std::size(names) == static_cast<int>(firstmenutimer::startnotice) + 1, "a name for every timer");
    return names[static_cast<int>(t)];
}

// What the menu asks of the run it is part of.
class menuhost {
public:
    virtual ~menuhost() = default;
    // Opens the game screen; its whole start-up runs inside the call.
    virtual void opengamescreen() = 0;
    // Ends the program once the running handler has returned.
    virtual void endprogram() = 0;
    // A modal box with only an OK button and no icon.
    virtual void alert(const QString &title, const QString &text) = 0;
};

// What the menu needs from the run. The records and the host outlive every menu.
struct menucontext {
    gamesetup &gs;
    platform &pf;
    // True while the display runs at the menu's 800 by 600 and the recorded
    // size has not been asked back; the run restores it when it ends.
    bool &displayswitched;
    // True once a problem with config.dat has been shown: the player hears of
    // it once per run, not at every return to the menu.
    bool &progressreported;
    menuhost &host;
};

// The tests reach the menu's controls, variables and handlers through this
// class, which only they define.
class firstmenuprobe;

class firstmenu : public QWidget {
public:
    explicit firstmenu(menucontext ctx);
    ~firstmenu() override;

    // The start-up: the display, the campaign progress and the first panel.
    void Form_Load();
    // The menu has been unloaded (a launch, EXIT GAME or a failed start-up).
    bool closed() const { return closed_; }
    // A notice for the player, shown over the menu once the running handler
    // has ended, before a problem of config.dat.
    void shownotice(const QString &title, const QString &text);
    // Plays a sound effect of the program folder.
    void playeffect(const std::string &file);

    // Shown, as the player sees it (the window itself may not be on screen).
    static bool shown(const QWidget *w) { return !w->isHidden(); }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    friend class firstmenuprobe;

    // --- EXIT GAME and navigation ---------------------------------------------
    void mainquit_Click();
    void mainnew_Click();     // NEW GAME
    void maincredits_Click(); // CREDITS
    void Command18_Click();   // back from the credits
    void stback_Click();      // back from the new-game panel
    void stcampaign_Click();  // the campaign list
    void stopen_Click();      // the open-play options
    void campaignback_Click();
    void Command11_Click();   // back from the briefing
    void Command23_Click();   // back from the puzzle list
    void openback_Click();

    // --- hover ------------------------------------------------------------------
    void Timer5_Timer(); // the pointer's place, for the hover highlight
    void highlightmain();
    void highlightnew();
    void stcampaign_MouseMove();
    void stopen_MouseMove();
    void stpuzzle_MouseMove();
    void stback_MouseMove();
    void Frame7_MouseMove();
    void Label20_MouseMove(int index);
    void Label6_MouseMove(int index);
    void Frame9_MouseMove();
    void Command1_MouseMove();

    // --- mission selection, options and launches -------------------------------
    void Label6_Click(int index); // a campaign mission
    void Command14_Click();       // the briefing's Play
    void stpuzzle_Click();        // the puzzle list
    void Label20_Click(int index); // a puzzle
    // The click handler of each open-play box: Check_Click(n) for Checkn, 1 .. 9.
    void Check_Click(int n);
    void opengo_Click();   // open play's Play
    void mainhelp_Click(); // the demonstration
    void mainload_Click(); // LOAD GAME
    void Timer1_Timer();   // hides the notice of a locked mission
    // The launches, once the loading notice has shown: a fresh map, a
    // campaign mission, the screen opened for loading.
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();

    // --- menu variables ---------------------------------------------------------
    std::int32_t cursorx = 0, cursory = 0; // cursorpos
    double cursorposok = 0;
    double mainhover = 0;
    double newhover = 0;
    double selmission = 0;
    double mapfactor = 1, fertfactor = 1, moneyfactor = 1;

    gamesetup &gs;
    platform &pf;
    timerset<firstmenutimer> timers;

    // --- controls, back to front ----------------------------------------------------
    QLabel *background;
    QLabel *Label10;   // title
    QLabel *Picture22; // picture strip
    QLabel *Picture20; // solved mark (hidden)
    QLabel *Picture21; // unsolved mark (hidden)
    menu::mainpanel mainp;
    menu::newgamepanel newp;
    menu::campaignpanel campp;
    menu::briefingpanel briefp;
    menu::openplaypanel openp;
    menu::puzzlepanel puzzp;
    menu::creditspanel creditsp;
    menu::loadingnotice loading;
    menu::lockednotice notice;

    void wire();
    void clicksound();
    static void centre(QWidget *panel);
    static void centreandshow(QWidget *panel);
    void setmarks();
    void fillbriefing(const QString &title, const QString &story, const QString &goal);
    void showloading(QWidget *launchpanel, firstmenutimer timer);
    void closemenu();
    void readprogress();
    void startnotice_Timer();

    menucontext ctx_;
    std::vector<std::pair<QString, QString>> notices_;
    std::string progressproblem_;
    bool closed_ = false;
};

} // namespace qv
