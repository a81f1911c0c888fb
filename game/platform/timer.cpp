#include "platform/timer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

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

} // namespace qv
