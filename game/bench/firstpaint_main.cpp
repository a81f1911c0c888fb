// Quorvale for the start-up benchmark: the game's own start, except that it
// opens an open-play game screen at once, with the main menu's launch
// settings, and ends once the screen has been painted, saying "first paint"
// on the standard output. The menu and its display switch are left out, so
// that it runs without an X server too.
#include "run.h"
#include "view/application.h"
#include "view/frmmain.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Once the board picture has been painted, says so on the standard output
// and ends the process.
class exitafterpaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fputs("first paint\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        return false;
    }
};

void openplayscreen(qv::application &game)
{
    qv::gamesetup &gs = game.gs();
    gs.overalldifficulty = 100, gs.mapsize = 24, gs.startmoney = 2, gs.fertility = 1, gs.soundon = 1;
    gs.gamemode = 15, gs.year = 1715, gs.campaignstart = 0, gs.newmap = 1, gs.missiondone = 0,
    gs.loadonstart = 0;
    qv::frmMain *screen = game.opengamescreen();
    screen->picScroll->installEventFilter(new exitafterpaint);
}

} // namespace

int main(int argc, char **argv) { return qv::rungame(argc, argv, openplayscreen); }
