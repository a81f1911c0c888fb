#include "platform/timer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace qv {

// Shared with every tick in flight, so a handler that destroys its own timer
// leaves the tick with valid state to return through.
struct timer::state {
    bool enabled = false;
    int firing = 0;
    std::function<void()> handler;
};

timer::timer(std::string name, int interval)
    : name_(std::move(name)), interval_(interval), state_(std::make_shared<state>())
{
}

timer::~timer() { state_->enabled = false; }

bool timer::enabled() const { return state_->enabled; }
bool timer::firing() const { return state_->firing > 0; }

void timer::setenabled(bool on)
{
    if (on == state_->enabled)
        return; // a running timer keeps its count
    state_->enabled = on;
    if (on && interval_ > 0)
        arm();
    else
        disarm();
}

void timer::setinterval(int ms)
{
    interval_ = ms;
    if (!state_->enabled)
        return;
    if (ms > 0)
        arm();
    else
        disarm();
}

void timer::ontick(std::function<void()> handler) { state_->handler = std::move(handler); }

void timer::fire()
{
    std::shared_ptr<state> keep = state_;
    if (!keep->enabled || !keep->handler)
        return;
    std::function<void()> handler = keep->handler; // the handler may replace or destroy it
    ++keep->firing;
    handler();
    --keep->firing;
}

// ---- Qt timers ----

class qttimer final : public timer {
public:
    qttimer(const std::string &name, int interval, QObject *owner)
        : timer(name, interval), qtimer_(new QTimer(owner))
    {
        qtimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer_, &QTimer::timeout, qtimer_, [this] { fire(); });
    }
    ~qttimer() override
    {
        if (!qtimer_)
            return; // the owner went first and took the QTimer with it
        qtimer_->stop();
        qtimer_->disconnect();
        if (firing())
            qtimer_->deleteLater(); // it is emitting the tick that destroys us
        else
            delete qtimer_;
    }

protected:
    void arm() override
    {
        if (qtimer_)
            qtimer_->start(interval());
    }
    void disarm() override
    {
        if (qtimer_)
            qtimer_->stop();
    }

private:
    QPointer<QTimer> qtimer_;
};

std::unique_ptr<timer> qtclock::maketimer(const std::string &name, int intervalms)
{
    return std::make_unique<qttimer>(name, intervalms, owner_);
}

// ---- manual clock ----

class manualclock::manualtimer final : public timer {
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

    static constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    manualclock *clock_;
    std::uint64_t order_;
    std::int64_t due_ = never;

protected:
    void arm() override { due_ = clock_ ? clock_->now_ + interval() : never; }
    void disarm() override { due_ = never; }
};

manualclock::~manualclock()
{
    for (manualtimer *t : timers_)
        t->clock_ = nullptr;
}

std::unique_ptr<timer> manualclock::maketimer(const std::string &name, int intervalms)
{
    return std::make_unique<manualtimer>(name, intervalms, this);
}

void manualclock::advance(std::int64_t ms)
{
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
        next->due_ = now_ + next->interval(); // the next tick counts from this one
        next->fire(); // may destroy `next`
    }
    now_ = end;
}

timer *manualclock::find(const std::string &name) const
{
    for (manualtimer *t : timers_)
        if (t->name() == name)
            return t;
    return nullptr;
}

} // namespace qv
