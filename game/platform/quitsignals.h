// The requests to end that come as signals (SIGTERM, SIGINT, SIGHUP), turned
// into a call on the event loop, so that the game leaves the way it does
// after EXIT GAME. The handler only writes the signal's number to a pipe that
// the loop watches; all the work is done on the game's thread. Each handler
// serves once: a second signal of the same kind ends the program at once.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv {

class quitsignals : public QObject {
public:
    // Only one at a time; the handlers are in place until it is destroyed.
    explicit quitsignals(std::function<void(int signal)> onsignal);
    ~quitsignals() override;
    quitsignals(const quitsignals &) = delete;
    quitsignals &operator=(const quitsignals &) = delete;

private:
    void drain();

    std::function<void(int)> onsignal_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace qv
