// A game screen for the model's tests: it records what the model asks of it.
#pragma once

#include "model/screenport.h"

#include <map>
#include <string>
#include <vector>

namespace modeltest {

// Each override appends to or counts into a public field, so a test hands this screen to the model
// and then reads the fields; nothing here clears them, so a screen reused across calls keeps
// everything recorded so far.
struct fakescreen : qv::screenport {
    std::vector<std::string> news, messages, effects;
    std::vector<std::string> draws; // "32", "2", "3" in call order
    std::vector<int> buttons;
    int missionchecks = 0;
    // Only the latest text of each caption is kept, while captionwrites counts every write,
    // including one that repeats the same text.
    std::map<qv::caption, std::string> captions;
    int captionwrites = 0;
    // Nothing here changes statusopen: a test sets it to make statusvisible report an open status
    // window, and statusfills counts the showstatus requests.
    bool statusopen = false;
    int statusfills = 0;
    bool quaketimer = false;
    int boardx = 0; // where shiftboard has moved the board picture
    std::vector<int> shifts;

    void shownews(const std::string &t) override { news.push_back(t); }
    void showmessage(const std::string &t) override { messages.push_back(t); }
    void DrawTiles32(int w, int h, int o, int b) override { draw("32", w, h, o, b, 64, 32, 8); }
    void DrawTiles2(int w, int h, int o, int b) override { draw("2", w, h, o, b, 64, 64, 16); }
    void DrawTiles3(int w, int h, int o, int b) override { draw("3", w, h, o, b, 64, 64, 16); }
    void showbuildbutton(int i) override { buttons.push_back(i); }
    void checkmission() override { ++missionchecks; }
    void playeffect(const std::string &f) override { effects.push_back(f); }
    void setcaption(qv::caption c, const std::string &t) override
    {
        captions[c] = t;
        ++captionwrites;
    }
    std::string captiontext(qv::caption c) const override
    {
        auto it = captions.find(c);
        // A caption never written reads as an empty string.
        return it == captions.end() ? std::string() : it->second;
    }
    bool statusvisible() const override { return statusopen; }
    void showstatus() override { ++statusfills; }
    void setquaketimer(bool on) override { quaketimer = on; }
    void shiftboard(int dx) override
    {
        boardx += dx;
        shifts.push_back(dx);
    }

    // These return "" when nothing was shown, so a test can compare without checking the size
    // first.
    std::string lastnews() const { return news.empty() ? "" : news.back(); }
    std::string lastmessage() const { return messages.empty() ? "" : messages.back(); }
    std::string caption(qv::caption c) const { return captiontext(c); }

    // The drawing passes always come with the game's fixed parameters.
    bool badparameters = false;

private:
    // Records the pass and raises badparameters on any mismatch with the expected width, height
    // and offset or a last argument other than 31; the flag is never lowered. For example,
    // DrawTiles2(64, 32, 16, 31) raises it because the height should be 64.
    void draw(const char *pass, int w, int h, int o, int b, int ew, int eh, int eo)
    {
        draws.push_back(pass);
        if (w != ew || h != eh || o != eo || b != 31) badparameters = true;
    }
};

} // namespace modeltest
