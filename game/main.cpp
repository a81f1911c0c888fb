// Quorvale: start-up.
#include "flow/safewrite.h"
#include "platform/platform.h"
#include "platform/quitsignals.h"
#include "view/application.h"
#include "view/controls.h"
#include "view/frmmain.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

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

// QUORVALE_FIRSTPAINT set (the start-up benchmark): the run opens an
// open-play game screen at once, with the menu's launch settings, and ends
// once the screen has been painted; the menu and its display switch are
// left out, so that it runs without an X server too.
bool firstpaintrun(qv::application &game)
{
    if (!std::getenv("QUORVALE_FIRSTPAINT")) return false;
    qv::gamesetup &gs = game.gs();
    gs.overalldifficulty = 100, gs.mapsize = 24, gs.startmoney = 2, gs.fertility = 1, gs.soundon = 1;
    gs.gamemode = 15, gs.year = 1715, gs.campaignstart = 0, gs.newmap = 1, gs.missiondone = 0,
    gs.loadonstart = 0;
    qv::frmMain *screen = game.opengamescreen();
    screen->picScroll->installEventFilter(new exitafterpaint);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The game needs X11 for the display mode and the global pointer.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // Finding the system's fonts is the slowest single step before the first
    // window; it is done here while the rest of the start goes on (the font
    // database may be used from any thread). Waited for before the end.
    const auto fonts = std::async(std::launch::async, [] {
        for (auto size : {qv::ui::pt::p975, qv::ui::pt::p1125, qv::ui::pt::p1425})
            QFontMetrics(qv::ui::gamefont(size)).height();
    });

    qv::realplatform platform;
    // Saves and config.dat (the saved games lie in the program folder too)
    // cut short by a killed run left hidden temporary files behind.
    qv::removestaletemps(platform.services().folder.dir());
    qv::seededrandom rnd(std::chrono::steady_clock::now().time_since_epoch().count() ^
                         std::chrono::system_clock::now().time_since_epoch().count());
    qv::application game(platform.services(), rnd);
    // SIGTERM, SIGINT and SIGHUP end the game the orderly way, from the
    // event loop; in place before the menu switches the display.
    qv::quitsignals requests([&game](int) { game.endonrequest(); });
    if (!firstpaintrun(game)) game.start();
    // A failed display switch ends the run before the event loop starts.
    if (game.ended()) return 1;
    return app.exec();
}
