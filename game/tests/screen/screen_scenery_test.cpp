// The scenery is ORed again only over what was written since the last OR.
// Two game screens with the hills of the first missions go through the same
// play in lockstep; before every step the second screen's whole board counts
// as written, so its scenery is ORed everywhere as it always was. Their board
// pictures must stay the same, pixel for pixel.
#include "rules/geometry.h"
#include "tests/gamescreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Open play with the game's own pictures, the hills among them; after the
// first paint the hills' mission with the sound off.
struct hillscreen : qvtest::gamescreen {
    int missing = 0;

    hillscreen() : gamescreen(qvtest::gamefolder(), 11)
    {
        gs.mapsize = 28, gs.startmoney = 3, gs.soundon = 0; // the open-play launch otherwise
        missing = loadpictures();
        open();
        gs.soundon = 0;
        gs.gamemode = 1; // the hills from here on
        cs->gold = 100000;
        cs->food = 5000;
    }
    picture &board() { return ui().picScroll->canvas(); }
    void press(int tool, int x, int y)
    {
        qvtest::ui(*screen).Command1_Click(tool);
        qvtest::ui(*screen).picScroll_MouseDown(1, 0, centrex(x, y), centrey(x, y));
    }
};

constexpr int residence = 0, market = 1, demolish = 6, road = 7, farm = 8;

// Where two boards first differ, or an empty text.
std::string difference(const picture &a, const picture &b)
{
    if (a.width() != b.width() || a.height() != b.height()) return "the sizes differ";
    if (a.image() == b.image()) return {};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

} // namespace

TEST(SceneryOnTheBoard, OredOnlyWhereWrittenLooksAsOredEverywhere)
{
    hillscreen tracked, everywhere;
    ASSERT_EQ(tracked.missing, 0) << "the game's pictures are missing beside the tests";

    struct step {
        std::string what;
        std::function<void(hillscreen &)> play;
    };
    std::vector<step> steps = {
        {"the first full paint with the hills", [](hillscreen &h) {
             qvtest::ui(*h.screen).DrawTiles(64, 64, 16, 31);
             qvtest::ui(*h.screen).DrawTiles2(64, 64, 16, 31);
         }},
    };
    // A road along the top edge of the land, where the tall pieces reach into
    // the hills, a road down the east edge and houses, services and farms beside them.
    for (int x = 1; x <= 26; ++x)
        steps.push_back({"road at " + std::to_string(x) + ", 1", [x](hillscreen &h) { h.press(road, x, 1); }});
    for (int y = 2; y <= 12; ++y)
        steps.push_back({"road at 26, " + std::to_string(y), [y](hillscreen &h) { h.press(road, 26, y); }});
    for (int x = 1; x <= 23; x += 2)
        steps.push_back({"residence at " + std::to_string(x) + ", 2", [x](hillscreen &h) { h.press(residence, x, 2); }});
    steps.push_back({"market", [](hillscreen &h) { h.press(market, 24, 3); }});
    steps.push_back({"residence by the east road", [](hillscreen &h) { h.press(residence, 24, 6); }});
    steps.push_back({"farm", [](hillscreen &h) { h.press(farm, 22, 8); }});
    // Walkers on the long road: they write only their own small blocks.
    for (int t = 0; t < 40; ++t)
        steps.push_back({"walker tick " + std::to_string(t), [t](hillscreen &h) {
                             h.cs->population = 100;
                             h.cs->drawcount = 0;
                             if (t % 10 == 0) qvtest::ui(*h.screen).Timer7_Timer();
                             qvtest::ui(*h.screen).Timer6_Timer();
                         }});
    steps.push_back({"a placement among the walkers", [](hillscreen &h) { h.press(residence, 5, 4); }});
    steps.push_back({"demolition", [](hillscreen &h) { h.press(demolish, 7, 2); }});
    steps.push_back({"demolished road", [](hillscreen &h) { h.press(demolish, 12, 1); }});
    for (int t = 0; t < 5; ++t)
        steps.push_back({"walker tick after demolition", [](hillscreen &h) { qvtest::ui(*h.screen).Timer6_Timer(); }});
    for (int v : {1, 3, 0})
        steps.push_back({"view " + std::to_string(v), [v](hillscreen &h) { h.ui().map.seer_Click(v); }});
    steps.push_back({"walkers switched off", [](hillscreen &h) { qvtest::ui(*h.screen).spriteonoff_Click(); }});
    steps.push_back({"clock ticks", [](hillscreen &h) {
                         for (int t = 0; t < 30; ++t) qvtest::ui(*h.screen).Timer2_Timer();
                     }});
    steps.push_back({"earthquake", [](hillscreen &h) {
                         h.cs->quaketicks = 1000;
                         qvtest::ui(*h.screen).Timer12_Timer();
                     }});
    steps.push_back({"a cleared board painted again", [](hillscreen &h) {
                         h.ui().picScroll->clear();
                         qvtest::ui(*h.screen).DrawTiles(64, 64, 16, 31);
                         qvtest::ui(*h.screen).DrawTiles2(64, 64, 16, 31);
                     }});
    steps.push_back({"the river and the sea", [](hillscreen &h) {
                         h.gs.gamemode = 4;
                         h.press(residence, 9, 4);
                     }});
    steps.push_back({"back to the hills", [](hillscreen &h) {
                         h.gs.gamemode = 1;
                         h.press(residence, 13, 4);
                     }});

    int partial = 0; // steps that began with whole bands of the board unwritten
    for (const auto &s : steps) {
        for (int y = 0; y < tracked.board().height(); y += 16)
            if (tracked.board().writtenspans(y).empty()) {
                ++partial;
                break;
            }
        everywhere.board().markallwritten();
        s.play(tracked);
        s.play(everywhere);
        const std::string diff = difference(tracked.board(), everywhere.board());
        ASSERT_TRUE(diff.empty()) << s.what << ": " << diff;
    }
    EXPECT_GT(tracked.cs->walkercount, 0) << "the walkers walked";
    EXPECT_GT(partial, int(steps.size()) / 2);
}
