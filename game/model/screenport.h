// What the settlement model asks of the game screen. The model is plain C++;
// where a rule must make the screen do something (a news line, a message box,
// a repaint, a build button shown, the goal test) it calls this interface.
// The game screen implements it; tests fake it.
#pragma once

#include <string>

namespace qv {

// Captions of the game screen that the model writes.
enum class caption {
    pop1,        // top bar: "Population:" and the inhabitants
    para1,       // top bar: "Gold:" and the treasury
    FoodS,       // top bar: "Food:" and the stored food
    tarih,       // top bar: "Date: " month " / " year
    gamespeed,   // PREFERENCES: "Fast", "Normal" or "Slow"
    showtaxrate, // STATUS REPORT: the tax rate
};

// The two drawing passes over the board picture, with their four parameters
// (piece width, piece height, vertical offset, cells per side), that every
// part of the game screen repaints with: the flat pass and the scenery-and-tall
// pass. Each port that repaints the board extends it, virtually, so that the
// screen answering several of them holds it once.
class boardpasses {
public:
    virtual ~boardpasses() = default;
    virtual void DrawTiles32(int tilewidth, int tileheight, int offsety, int boardsize) = 0;
    virtual void DrawTiles2(int tilewidth, int tileheight, int offsety, int boardsize) = 0;
};

// A wave file of the program folder, played asynchronously; only callers that
// checked soundon play one. The settlement model's port and the view modes'
// extend it, virtually.
class effectplayer {
public:
    virtual ~effectplayer() = default;
    virtual void playeffect(const std::string &file) = 0;
};

// Whether the STATUS REPORT frame is open. The settlement model's port and
// the view modes' extend it, virtually.
class statusreportquery {
public:
    virtual ~statusreportquery() = default;
    virtual bool statusvisible() const = 0;
};

class screenport : public virtual boardpasses, public virtual effectplayer, public virtual statusreportquery {
public:

    // The one-line news line and the message box with its OK button.
    virtual void shownews(const std::string &text) = 0;
    virtual void showmessage(const std::string &text) = 0;

    // The tall pass alone, over the board picture.
    virtual void DrawTiles3(int tilewidth, int tileheight, int offsety, int boardsize) = 0;

    // Build button command1(index) becomes visible (an unlock).
    virtual void showbuildbutton(int index) = 0;

    // The campaign goal test, called by the clock at month ends.
    virtual void checkmission() = 0;

    // --- Captions, the status report and the earthquake ---------------------

    // The caption of a label the model writes, and its present text.
    virtual void setcaption(caption which, const std::string &text) = 0;
    virtual std::string captiontext(caption which) const = 0;

    // The STATUS REPORT frame's labels refilled (while it is open).
    virtual void showstatus() = 0;

    // The earthquake timer Timer12 (30 ms): enabling a running timer does not
    // restart it.
    virtual void setquaketimer(bool enabled) = 0;
    // Moves the board picture picScroll by dx pixels (negative: to the left)
    // without touching the scroll offset.
    virtual void shiftboard(int dx) = 0;
};

} // namespace qv
