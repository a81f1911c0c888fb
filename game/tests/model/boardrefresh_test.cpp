/*
 * Checks that a board refresh runs the development passes it is asked for, in a fixed order, and
 * then marks, draws and clears the board's repaint marks as its settings say. One recorder stands
 * in for both the development steps and the drawing, so every pass lands in a single log in the
 * order it ran. Each drawing pass also logs the marks of cells (30, 30) and (31, 31) at that
 * moment. The log thus shows whether marking came before drawing and whether it reached the edge
 * cell.
 */
#include "model/boardrefresh.h"

#include "town.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv;
using namespace modeltest;

namespace {

// Records the passes of a refresh in one list, development and drawing alike,
// with the repaint mark of the far corner cells at each drawing pass.
struct recorder final : developmentsteps {
    const citystate *s = nullptr;
    std::vector<std::string> log;

    void serviceareas() override { log.push_back("areas"); }
    void serviceaccess(accessform f) override { log.push_back(f == accessform::fullpass ? "full" : "quick"); }
    void housescores() override { log.push_back("scores"); }
    void houselevels() override { log.push_back("levels"); }
    void DrawTiles(int, int, int, int) { draw("paint"); }
    void DrawTiles32(int, int, int, int) { draw("32"); }
    void DrawTiles2(int, int, int, int) { draw("2"); }
    void DrawTiles3(int, int, int, int) { draw("3"); }

private:
    void draw(const std::string &pass)
    {
        // Logs entries such as "32:15": the pass name, then the mark of (30, 30), then the mark of
        // (31, 31). It needs `s`, and the first test leaves `s` null, which holds only because no
        // drawing pass runs there.
        log.push_back(pass + ":" + std::to_string(int(s->redraw(30, 30))) + std::to_string(int(s->redraw(31, 31))));
    }
};

// A town with its board cells marked 0 and the edge cell (31, 31) marked 5, so
// that marking and clearing show which cells they reached.
std::unique_ptr<citystate> markedtown(double viewmode)
{
    auto s = newtown();
    s->redraw.fill(0, 31, 0, 31, 0);
    s->redraw(31, 31) = 5;
    s->viewmode = viewmode;
    return s;
}

TEST(BoardRefresh, DevelopmentPassesRunInTheChainsOrderAndOnlyThoseAsked)
{
    struct row {
        developmentpasses passes;
        std::vector<std::string> expected;
    };
    // Fields a row leaves unnamed keep their defaults. The row without serviceaccess therefore
    // shows that the default adds no access pass, and the empty row shows that nothing runs at
    // all.
    const row rows[] = {
        {{.serviceareas = true, .serviceaccess = accessform::fullpass, .housescores = true, .houselevels = true},
         {"areas", "full", "scores", "levels"}},
        {{.serviceareas = true, .serviceaccess = accessform::newresidence, .housescores = true, .houselevels = true},
         {"areas", "quick", "scores", "levels"}},
        {{.serviceareas = true, .housescores = true, .houselevels = true}, {"areas", "scores", "levels"}},
        {{.serviceareas = true, .housescores = true}, {"areas", "scores"}},
        {{}, {}},
    };
    // A fresh recorder for each row keeps one row's log out of the next.
    for (const row &r : rows) {
        recorder rec;
        rundevelopment(r.passes, rec);
        EXPECT_EQ(rec.log, r.expected);
    }
}

TEST(BoardRefresh, RepaintMarksDrawsAndClearsTheCellsNamedInOrder)
{
    struct row {
        const char *what;
        boardrefresh refresh;
        std::vector<std::string> expected;
        double after3030, after3131;
    };
    // Reading "32:15": when drawing ran, (30, 30) had been marked 1 and the edge cell (31, 31)
    // still held its 5. Afterwards (30, 30) is cleared to 0 while the 5 stays, so wholeboard marks
    // and clears without the edge. In "paint:11" both cells were marked 1 and both end at 0,
    // because withedge reaches (31, 31). "05" means no cell was marked before drawing.
    const row rows[] = {
        {"the whole board after an earthquake", wholeboard, {"areas", "full", "scores", "levels", "32:15", "3:15"}, 0, 5},
        {"new scores", rescore, {"areas", "scores", "levels", "32:05", "2:05"}, 0, 5},
        {"a fresh map, edge included",
         {.repaint = {.markfirst = markrange::withedge, .fullpaint = true, .clearafter = markrange::withedge}},
         {"paint:11", "32:11"},
         0,
         0},
        {"new field pictures, marks kept", {.repaint = {.normalviewonly = true, .tall = tallpass::DrawTiles2}},
         {"32:05", "2:05"}, 0, 5},
    };
    for (const row &r : rows) {
        auto s = markedtown(0);
        recorder rec;
        rec.s = s.get();
        refreshboard(*s, rec, rec, r.refresh);
        EXPECT_EQ(rec.log, r.expected) << r.what;
        EXPECT_EQ(s->redraw(30, 30), r.after3030) << r.what;
        EXPECT_EQ(s->redraw(31, 31), r.after3131) << r.what;
    }
}

TEST(BoardRefresh, AnAccessViewRunsTheDevelopmentButKeepsItsOverlaysAndMarks)
{
    // The test name calls view mode 2 an access view. The extra mark at (3, 4), well inside the
    // board, shows whether any clearing reached the board.
    auto s = markedtown(2);
    s->redraw(3, 4) = 1;
    recorder rec;
    rec.s = s.get();
    refreshboard(*s, rec, rec, rescore);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"areas", "scores", "levels"}));
    EXPECT_EQ(s->redraw(3, 4), 1);

    // The same repaint without the view condition draws in any view.
    rec.log.clear();
    // wholeboard draws in this same view and clears (3, 4) to 0, so the skipped drawing above
    // comes from a view condition that rescore has and wholeboard lacks.
    refreshboard(*s, rec, rec, wholeboard);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"areas", "full", "scores", "levels", "32:15", "3:15"}));
    EXPECT_EQ(s->redraw(3, 4), 0);
}

} // namespace
