// Quorvale: start-up.
#include "platform/platform.h"
#include "view/application.h"

#include <QApplication>
#include <QFont>

#include <chrono>
#include <cstdlib>

int main(int argc, char **argv)
{
    // The game needs X11 for the display mode and the global pointer.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    qv::realplatform platform;
    qv::seededrandom rnd(std::chrono::steady_clock::now().time_since_epoch().count() ^
                         std::chrono::system_clock::now().time_since_epoch().count());
    qv::application game(platform.services(), rnd);
    game.start();
    // A failed display switch ends the run before the event loop starts.
    if (game.ended()) return 1;
    return app.exec();
}
