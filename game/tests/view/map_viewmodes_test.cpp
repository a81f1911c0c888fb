/*
 * Tests how the map's view modes repaint a sample town. showview redraws each building's cells
 * from citystate::viewmode. chooseview also sets the mode, clears the redraw marks, and updates
 * the caption, legend, puzzle banner and sound. The town is built from the town table by kind
 * code. Only the residence at (8, 8) gets access for all five services, and a road column runs
 * down x 24. Each test checks tilepic and talltile, or what the fake screen recorded, against the
 * table. Other tests cover farm stages by month tick, which ground is marked for repaint around
 * tall pieces, and marktall.
 */
#include "map_fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qvtest;

namespace {

// One row of the town table: where the building sits, the kind code its pieces start from, its
// size, and the access view (1 to 5) in which it keeps its own pictures. Per-piece arrays are
// indexed by i + 2j, the same order build gives the kind codes.
struct building {
    const char *name;
    int x, y;
    int anchor;       // first kind code (2 by 2: back piece), doctor 6, farm 81
    int side;         // cells per side
    int service;      // whose view keeps its own pictures, 0 for none
    int pictures[4];  // own pictures back, right, left, front
    // Expected talltile per piece in the building's own view; the front piece is always expected
    // flat.
    int tall[4];
};

// Five service buildings sit on row 2 with service views 1 to 5. The doctor is 1 by 1, so only
// element 0 of its arrays is used. The farm and both residences have service 0, so no access view
// ever keeps their pictures. The two residences differ only in x, which is how the tests tell the
// one with access from the one without.
const building town[] = {
    {"market", 2, 2, 21, 2, 1, {8, 9, 10, 11}, {1, 1, 1, 0}},
    {"school", 6, 2, 31, 2, 2, {25, 31, 26, 30}, {1, 1, 1, 0}},
    {"tavern", 10, 2, 41, 2, 3, {44, 46, 45, 47}, {1, 1, 1, 0}},
    {"church", 14, 2, 51, 2, 4, {14, 32, 18, 15}, {1, 1, 1, 0}},
    {"doctor", 18, 2, 6, 1, 5, {12}, {1}},
    {"farm", 2, 8, 81, 3, 0, {}, {}},
    {"residence with access", 8, 8, 11, 2, 0, {}, {}},
    {"residence without access", 12, 8, 11, 2, 0, {}, {}},
};

// Writes kind codes over the building's square. For 2 by 2 the codes run anchor, anchor+1,
// anchor+2, anchor+3 over (x, y), (x+1, y), (x, y+1), (x+1, y+1); the market gives 21, 22 on row 2
// and 23, 24 on row 3. A side-1 building keeps the anchor. For the farm, (3, 9) gets 81 + 3 + 1 =
// 85.
void build(citystate &s, const building &b)
{
    for (int i = 0; i < b.side; ++i)
        for (int j = 0; j < b.side; ++j) {
            int code = b.anchor;
            if (b.side == 2) code += i + 2 * j;  // back, right, left, front
            if (b.side == 3) code += 3 * i + j;  // farm: 81 + 3i + j on (x+i, y+j)
            s.kind(b.x + i, b.y + j) = code;
        }
}

// Fresh state with every table building, access on one residence, and a road column that the tests
// expect to be left alone.
std::unique_ptr<citystate> sampletown()
{
    auto s = newstate();
    for (const building &b : town) build(*s, b);
    // Access is set for each of the five services, but only on cells 8..9 by 8..9, so the
    // residence at x 12 has none in any view.
    for (int k = 1; k <= 5; ++k)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) s->access(k, 8 + i, 8 + j) = 1;
    // Picture 1 on the road is what the view tests check stays unchanged.
    for (int y = 0; y <= 30; ++y) s->kind(24, y) = kinds::road, s->tilepic(24, y) = 1;
    return s;
}

} // namespace

// For each access view a fresh town is shown, and every building cell gets an expected picture. A
// building whose service matches the view keeps its own picture and tall flag. A residence shows
// 16 with access or 17 without, and is flat. Every other building cell shows 58 and is flat.
TEST(ViewModes, EveryKindShowsItsOverlayInEveryAccessView)
{
    const char *const captions[] = {"Normal view", "Market access", "School access", "Tavern access", "Church access",
                                    "Doctor access"};
    for (int view = 1; view <= 5; ++view) {
        auto s = sampletown();
        fakeviewscreen screen;
        s->viewmode = view;
        showview(*s, screen);
        for (const building &b : town)
            for (int i = 0; i < b.side; ++i)
                for (int j = 0; j < b.side; ++j) {
                    // piece follows build's code order, so pictures[piece] matches the cell's kind
                    // code. The farm's piece can reach 8, but its arrays are read only when
                    // service equals view, which never holds for service 0.
                    const int x = b.x + i, y = b.y + j, piece = i + 2 * j;
                    int pic = 58, tall = 0;
                    // In view 2, school cell (7, 2) is piece 1 and expects picture 31, tall. In
                    // view 1 the same cell expects 58, flat.
                    if (b.service == view) pic = b.pictures[piece], tall = b.tall[piece];
                    else if (b.anchor == 11) pic = b.x == 8 ? 16 : 17;
                    SCOPED_TRACE(std::string(b.name) + " in view " + std::to_string(view));
                    EXPECT_EQ(s->tilepic(x, y).get(), pic) << x << "," << y;
                    EXPECT_EQ(s->talltile(x, y), tall) << x << "," << y;
                }
        EXPECT_EQ(s->tilepic(24, 5).get(), 1) << "roads are not rewritten";
        EXPECT_EQ(screen.caption, captions[view]);
    }
}

// The town is switched to view 3 first, so most buildings are rewritten. Going back to view 0 must
// then restore every service building's own pictures and tall flags, the farm picture and the
// road. It must also issue exactly the three recorded screen calls, in order.
TEST(ViewModes, NormalViewPutsBackEveryBuildingsOwnPictures)
{
    auto s = sampletown();
    fakeviewscreen screen;
    s->viewmode = 3;
    showview(*s, screen);
    s->viewmode = 0;
    // With farm animation off, the farm is expected at picture 13 whatever the month tick, as the
    // farm test cases with animation 0 show.
    s->farmanimation = 0;
    // Clearing the calls means only the second showview's calls are compared against order.
    screen.calls.clear();
    showview(*s, screen);
    for (const building &b : town) {
        if (!b.service) continue;
        for (int i = 0; i < b.side; ++i)
            for (int j = 0; j < b.side; ++j) {
                EXPECT_EQ(s->tilepic(b.x + i, b.y + j).get(), b.pictures[i + 2 * j]) << b.name;
                EXPECT_EQ(s->talltile(b.x + i, b.y + j), b.tall[i + 2 * j]) << b.name;
            }
    }
    EXPECT_EQ(s->tilepic(3, 9).get(), 13);
    EXPECT_EQ(s->tilepic(24, 5).get(), 1);
    EXPECT_EQ(screen.caption, "Normal view");
    const std::vector<std::string> order = {"houselevels", "DrawTiles32 64,32,8,31", "DrawTiles2 64,64,16,31"};
    EXPECT_EQ(screen.calls, order);
}

// Inputs farmanimation, monthlength and monthtick, and the picture expected on all nine farm
// cells.
struct farmcase { int animation, length, tick, picture; };

TEST(ViewModes, FarmStagesFollowTheMonthInTheNormalView)
{
    // The cases pin the stage edges. With length 25, ticks 0..8 give 13, 9..15 give 54 and 16..24
    // give 55. With length 30, tick 10 gives 13, 11..19 give 54 and 20 gives 55. With animation 0,
    // every tick gives 13.
    const farmcase cases[] = {
        {1, 25, 0, 13}, {1, 25, 8, 13},  {1, 25, 9, 54},  {1, 25, 15, 54}, {1, 25, 16, 55},
        {1, 25, 24, 55}, {1, 30, 10, 13}, {1, 30, 11, 54}, {1, 30, 19, 54}, {1, 30, 20, 55},
        {0, 25, 20, 13}, {0, 30, 5, 13},
    };
    for (const farmcase &c : cases) {
        auto s = sampletown();
        fakeviewscreen screen;
        s->farmanimation = c.animation;
        s->monthlength = c.length;
        s->monthtick = c.tick;
        showview(*s, screen);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(s->tilepic(2 + i, 8 + j).get(), c.picture)
                    << "animation " << c.animation << " length " << c.length << " tick " << c.tick;
                EXPECT_EQ(s->talltile(2 + i, 8 + j), 0);
            }
    }
}

// The whole 32 by 32 redraw grid is marked first. Every choice in the sequence, including a
// repeated 5 and a return to 0, must leave every mark cleared and set viewmode to the choice.
TEST(ViewModes, NoRepaintMarkSurvivesAViewChange)
{
    auto s = sampletown();
    fakeviewscreen screen;
    gamesetup g;
    s->redraw.fill(0, 31, 0, 31, 1);
    for (int view : {0, 1, 2, 3, 4, 5, 5, 0, 2}) {
        chooseview(*s, g, screen, view);
        for (int y = 0; y <= 31; ++y)
            for (int x = 0; x <= 31; ++x) ASSERT_EQ(s->redraw(x, y), 0) << view << ": " << x << "," << y;
        EXPECT_EQ(s->viewmode, view);
    }
}

// Records which cells were marked when the flat pass ran.
class markspy : public fakeviewscreen {
public:
    // Keeps a reference to the state so the redraw grid can be read at the moment the flat pass is
    // drawn.
    explicit markspy(const citystate &s) : s_(s) {}
    // Snapshots every cell with redraw 1 before forwarding to the fake. The marks showview sets
    // before drawing are captured, and each call replaces the previous snapshot.
    void DrawTiles32(int w, int h, int o, int n) override
    {
        marked.clear();
        for (int y = 0; y <= 31; ++y)
            for (int x = 0; x <= 31; ++x)
                if (s_.redraw(x, y) == 1) marked.push_back({x, y});
        fakeviewscreen::DrawTiles32(w, h, o, n);
    }
    // Linear search of the last snapshot.
    bool ismarked(int x, int y) const
    {
        for (auto [mx, my] : marked)
            if (mx == x && my == y) return true;
        return false;
    }
    std::vector<std::pair<int, int>> marked;

private:
    const citystate &s_;
};

TEST(ViewModes, GroundBehindATallPieceIsRepaintedWhenThePieceMayTurnFlat)
{
    auto s = newstate();
    fakeviewscreen plain;
    // A market back piece at (10, 10): the grass at (9, 9), (9, 10), (10, 9)
    // and (8, 8) (two cells behind) has it among its six front cells.
    build(*s, town[0]);
    // Clears the market's original cells at 2..3 by 2..3, so only the copy written at (10, 10)
    // remains.
    s->kind.fill(2, 3, 2, 3, 0);
    s->kind(10, 10) = 21, s->kind(11, 10) = 22, s->kind(10, 11) = 23, s->kind(11, 11) = 24;
    // An apartment back cell at (20, 20), tall in the normal view.
    s->kind(20, 20) = 11, s->kind(21, 20) = 12, s->kind(20, 21) = 13, s->kind(21, 21) = 14;
    // The apartment starts tall. The first test expects residences flat in access views, so view 2
    // turns it flat and its ground at (19, 19) must be marked.
    s->talltile(20, 20) = 1;
    markspy spy(*s);
    // View 2 is not the market's service view, so the market's pieces may turn flat and the ground
    // behind it must be repainted.
    s->viewmode = 2;
    showview(*s, spy);
    for (auto [x, y] : {std::pair{9, 9}, {9, 10}, {10, 9}, {8, 8}, {9, 8}, {8, 9}})
        EXPECT_TRUE(spy.ismarked(x, y)) << x << "," << y;
    EXPECT_TRUE(spy.ismarked(19, 19)) << "ground behind the apartment from the normal view";
    // (5, 5) has only flat grass in front, and (12, 12) lies in front of the market, so neither is
    // marked.
    EXPECT_FALSE(spy.ismarked(5, 5)) << "ground with flat cells in front";
    EXPECT_FALSE(spy.ismarked(12, 12)) << "ground in front of the market";
    // The apartment is now flat: choosing another access view leaves its ground alone.
    s->viewmode = 3;
    // After the first pass cleared the apartment's talltile, only the market's ground is expected
    // to be marked again.
    showview(*s, spy);
    EXPECT_TRUE(spy.ismarked(9, 9));
    EXPECT_FALSE(spy.ismarked(19, 19));
}

// A cell given picture 59 and set tall by hand, with no kind code written, must keep both in every
// view. The same state is reused across all six views.
TEST(ViewModes, CastleWallStaysTallInEveryView)
{
    auto s = sampletown();
    s->tilepic(5, 20) = 59;
    s->talltile(5, 20) = 1;
    for (int view = 0; view <= 5; ++view) {
        fakeviewscreen screen;
        s->viewmode = view;
        showview(*s, screen);
        EXPECT_EQ(s->tilepic(5, 20).get(), 59);
        EXPECT_EQ(s->talltile(5, 20), 1);
    }
}

// marktall must set the table's tall pieces of the service buildings, such as the market's back,
// right and left pieces and the doctor. It must leave the market's front and the farm flat, and
// keep an already tall residence cell at 1.
TEST(ViewModes, MarktallRaisesServicePiecesButClearsNothing)
{
    auto s = sampletown();
    s->talltile(8, 8) = 1; // an apartment's back cell
    marktall(*s);
    EXPECT_EQ(s->talltile(2, 2), 1);
    EXPECT_EQ(s->talltile(3, 2), 1);
    EXPECT_EQ(s->talltile(2, 3), 1);
    EXPECT_EQ(s->talltile(3, 3), 0);
    EXPECT_EQ(s->talltile(18, 2), 1);
    EXPECT_EQ(s->talltile(8, 8), 1);
    EXPECT_EQ(s->talltile(2, 8), 0);
}

// One legend case: game mode, whether the status report is open, whether the banner was showing,
// the chosen view, and the expected legend and banner.
struct legendcase {
    const char *name;
    int gamemode;
    bool statusopen, bannerbefore;
    int view;
    bool legend, banner;
};

// The legend is expected only for an access view with the report closed, and then at (100, 520).
// The banner is expected only for a normal view in game mode 22 with the report closed. Every case
// plays one sound1.wav, since sound is on.
TEST(ViewModes, LegendAndPuzzleBannerFollowTheChosenView)
{
    const legendcase cases[] = {
        {"access view, report closed", 15, false, false, 2, true, false},
        {"access view, report open", 15, true, false, 2, false, false},
        {"access view in a puzzle hides the banner", 22, false, true, 1, true, false},
        {"access view in a puzzle, report open", 22, true, true, 5, false, false},
        {"normal view in a puzzle shows the banner", 22, false, false, 0, false, true},
        {"normal view outside puzzles only hides the legend", 15, false, false, 0, false, false},
        {"normal view in a mission", 5, false, false, 0, false, false},
    };
    for (const legendcase &c : cases) {
        auto s = sampletown();
        fakeviewscreen screen;
        gamesetup g;
        g.gamemode = c.gamemode;
        g.soundon = 1;
        screen.statusopen = c.statusopen;
        screen.bannershown = c.bannerbefore;
        // The legend starts shown only for view 0 cases, so a normal-view choice must actually
        // hide it.
        screen.legendshown = c.view == 0;
        chooseview(*s, g, screen, c.view);
        EXPECT_EQ(screen.legendshown, c.legend) << c.name;
        EXPECT_EQ(screen.bannershown, c.banner) << c.name;
        if (c.legend) {
            EXPECT_EQ(std::pair(screen.legendleft, screen.legendtop), std::pair(100, 520)) << c.name;
        }
        EXPECT_EQ(screen.effects, std::vector<std::string>{"sound1.wav"});
    }
}

// With sound off, the button plays nothing but still sets the caption.
TEST(ViewModes, AViewButtonIsSilentWithSoundOff)
{
    auto s = sampletown();
    fakeviewscreen screen;
    gamesetup g;
    g.soundon = 0;
    chooseview(*s, g, screen, 4);
    EXPECT_TRUE(screen.effects.empty());
    EXPECT_EQ(screen.caption, "Church access");
}
