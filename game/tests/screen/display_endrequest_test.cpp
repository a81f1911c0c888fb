// Requests to end from outside (SIGTERM, SIGINT, SIGHUP): the signal reaches
// the event loop, and the run ends as after EXIT GAME, from a game too.
#include "flow/firstmenu.h"
#include "platform/quitsignals.h"
#include "screen/application.h"
#include "tests/screenprobe.h"
#include "testsupport/fakes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>

using namespace qv;
using qvtest::fakeplatform;

namespace {

// Runs the application's event loop until the code under test leaves it
// with QCoreApplication::exit (which marks every loop of the thread to end,
// until the application's loop starts again); a loop that is never left
// ends after a while with 1.
int runloop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    return QCoreApplication::exec();
}

TEST(QuitSignals, EachSignalReachesTheLoopAsACallOnItsThread)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::vector<int> heard;
        quitsignals requests([&](int s) {
            heard.push_back(s);
            QCoreApplication::exit(0);
        });
        ASSERT_EQ(raise(sig), 0); // the default action would end the tests here
        EXPECT_TRUE(heard.empty()); // nothing runs inside the handler
        EXPECT_EQ(runloop(), 0);
        EXPECT_EQ(heard, std::vector<int>{sig});
    }
}

TEST(EndOnRequest, DuringAGameTheMusicClosesTheRecordedSizeComesBackAndEveryLoopIsLeft)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("config.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2,0,0,0,0,0,0,0,0,0,0,0\r\n");
    f.close();
    fakeplatform fake{dir.path().toStdString()};
    fake.display.size = {1024, 768};
    seededrandom rnd{3};
    application app(fake.services(), rnd);
    app.alert = [](const QString &, const QString &) {};
    app.start();
    firstmenu *menu = qvtest::menuof(app);
    ASSERT_TRUE(menu);
    qvtest::ui(*menu).mainnew_Click();
    qvtest::ui(*menu).stopen_Click();
    qvtest::ui(*menu).opengo_Click();
    fake.clock.advance(500);
    ASSERT_TRUE(app.gamescreen());
    fake.music.commands.clear();

    // Asked for from inside a nested loop, as under a modal box.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { app.endonrequest(); });
        QEventLoop nested;
        nested.exec();
    });
    EXPECT_EQ(runloop(), 0);
    EXPECT_TRUE(app.ended());
    ASSERT_FALSE(fake.music.commands.empty());
    EXPECT_EQ(fake.music.commands.front().rfind("close ", 0), 0u) << fake.music.commands.front();
    EXPECT_EQ(fake.display.requests.back(), (screensize{1024, 768}));
}

} // namespace
