// The run of the game: the two state records, the pictures and the screen
// that is open. Until the main menu exists the run opens the game screen
// straight away as an open-play launch with the menu's defaults, and a
// return to the menu ends the program; `openplaylaunch` and `returnedtomenu`
// are the two places the menu takes over.
#pragma once

#include "model/citystate.h"
#include "model/random.h"
#include "platform/platform.h"
#include "view/pictures.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace qv {

class frmMain;

class application {
public:
    application(platform &pf, randomsource &rnd);
    ~application();

    citystate &cs() { return *cs_; }
    gamesetup &gs() { return gs_; }
    picturestore &pictures() { return *pictures_; }

    // The launch settings the main menu leaves for open play, then the game screen.
    void openplaylaunch();
    // Opens a new game screen: controls created afresh, its start-up run, shown.
    frmMain *opengamescreen();
    // The screen that is open, or nullptr.
    frmMain *gamescreen() const;

    // What the return to the menu does at its second step; by default the
    // program ends, since there is no menu to go back to yet.
    std::function<void()> returnedtomenu;

private:
    platform &pf_;
    randomsource &rnd_;
    std::unique_ptr<citystate> cs_;
    gamesetup gs_;
    std::unique_ptr<picturestore> pictures_;
    bool picturesloaded_ = false;
    QPointer<frmMain> screen_;
};

} // namespace qv
