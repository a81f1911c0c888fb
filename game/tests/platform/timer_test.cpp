#include "platform/timer.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace qv;

TEST(ManualClock, FiresEveryIntervalWhileEnabledInTimeOrder)
{
    manualclock clock;
    timerset timers(clock);
    std::vector<std::string> log;
    auto note = [&](const char *n) { return [&log, &clock, n] { log.push_back(n + std::to_string(clock.now())); }; };
    timers.add("Timer5", 25, note("a"), true);
    timers.add("Timer2", 40, note("b"), true);
    timers.add("Timer9", 40, note("c"), false);
    clock.advance(80);
    EXPECT_EQ(log, (std::vector<std::string>{"a25", "b40", "a50", "a75", "b80"}));
    EXPECT_EQ(clock.now(), 80);
}

TEST(ManualClock, EnablingARunningTimerDoesNotRestartItsCount)
{
    manualclock clock;
    timerset timers(clock);
    int ticks = 0;
    timer &t = timers.add("Timer1", 1000, [&] { ++ticks; }, true);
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
    timerset timers(clock);
    int ticks = 0;
    timers.add("Timer3", 500, [&] { ++ticks; timers["Timer3"].stop(); }, true);
    clock.advance(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timers["Timer3"].enabled());
}

TEST(ManualClock, AStoppedTimerRunsNoTickThatWasAlreadyDue)
{
    manualclock clock;
    timerset timers(clock);
    std::vector<std::string> log;
    // Both fall due at 100; the first closes the window, which stops every timer.
    timers.add("Timer1", 100, [&] { log.push_back("close"); timers.stopall(); }, true);
    timers.add("Timer2", 100, [&] { log.push_back("stale"); }, true);
    clock.advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
}

TEST(ManualClock, AHandlerMayDestroyItsOwnTimer)
{
    manualclock clock;
    auto timers = std::make_unique<timerset>(clock);
    int ticks = 0;
    timers->add("Timer1", 10, [&] { ++ticks; timers.reset(); }, true);
    clock.advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.find("Timer1"), nullptr);
}

TEST(ManualClock, ANewIntervalRestartsTheCountAndZeroNeverFires)
{
    manualclock clock;
    timerset timers(clock);
    int ticks = 0;
    timer &t = timers.add("Timer1", 100, [&] { ++ticks; }, true);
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
    timerset timers(clock);
    int ticks = 0;
    timer &t = timers.add("Timer7", 150, [&] { ++ticks; });
    t.fire();
    EXPECT_EQ(ticks, 0);
    t.start();
    t.fire();
    EXPECT_EQ(ticks, 1);
}

// The Qt timers: driven by the event loop for a few milliseconds; the checks
// are about what must never happen, so they do not depend on timing.
TEST(QtClock, NoTickRunsAfterItsTimerWasStoppedOrItsOwnerDestroyed)
{
    auto owner = std::make_unique<QObject>();
    qtclock clock(owner.get());
    int running = 0, stopped = 0, orphaned = 0;
    auto a = clock.maketimer("Timer1", 1);
    auto b = clock.maketimer("Timer2", 1);
    auto c = clock.maketimer("Timer3", 1);
    a->ontick([&] { ++running; });
    b->ontick([&] { ++stopped; });
    c->ontick([&] { ++orphaned; });
    a->start();
    b->start();
    c->start();
    b->stop();
    b->start();
    b->stop();
    // Wait for the running timer's first tick however busy the machine is.
    for (int i = 0; i < 1000 && running == 0; ++i)
        QTest::qWait(5);
    EXPECT_GT(running, 0);
    EXPECT_EQ(stopped, 0);
    const int before = orphaned;
    owner.reset(); // the window goes, taking its timers with it
    QTest::qWait(20);
    EXPECT_EQ(orphaned, before);
    a.reset(); // the wrappers may outlive their owner
    c.reset();
}

TEST(QtClock, AHandlerThatDestroysItsTimerEndsCleanly)
{
    qtclock clock;
    std::unique_ptr<timer> t = clock.maketimer("Timer1", 1);
    int ticks = 0;
    t->ontick([&] { ++ticks; t.reset(); });
    t->start();
    for (int i = 0; i < 1000 && ticks == 0; ++i)
        QTest::qWait(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
    EXPECT_EQ(ticks, 1);
}
