// A game screen as the in-game flow sees it, with no window: it records every
// call of the flow's port in order, keeps what the flow asks back (what of
// play runs, which panels show, whether a result shows, whether the player
// still has a notice to read) and answers the boxes as a player who reads
// them, or closes the screen meanwhile.
#pragma once

#include "flow/ingame.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

inline const char *nameof(qv::playtimer t)
{
    constexpr const char *names[] = {"clock",         "scrolling",    "walkers",   "spawner",    "quake",
                                     "puzzletest",    "loadread",     "removal",   "demonstration",
                                     "cancelreturn",  "wonreturn",    "lostreturn", "puzzlereturn"};
    return names[static_cast<int>(t)];
}

inline const char *nameof(qv::playpanel p)
{
    constexpr const char *names[] = {"topbar", "sidepanel", "infobox", "preferencesbox", "puzzlebanner"};
    return names[static_cast<int>(p)];
}

struct recordingscreen final : qv::ingamescreen {
    using playtimer = qv::playtimer;
    using playpanel = qv::playpanel;

    // Every call in order, as "start clock", "hide topbar", "clearboard",
    // "box Save Error: text", "result MISSION COMPLETED", "news Game saved".
    // The questions the flow asks are not calls.
    std::vector<std::string> calls;

    // As a game screen stands once it is made: the clock, the pointer's tick
    // and the spawner run, the panels of play show, the banner does not.
    std::set<playtimer> running_{playtimer::clock, playtimer::scrolling, playtimer::spawner};
    std::set<playpanel> shown{playpanel::topbar, playpanel::sidepanel, playpanel::infobox,
                              playpanel::preferencesbox};
    std::vector<std::pair<std::string, std::string>> boxes; // text, title
    bool closesinbox = false; // the screen is closed while a box is up
    std::string result;       // the result shown, "" for none
    bool noticeunread = false; // a file problem below the result the player has not closed
    std::map<qv::caption, std::string> captions;
    std::string music;
    int returns = 0;
    bool statusopen = false;

    // What the flow asks.
    bool running(playtimer t) const override { return running_.count(t) != 0; }
    bool panelshown(playpanel p) const override { return shown.count(p) != 0; }
    bool resultshown() const override { return !result.empty(); }
    bool waitingfornotice() override { return noticeunread; }
    bool statusvisible() const override { return statusopen; }
    int outlinecolour() const override { return qv::outlinecolours::green; }
    std::string captiontext(qv::caption c) const override
    {
        const auto it = captions.find(c);
        return it == captions.end() ? std::string() : it->second;
    }

    // What of play runs and which panels show.
    void setrunning(playtimer t, bool on) override
    {
        if (on) running_.insert(t);
        else running_.erase(t);
        call(std::string(on ? "start " : "stop ") + nameof(t));
    }
    void setpanelshown(playpanel p, bool on) override
    {
        if (on) shown.insert(p);
        else shown.erase(p);
        call(std::string(on ? "show " : "hide ") + nameof(p));
    }
    void showpuzzlebanner() override
    {
        shown.insert(playpanel::puzzlebanner);
        call("puzzlebanner");
    }

    // The boxes, the result and the return.
    bool problembox(const std::string &text, const std::string &title) override
    {
        boxes.emplace_back(text, title);
        call("box " + title + ": " + text);
        return !closesinbox;
    }
    void showresult(const char *caption) override
    {
        result = caption;
        call(std::string("result ") + caption);
    }
    void filenotice(const std::string &problem) override
    {
        if (!problem.empty()) noticeunread = true;
        call("notice " + problem);
    }
    void returntomenu() override
    {
        ++returns;
        call("return");
    }

    // The screen's other answers, recorded.
    void DrawTiles(int, int, int, int) override { call("DrawTiles"); }
    void DrawTiles32(int, int, int, int) override { call("DrawTiles32"); }
    void DrawTiles2(int, int, int, int) override { call("DrawTiles2"); }
    void DrawTiles3(int, int, int, int) override { call("DrawTiles3"); }
    void shownews(const std::string &t) override { call("news " + t); }
    void showmessage(const std::string &t) override { call("message " + t); }
    void showbuildbutton(int i) override { call("showbutton " + std::to_string(i)); }
    void hidebuildbutton(int i) override { call("hidebutton " + std::to_string(i)); }
    void checkmission() override { call("checkmission"); }
    void playeffect(const std::string &f) override { call("effect " + f); }
    void setcaption(qv::caption c, const std::string &t) override
    {
        captions[c] = t;
        call("caption " + t);
    }
    void showstatus() override { call("showstatus"); }
    void setquaketimer(bool on) override
    {
        if (on) running_.insert(playtimer::quake);
        else running_.erase(playtimer::quake);
        call(on ? "start quake" : "stop quake");
    }
    void shiftboard(int dx) override { call("shiftboard " + std::to_string(dx)); }
    void startpuzzletest(const std::string &goal) override
    {
        running_.insert(playtimer::puzzletest);
        call("puzzletest " + goal);
    }
    void settopbar(const std::string &gold, const std::string &date) override { call("topbar " + gold + " " + date); }
    void resetboardcontrols() override { call("resetboardcontrols"); }
    void startdemonstration() override
    {
        running_.insert(playtimer::demonstration);
        call("startdemonstration");
    }
    void removewalkers() override { call("removewalkers"); }
    void hideoutline() override { call("hideoutline"); }
    void startremoval() override
    {
        running_.insert(playtimer::removal);
        call("start removal");
    }
    void stopremoval() override
    {
        running_.erase(playtimer::removal);
        call("stop removal");
    }
    void clearboard() override { call("clearboard"); }
    void homeboard() override { call("homeboard"); }
    void showloadnotice() override { call("loadnotice"); }
    void hideloadnotice() override { call("hideloadnotice"); }
    void repaintgame() override { call("repaintgame"); }
    void setmusicchoice(const std::string &choice) override
    {
        music = choice;
        call("music " + choice);
    }
    void showview() override { call("showview"); }
    void infomode() override { call("infomode"); }
    void setpuzzletext(const std::string &t) override { call("puzzletext " + t); }
    void showpopulation() override { call("population"); }
    void showloadcentred() override { call("loadcentred"); }
    void showloadforplay() override { call("loadforplay"); }
    void hideloadframe() override { call("hideload"); }
    void hidesaveframe() override { call("hidesave"); }
    void opengamemenu() override { call("gamemenu"); }
    void drawscenery() override { call("scenery"); }

    // Whether `call` was made.
    bool made(const std::string &c) const
    {
        for (const std::string &x : calls)
            if (x == c) return true;
        return false;
    }
    // Whether `expected` were made in that order (others may stand between).
    bool inorder(const std::vector<std::string> &expected) const
    {
        std::size_t next = 0;
        for (const std::string &x : calls)
            if (next < expected.size() && x == expected[next]) ++next;
        return next == expected.size();
    }

private:
    void call(std::string c) { calls.push_back(std::move(c)); }
};

} // namespace qvtest
