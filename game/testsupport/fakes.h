// Recording fakes of the platform services, for the game's tests and
// benchmarks (the game itself never links them). Each records what it was
// asked and answers with scripted results.
#pragma once

#include "platform/platform.h"
#include "testsupport/manualclock.h"

#include <deque>
#include <string>
#include <vector>

namespace qvtest {

class fakewavesound final : public qv::wavesound {
public:
    struct call {
        std::string path;
        unsigned flags;
    };
    std::vector<call> calls;
    int result = 1; // answer of every call

    int sndPlaySound(const std::string &path, unsigned flags) override;
    // The file names (last path component) played, in order.
    std::vector<std::string> played() const;
};

// Records the commands and keeps track of what the real device would have
// open and playing, assuming every file opens. A scripted result, when
// queued, answers the next command instead (and leaves the state alone when
// it is a failure).
class fakemediacontrol final : public qv::mediacontrol {
public:
    std::vector<std::string> commands;
    std::deque<int> results;

    int mciSendString(const std::string &command) override;

    // Full path of the open theme, empty when none.
    const std::string &openpath() const { return openpath_; }
    bool playing() const { return playing_; }

private:
    std::string alias_, openpath_;
    bool playing_ = false;
};

// A display of a settable size. A change is recorded; it answers the next
// queued result (success when none is queued) and takes the new size only
// on success.
class fakedisplay final : public qv::displaymode {
public:
    qv::screensize size{1024, 768};
    std::vector<qv::screensize> requests;
    std::deque<int> results;
    int currentcalls = 0;

    qv::screensize current() override
    {
        ++currentcalls;
        return size;
    }
    int change(int width, int height) override;
};

class fakepointer final : public qv::pointerquery {
public:
    std::int32_t x = 0, y = 0;
    int result = 1;
    int calls = 0;

    void moveto(std::int32_t px, std::int32_t py)
    {
        x = px;
        y = py;
    }
    int GetCursorPos(std::int32_t &px, std::int32_t &py) override
    {
        ++calls;
        px = x;
        py = y;
        return result;
    }
};

// Every service faked, with a manual clock and a chosen program folder.
class fakeplatform {
public:
    explicit fakeplatform(std::string folder = ".")
        : services_{sound, music, display, pointer, clock, qv::programfolder(std::move(folder))}
    {
    }
    fakeplatform(const fakeplatform &) = delete;
    fakeplatform &operator=(const fakeplatform &) = delete;

    fakewavesound sound;
    fakemediacontrol music;
    fakedisplay display;
    fakepointer pointer;
    manualclock clock;

    qv::platform &services() { return services_; }

private:
    qv::platform services_;
};

} // namespace qvtest
