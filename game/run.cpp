#include "run.h"

#include "rules/safewrite.h"
#include "platform/platform.h"
#include "platform/quitsignals.h"
#include "platform/session.h"
#include "screen/application.h"
#include "view/controls.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>

#include <signal.h>

namespace qv {

int rungame(int argc, char **argv, const std::function<void(application &)> &launch)
{
    // A write past the user's file-size limit (ulimit -f) then fails with
    // "File too large" where the game reports it, instead of killing the
    // game with the town in play. The sound library's shared memory is cut
    // by the same limit: the game is then silent.
    signal(SIGXFSZ, SIG_IGN);
    // Before any thread: the libraries below look for a session bus.
    usesessionbus();
    // The game needs X11 for the display mode and the global pointer. Without
    // a display the toolkit would abort with advice that does not help.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::optional<xsession> x;
    bool first = true;
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "xcb") == 0) {
        x.emplace("Quorvale");
        if (!x->problem().empty()) {
            std::fprintf(stderr, "%s\n", x->problem().c_str());
            return 1;
        }
        // One game per screen: a second would record the first one's 800 by
        // 600 as the size to give back.
        first = x->claimscreen();
    }
    QApplication app(argc, argv);
    // The game ends where it says so (EXIT GAME, a failed display switch, a
    // request to end), never because a message box was the last window that
    // Qt counts: the menu and the game screen are tool windows, which it
    // does not count.
    app.setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    if (!first) {
        const QString text = QStringLiteral("Quorvale is already running on this display.");
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvale"), text, QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        return 1;
    }

    // Finding the system's fonts is the slowest single step before the first
    // window; it is done here while the rest of the start goes on (the font
    // database may be used from any thread). Waited for before the end.
    const auto fonts = std::async(std::launch::async, [] {
        for (auto size : {ui::pt::p975, ui::pt::p1125, ui::pt::p1425})
            QFontMetrics(ui::gamefont(size)).height();
    });

    realplatform platform;
    // Saves and config.dat (the saved games lie in the program folder too)
    // cut short by a killed run left hidden temporary files behind.
    removestaletemps(platform.services().folder.dir());
    seededrandom rnd(std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count());
    application game(platform.services(), rnd);
    // SIGTERM, SIGINT and SIGHUP end the game the orderly way, from the
    // event loop; in place before the menu switches the display.
    quitsignals requests([&game](int) { game.endonrequest(); });
    launch(game);
    // A failed display switch ends the run before the event loop starts.
    if (game.ended()) return 1;
    // Only now: loading the sound libraries would have held up every thread
    // start of the first window's making.
    platform.startsound();
    return app.exec();
}

} // namespace qv
