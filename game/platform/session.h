// The game's place in the user's desktop session: the X display it needs,
// the session bus that the libraries under it look for, and the rule of one
// game per display and user.
#pragma once

#include <QLockFile>

#include <memory>
#include <string>

namespace qv {

// Points the libraries that look for the session bus (the toolkit's
// accessibility bridge, the sound library's device lookup) at the user's
// bus when none is named. Left alone, they would each fork a helper to
// start a bus from the running program, which can hang a threaded process
// and leaves a bus daemon behind. Call before any thread starts.
void usesessionbus();

// Why the program cannot run on the X display it is pointed at, as one
// sentence for the terminal ("Quorvale needs an X display: cannot open
// ':71'"), or nothing when the display opens. Only asked where the program
// runs on X.
std::string xdisplayproblem(const std::string &program);

// The lock that keeps a second game off the same display: two games would
// each switch the screen and each give back what it found, the second one
// the first one's 800 by 600. The lock lies in the user's runtime folder; a
// game that is killed leaves none behind that counts.
class singlegame {
public:
    // Takes the lock for the X display the application runs on. Without an
    // X display (the tests' offscreen screens) there is nothing to guard.
    singlegame();
    ~singlegame();
    singlegame(const singlegame &) = delete;
    singlegame &operator=(const singlegame &) = delete;

    // False when another game holds the display.
    bool first() const { return first_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = true;
};

// The lock file's name for an X display name (":0", ":0.1" and "host:0"
// stand for the display they name, whatever the screen).
std::string singlegamelockname(const std::string &display);

} // namespace qv
