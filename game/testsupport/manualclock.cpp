/*
 * Implements the test clock. Each timer it makes adds itself to the clock's list with a creation
 * number, keeps a due time that arm and disarm set, and removes itself when destroyed. advance
 * repeatedly finds the earliest due timer within the window, moves the time to it and fires it,
 * until none falls due before the end.
 */
#include "testsupport/manualclock.h"

#include <algorithm>
#include <limits>

namespace qvtest {

class manualclock::manualtimer final : public qv::timer {
public:
    manualtimer(const std::string &name, int interval, manualclock *clock)
        : timer(name, interval), clock_(clock), order_(clock->nextorder_++)
    {
        clock_->timers_.push_back(this);
    }
    ~manualtimer() override
    {
        if (clock_)
            std::erase(clock_->timers_, this);
    }

    // A disarmed timer is due at the largest int64, so an ordinary advance never picks it.
    static constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    manualclock *clock_;
    std::uint64_t order_;
    std::int64_t due_ = never;

protected:
    // A timer whose clock is gone can be armed but never falls due.
    void arm() override { due_ = clock_ ? clock_->now_ + interval() : never; }
    void disarm() override { due_ = never; }
};

manualclock::~manualclock()
{
    // Timers may outlive the clock; clearing their back pointer keeps their destructor and arm
    // from touching it.
    for (manualtimer *t : timers_)
        t->clock_ = nullptr;
}

std::unique_ptr<qv::timer> manualclock::maketimer(const std::string &name, int intervalms)
{
    return std::make_unique<manualtimer>(name, intervalms, this);
}

void manualclock::advance(std::int64_t ms)
{
    // A negative ms counts as 0, so time never moves back.
    const std::int64_t end = now_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        // The next due timer; looked up afresh after every tick, because a
        // handler may start, stop, make or destroy timers.
        manualtimer *next = nullptr;
        for (manualtimer *t : timers_)
            if (t->due_ <= end && (!next || t->due_ < next->due_ ||
                                   (t->due_ == next->due_ && t->order_ < next->order_)))
                next = t;
        if (!next)
            break;
        now_ = next->due_;
        // Rescheduling before fire lets a handler that stops the timer leave it disarmed; a 100 ms
        // timer armed at 0 and advanced by 250 ticks at 100 and 200.
        next->due_ = now_ + next->interval(); // the next tick counts from this one
        next->fire(); // may destroy `next`
    }
    // Time ends at the requested end even when the last tick came earlier.
    now_ = end;
}

qv::timer *manualclock::find(const std::string &name) const
{
    for (manualtimer *t : timers_)
        if (t->name() == name)
            return t;
    return nullptr;
}

} // namespace qvtest
