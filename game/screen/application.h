// The run of the game: the two state records, the pictures and the window
// that is open. The run starts in the main menu `firstmenu`; a launch there
// opens a fresh game screen, and every return from the game screen opens a
// fresh menu. `citystate` and `gamesetup` live for the whole run.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "platform/platform.h"
#include "flow/firstmenu.h"
#include "view/pictures.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace qv {

class frmMain;

// The tests reach the menu that is open through this class, which only they
// define.
class applicationprobe;

class application {
public:
    application(platform &pf, randomsource &rnd);
    // Puts the display back to the recorded size if the program ends with
    // the menu's 800 by 600 still in force.
    ~application();

    citystate &cs() { return *cs_; }
    gamesetup &gs() { return gs_; }

    // The start of the run: the main menu opens.
    void start();
    // A new main menu: created, its start-up run, shown (unless the start-up
    // ended the program).
    firstmenu *openmenu();
    // A new game screen: controls created afresh, its start-up run, shown.
    frmMain *opengamescreen();
    // The game screen that is open, or nullptr.
    frmMain *gamescreen() const;

    // The program is to end (EXIT GAME, a failed display switch, the menu
    // closed by the system); the event loop is left if it runs.
    void endprogram();
    bool ended() const { return ended_; }
    // A request to end from outside (SIGTERM, SIGINT, SIGHUP): the run ends
    // in order, as after EXIT GAME: the music closes, the recorded screen
    // size comes back and the event loop is left, from whichever window and
    // nested loop is running.
    void endonrequest();
    // Asks for the recorded screen size again if the menu's switch is still
    // in force; done once.
    void restoredisplay();

    // Shows a modal box titled `title` with an OK button only. Tests replace it.
    std::function<void(const QString &title, const QString &text)> alert;

private:
    friend class applicationprobe;

    // The run as the menus see it.
    class menuside final : public menuhost {
    public:
        explicit menuside(application &a) : a_(a) {}
        void opengamescreen() override { a_.opengamescreen(); }
        void endprogram() override { a_.endprogram(); }
        void alert(const QString &title, const QString &text) override
        {
            if (a_.alert) a_.alert(title, text);
        }

    private:
        application &a_;
    };

    platform &pf_;
    randomsource &rnd_;
    std::unique_ptr<citystate> cs_;
    gamesetup gs_;
    std::unique_ptr<picturestore> pictures_;
    bool displayswitched_ = false;
    bool progressreported_ = false;
    bool ended_ = false;
    QPointer<frmMain> screen_;
    QPointer<firstmenu> menu_;
    menuside menuhost_{*this};
};

} // namespace qv
