// The real game as its player runs it: copied with its guardian into a
// program folder of the test's own, started on an X server of the test's
// own, looked at through its windows and driven with xdotool, as a player's
// pointer and keyboard would drive it.
#pragma once

#include "platform/display_xvfb.h"

#include <optional>
#include <string>
#include <vector>

namespace qvtest {

// The progress file of a player who has won nothing, as the game ships it.
inline constexpr const char *freshprogress = "1,0,0,0,0,0,0,0,0,0,0,0\r\n";

// A program folder of the test's own: the game and its guardian as built,
// its pictures, sounds and music (unless left out), and config.dat when
// given. Removed with everything in it at the end.
class gamefolder {
public:
    explicit gamefolder(const std::optional<std::string> &config = std::string(freshprogress),
                        const std::vector<std::string> &leftout = {});
    ~gamefolder();
    gamefolder(const gamefolder &) = delete;
    gamefolder &operator=(const gamefolder &) = delete;

    const std::string &dir() const { return dir_; }
    std::string path(const std::string &name) const { return dir_ + "/" + name; }
    std::string game() const { return path("Quorvale"); }
    void write(const std::string &name, const std::string &content) const;
    std::string read(const std::string &name) const;

private:
    std::string dir_;
};

// A folder of the test's own that is removed with its contents at the end;
// made for a player of the given user id.
class scratchfolder {
public:
    explicit scratchfolder(uid_t owner = ::geteuid());
    ~scratchfolder();
    scratchfolder(const scratchfolder &) = delete;
    scratchfolder &operator=(const scratchfolder &) = delete;
    const std::string &dir() const { return dir_; }

private:
    std::string dir_;
};

// The user id the game runs as when a test needs it to be an ordinary
// player, for whom a folder or a file can be out of reach: the test's own,
// unless that is root, who reaches everything; then "nobody".
uid_t playeruid();

// One run of the game from a folder, on a server, with the environment's
// additions ("NAME=value") and removals ("NAME"), started through the
// `launcher` command if given (prlimit with a limit, for instance). Its own
// runtime folder and home; what it writes to the terminal is kept. Killed
// at the end if it still runs.
class gamerun {
public:
    gamerun(const gamefolder &folder, const xvfb &server, const std::vector<std::string> &env = {},
            bool asplayer = false, const std::vector<std::string> &launcher = {});
    ~gamerun();
    gamerun(const gamerun &) = delete;
    gamerun &operator=(const gamerun &) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // Runs still (the process has not ended).
    bool alive();
    // The wait status once it has ended within the limit.
    std::optional<int> end(std::chrono::milliseconds limit);
    // What it wrote to its standard output and error so far.
    std::string output() const;
    // Its runtime folder (XDG_RUNTIME_DIR).
    const std::string &runtime() const { return runtime_.dir(); }

private:
    scratchfolder runtime_;
    std::string log_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

// The viewable top-level window of the server with that title (WM_NAME),
// or 0. Without a window manager the game's windows, message boxes
// included, are the root's children.
Window findwindow(const xviewer &look, const std::string &title);
bool waitwindow(const xviewer &look, const std::string &title, std::chrono::milliseconds limit);
bool waitwindowgone(const xviewer &look, const std::string &title, std::chrono::milliseconds limit);

// xdotool on the display: a click of the first button at a screen pixel,
// text typed, and OK pressed on a message box (focused first).
bool click(const std::string &display, int x, int y);
bool type(const std::string &display, const std::string &text);
bool pressok(const xviewer &look, const std::string &display, const std::string &title);
// The text of a message box, selected with the pointer and read from the
// selection; empty when there is no such box.
std::string boxtext(const xviewer &look, const std::string &display, const std::string &title);

// The whole screen as a picture, for a failure's record; the path it went to.
std::string screenshot(const std::string &display, const std::string &name);

} // namespace qvtest
