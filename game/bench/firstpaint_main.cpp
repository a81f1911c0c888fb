// Quorvale for the start-up benchmark: the game's own start, except that it
// opens an open-play game screen at once, with the main menu's launch
// settings, and ends once the screen has been painted, saying "first paint"
// on the standard output. The menu and its display switch are left out, so
// that it runs without an X server too.
#include "firstpaint.h"
#include "run.h"
#include "screen/application.h"
#include "screen/frmmain.h"

#include <QObject>

namespace {

// Ends the process once the board picture has been painted.
class exitafterpaint : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        qvbench::endafterpaint(e);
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
    // The board picture is the screen's child named after it.
    screen->findChild<QWidget *>(QStringLiteral("picScroll"))->installEventFilter(new exitafterpaint);
}

} // namespace

int main(int argc, char **argv) { return qv::rungame(argc, argv, openplayscreen); }
