// A clock for the game's timers that moves only when a test tells it to:
// advancing it by N ms runs the ticks that fall due on the way, in time
// order, so timers are driven without waiting for real time to pass.
#pragma once

#include "platform/timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

class manualclock final : public qv::timerclock {
public:
    manualclock() = default;
    ~manualclock() override;
    manualclock(const manualclock &) = delete;
    manualclock &operator=(const manualclock &) = delete;

    std::unique_ptr<qv::timer> maketimer(const std::string &name, int intervalms) override;

    // Moves time forward by `ms`, running every tick that falls due on the
    // way in time order (timers due at the same moment in creation order).
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // A live timer of this clock by name, or nullptr.
    qv::timer *find(const std::string &name) const;

private:
    class manualtimer;
    friend class manualtimer;
    std::int64_t now_ = 0;
    std::uint64_t nextorder_ = 0;
    std::vector<manualtimer *> timers_;
};

} // namespace qvtest
