#include "view/application.h"

#include "view/frmmain.h"

#include <QCoreApplication>

namespace qv {

application::application(platform &pf, randomsource &rnd)
    : pf_(pf), rnd_(rnd), cs_(std::make_unique<citystate>()), pictures_(std::make_unique<picturestore>())
{
    returnedtomenu = [] { QCoreApplication::quit(); };
}

application::~application() { delete screen_.data(); }

void application::openplaylaunch()
{
    // The menu's start-up defaults, then its open-play launch.
    gs_.overalldifficulty = 100;
    gs_.mapsize = 24;
    gs_.startmoney = 2;
    gs_.fertility = 1;
    gs_.loadonstart = 0;
    gs_.soundon = 1;
    gs_.gamemode = modes::openplay;
    gs_.year = 1715;
    gs_.campaignstart = 0;
    gs_.newmap = 1;
    gs_.missiondone = 0;
    opengamescreen();
    // The flag stays 1 for the rest of the game, for a later LOAD GAME.
    gs_.newmap = 1;
}

frmMain *application::opengamescreen()
{
    if (!picturesloaded_) {
        pictures_->load(pf_.folder);
        picturesloaded_ = true;
    }
    auto *screen = new frmMain(gamecontext{*cs_, gs_, pf_, rnd_, *pictures_}, [this] {
        if (returnedtomenu) returnedtomenu();
    });
    screen_ = screen;
    screen->Form_Load();
    screen->show();
    return screen;
}

} // namespace qv

namespace qv {
frmMain *application::gamescreen() const { return screen_.data(); }
} // namespace qv
