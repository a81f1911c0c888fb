#include "platform/timer.h"
#include "testsupport/manualclock.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qv;
using qvtest::manualclock;

namespace {

// A window's timers, as a screen declares its own.
enum class testtimer { Timer1, Timer2, Timer3, Timer5, Timer7, Timer9 };

const char *timername(testtimer t)
{
    constexpr const char *names[] = {"Timer1", "Timer2", "Timer3", "Timer5", "Timer7", "Timer9"};
    return names[static_cast<int>(t)];
}

using testtimers = timerset<testtimer>;

} // namespace

TEST(ManualClock, FiresEveryIntervalWhileEnabledInTimeOrder)
{
    manualclock clock;
    testtimers timers(clock);
    std::vector<std::string> log;
    auto note = [&](const char *n) { return [&log, &clock, n] { log.push_back(n + std::to_string(clock.now())); }; };
    timers.add(testtimer::Timer5, 25, note("a"), true);
    timers.add(testtimer::Timer2, 40, note("b"), true);
    timers.add(testtimer::Timer9, 40, note("c"), false);
    clock.advance(80);
    EXPECT_EQ(log, (std::vector<std::string>{"a25", "b40", "a50", "a75", "b80"}));
    EXPECT_EQ(clock.now(), 80);
}

TEST(ManualClock, EnablingARunningTimerDoesNotRestartItsCount)
{
    manualclock clock;
    testtimers timers(clock);
    int ticks = 0;
    timer &t = timers.add(testtimer::Timer1, 1000, [&] { ++ticks; }, true);
    clock.advance(900);
    t.setenabled(true); // already running: the tick still comes at 1000
    t.start();
    clock.advance(100);
    EXPECT_EQ(ticks, 1);
    // Disabled and enabled again, the count starts afresh.
    clock.advance(500);
    t.stop();
    t.start();
    clock.advance(999);
    EXPECT_EQ(ticks, 1);
    clock.advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST(ManualClock, AOneShotTimerIsOneWhoseHandlerDisablesIt)
{
    manualclock clock;
    testtimers timers(clock);
    int ticks = 0;
    timers.add(testtimer::Timer3, 500, [&] { ++ticks; timers[testtimer::Timer3].stop(); }, true);
    clock.advance(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timers[testtimer::Timer3].enabled());
}

TEST(ManualClock, AStoppedTimerRunsNoTickThatWasAlreadyDue)
{
    manualclock clock;
    testtimers timers(clock);
    std::vector<std::string> log;
    // Both fall due at 100; the first closes the window, which stops every timer.
    timers.add(testtimer::Timer1, 100, [&] { log.push_back("close"); timers.stopall(); }, true);
    timers.add(testtimer::Timer2, 100, [&] { log.push_back("stale"); }, true);
    clock.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
}

TEST(ManualClock, AHandlerMayDestroyItsOwnTimer)
{
    manualclock clock;
    auto timers = std::make_unique<testtimers>(clock);
    int ticks = 0;
    timers->add(testtimer::Timer1, 10, [&] { ++ticks; timers.reset(); }, true);
    clock.advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.find("Timer1"), nullptr);
}

TEST(ManualClock, ANewIntervalRestartsTheCountAndZeroNeverFires)
{
    manualclock clock;
    testtimers timers(clock);
    int ticks = 0;
    timer &t = timers.add(testtimer::Timer1, 100, [&] { ++ticks; }, true);
    clock.advance(60);
    t.setinterval(100);
    clock.advance(60);
    EXPECT_EQ(ticks, 0);
    clock.advance(40);
    EXPECT_EQ(ticks, 1);
    t.setinterval(0);
    clock.advance(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(t.enabled());
}

TEST(ManualClock, FireRunsTheHandlerOnlyWhileEnabled)
{
    manualclock clock;
    testtimers timers(clock);
    int ticks = 0;
    timer &t = timers.add(testtimer::Timer7, 150, [&] { ++ticks; });
    t.fire();
    EXPECT_EQ(ticks, 0);
    t.start();
    t.fire();
    EXPECT_EQ(ticks, 1);
}

TEST(TimerSet, NamesEachTimerAfterItsKeyAndReplacesATimerAddedAgain)
{
    manualclock clock;
    testtimers timers(clock);
    std::vector<std::string> log;
    timer &first = timers.add(testtimer::Timer5, 50, [&] { log.push_back("first"); }, true);
    EXPECT_EQ(first.name(), "Timer5");
    EXPECT_EQ(clock.find("Timer5"), &first);
    EXPECT_FALSE(timers.contains(testtimer::Timer2));
    EXPECT_THROW(timers[testtimer::Timer2], std::out_of_range);

    timer &second = timers.add(testtimer::Timer5, 50, [&] { log.push_back("second"); }, true);
    EXPECT_EQ(&timers[testtimer::Timer5], &second);
    EXPECT_EQ(clock.find("Timer5"), &second); // the first one is gone
    clock.advance(50);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

// The Qt timers: ticks are delivered to the QTimers themselves, as the event
// loop delivers a due tick, so nothing here waits for real time to pass.
namespace {

void tick(QTimer *qtimer)
{
    ASSERT_TRUE(qtimer->isActive());
    QTimerEvent due(qtimer->timerId());
    QCoreApplication::sendEvent(qtimer, &due);
}

} // namespace

TEST(QtClock, RunningTimersTickAndAStoppedOneRunsNoTickThatWasAlreadyDue)
{
    QObject owner;
    qtclock clock(&owner);
    int running = 0, stopped = 0;
    auto a = clock.maketimer("Timer1", 1);
    auto b = clock.maketimer("Timer2", 1);
    a->ontick([&] { ++running; });
    b->ontick([&] { ++stopped; });
    a->start();
    b->start();
    const QList<QTimer *> qtimers = owner.findChildren<QTimer *>();
    ASSERT_EQ(qtimers.size(), 2);
    tick(qtimers[0]);
    tick(qtimers[0]);
    tick(qtimers[1]);
    EXPECT_EQ(running, 2);
    EXPECT_EQ(stopped, 1);

    b->stop();
    EXPECT_FALSE(qtimers[1]->isActive());
    EXPECT_TRUE(qtimers[0]->isActive());
    // A timeout that comes all the same (one already on its way when the
    // timer stopped) runs the handler of a running timer only.
    ASSERT_TRUE(QMetaObject::invokeMethod(qtimers[0], "timeout"));
    ASSERT_TRUE(QMetaObject::invokeMethod(qtimers[1], "timeout"));
    EXPECT_EQ(running, 3);
    EXPECT_EQ(stopped, 1);
}

TEST(QtClock, DestroyingTheOwnerTakesItsTimersAndTheWrappersMayOutliveIt)
{
    auto owner = std::make_unique<QObject>();
    qtclock clock(owner.get());
    auto t = clock.maketimer("Timer3", 1);
    t->start();
    QPointer<QTimer> qtimer = owner->findChild<QTimer *>();
    ASSERT_TRUE(qtimer);
    owner.reset(); // the window goes, taking its timers with it
    EXPECT_TRUE(qtimer.isNull());
    t->setinterval(5); // re-arming a timer whose QTimer is gone does nothing
    t->stop();
    t.reset();
}

TEST(QtClock, AHandlerThatDestroysItsTimerEndsCleanly)
{
    QObject owner;
    qtclock clock(&owner);
    std::unique_ptr<timer> t = clock.maketimer("Timer1", 1);
    int ticks = 0;
    t->ontick([&] { ++ticks; t.reset(); });
    t->start();
    QPointer<QTimer> qtimer = owner.findChild<QTimer *>();
    ASSERT_TRUE(qtimer);
    tick(qtimer);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t, nullptr);
    // The QTimer that emitted the tick goes once its emission has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(qtimer.isNull());
}
