// Timers of the game's windows.
//
// A timer fires its tick handler every interval while it is enabled.
// Enabling a timer that already runs keeps its count: the next tick comes
// when it would have come anyway. A one-shot timer is simply a timer whose
// handler disables it. A disabled or destroyed timer never runs a tick, not
// even one that fell due before it was stopped. An interval of 0 or less
// never fires.
//
// The game makes its timers through a timerclock: the Qt one in the running
// game; tests drive theirs through a clock of their own that moves only when
// told to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QObject;

namespace qv {

class timer {
public:
    virtual ~timer();
    timer(const timer &) = delete;
    timer &operator=(const timer &) = delete;

    const std::string &name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const;

    // Enabling a running timer leaves its count running.
    void setenabled(bool on);
    void start() { setenabled(true); }
    void stop() { setenabled(false); }
    // A new interval restarts the count of a running timer.
    void setinterval(int ms);
    void ontick(std::function<void()> handler);

    // Runs one tick now, as a due tick does: the handler runs only while the
    // timer is enabled. The handler may disable or even destroy its timer.
    void fire();

protected:
    timer(std::string name, int interval);
    // Start counting a whole interval from now / stop counting.
    virtual void arm() = 0;
    virtual void disarm() = 0;
    // True while a tick handler of this timer is running.
    bool firing() const;

private:
    struct state;
    std::string name_;
    int interval_;
    std::shared_ptr<state> state_;
};

class timerclock {
public:
    virtual ~timerclock() = default;
    // A new timer: disabled, no handler.
    virtual std::unique_ptr<timer> maketimer(const std::string &name, int intervalms) = 0;
};

// Timers on QTimer. With an owner, the timers stop when the owner is destroyed.
class qtclock final : public timerclock {
public:
    explicit qtclock(QObject *owner = nullptr) : owner_(owner) {}
    std::unique_ptr<timer> maketimer(const std::string &name, int intervalms) override;

private:
    QObject *owner_;
};

// The timers of one window, made and found by the window's own key: an enum
// of its timers, so that a timer the window does not have is a compile error
// rather than a throw inside the event loop. Each timer takes its name from
// `timername(key)`, declared beside the key. Destroying the set (or stopall,
// when the window closes) stops every timer in it.
template <class key>
class timerset {
public:
    explicit timerset(timerclock &clock) : clock_(clock) {}
    ~timerset() { stopall(); }
    timerset(const timerset &) = delete;
    timerset &operator=(const timerset &) = delete;

    // Adds a timer; one of that key that exists already is replaced.
    timer &add(key id, int intervalms, std::function<void()> handler, bool enabled = false)
    {
        std::unique_ptr<timer> t = clock_.maketimer(timername(id), intervalms);
        t->ontick(std::move(handler));
        t->setenabled(enabled);
        timer &ref = *t;
        timers_[id] = std::move(t);
        return ref;
    }
    // The timer of that key; a key never added is a programming error (throws).
    timer &operator[](key id) const { return *timers_.at(id); }
    bool contains(key id) const { return timers_.count(id) != 0; }
    void stopall()
    {
        for (auto &entry : timers_)
            entry.second->stop();
    }

private:
    timerclock &clock_;
    std::map<key, std::unique_ptr<timer>> timers_;
};

} // namespace qv
