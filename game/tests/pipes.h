// A named pipe in the place of one of the game's files, watched: it tells
// whether anything opened it to read.
//
// A reader that opens a pipe waits until a writer comes. So that a test of
// such a reader ends rather than hangs, the watch opens the writing end as
// soon as a reader waits there and closes it again at once: the reader then
// reads an empty file and goes on, and the watch remembers that the pipe was
// opened, which no reader of the game may do.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvtest {

class watchedpipe {
public:
    explicit watchedpipe(std::string path) : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0644) != 0) ADD_FAILURE() << "cannot make the pipe " << path_;
        watch_ = std::thread([this] {
            while (!stop_) {
                // Only a waiting reader lets a writer open without waiting.
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~watchedpipe()
    {
        stopwatching();
        ::unlink(path_.c_str());
    }
    watchedpipe(const watchedpipe &) = delete;
    watchedpipe &operator=(const watchedpipe &) = delete;

    const std::string &path() const { return path_; }
    // Whether a reader opened the pipe; the watch ends here.
    bool opened()
    {
        stopwatching();
        return opened_;
    }

private:
    void stopwatching()
    {
        stop_ = true;
        if (watch_.joinable()) watch_.join();
    }

    std::string path_;
    std::atomic<bool> stop_{false}, opened_{false};
    std::thread watch_;
};

} // namespace qvtest
