// The game-state file: item forms, the exact layout, round trips, damaged
// files refused without a change, the file operations and the name guard.
#include "rules/gamestatefile.h"
#include "tests/files.h"
#include "tests/pipes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace qv;

namespace {

// Splits only at CRLF: a bare LF stays inside a line, a trailing CRLF adds no empty last line, and
// text after the last CRLF becomes the final line; "a", CRLF, "b" gives two lines.
std::vector<std::string> linesof(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Writes through gamestatetext and records a test failure, without stopping, when the writer
// refuses; the text is returned either way.
std::string textof(const citystate &cs, const gamesetup &gs)
{
    std::string t;
    EXPECT_TRUE(gamestatetext(cs, gs, t));
    return t;
}

// A state as the new-game set-up of open play leaves it, before any tick.
void freshgame(citystate &cs, gamesetup &gs)
{
    // Members set here and those zeroed below get values; every other carried member stays unset
    // and is written as an empty item, which the layout test relies on.
    gs.gamemode = 15;
    gs.mapsize = 24;
    gs.fertility = 1;
    gs.year = 1715;
    gs.soundon = 1;
    // Zeroed as a group first; tool and faminestate are set again below, so their zero is
    // overwritten.
    for (num *m : {&cs.tool, &cs.reserved15, &cs.maxpopulation, &cs.population, &cs.newsticks, &cs.hoverid,
                   &cs.walkerslot, &cs.housingsum, &cs.faminestate, &cs.roadlinks, &cs.reserved1,
                   &cs.reserved2, &cs.churchmsg, &cs.schoolmsg, &cs.doctormsg, &cs.tavernmsg, &cs.taxpertick,
                   &cs.maintpertick})
        *m = 0;
    cs.tool = 8;
    cs.gold = 600;
    cs.month = 1;
    cs.farmanimation = 1;
    cs.spriteson = 1;
    cs.historycol = 1;
    cs.faminestate = 1;
    cs.speed = 25;
    cs.taxrate = 15;
    cs.monthlength = 30;
    cs.monthtick = 0;
    cs.nextid = 1;
    // All ten unlock flags get 0, so the unlock block holds no empty items.
    for (int k = 1; k <= 10; ++k) cs.unlocked(k) = 0;
}

// Every carried member given a value of its own, fractions, negatives and
// tiny magnitudes among them, and a few left without a value.
void richgame(citystate &cs, gamesetup &gs)
{
    // Starts from freshgame, so members not changed below keep their fresh values.
    freshgame(cs, gs);
    gs.gamemode = 21;
    gs.mapsize = 10;
    gs.fertility = 0.8;
    gs.year = 1716;
    gs.soundon = 0;
    cs.tool = 3;
    cs.gold = -12.75;
    cs.maxpopulation = 412;
    cs.population = 398;
    cs.newsticks = 7;
    cs.month = 11;
    cs.farmanimation = 0;
    cs.hoverid = 13;
    cs.walkerslot = 4;
    // One third has more digits than the writer's fifteen, so it comes back as .333333333333333
    // and the round trip compares it only to within 1e-15.
    cs.housingsum = 1.0 / 3;
    cs.historycol = 43;
    cs.faminestate = 2;
    cs.roadlinks = 3;
    // Tiny magnitudes force the exponent form, as 1.5E-20 in the item test.
    cs.reserved1 = 1.5e-20;
    cs.reserved2 = -2.5e-7;
    cs.churchmsg = 1;
    // As a double, 0.1 + 0.2 is not exactly 0.3, yet fifteen significant digits write it as .3.
    cs.taxpertick = 0.1 + 0.2;
    cs.maintpertick = 9.0 / 7;
    cs.speed = 34;
    cs.roadremoved = 1;
    cs.spriteson = 0;
    // Thirteen significant digits with a half, still exact within the writer's fifteen.
    cs.reserved3 = 123456789012.5;
    cs.reserved5 = -4;
    cs.tally = 88;
    cs.reserved6 = 6;
    cs.pickcellx = 640;
    cs.pickcelly = -64;
    cs.accesscount = 12;
    cs.noaccesscount = 5;
    cs.servicekind = 6;
    cs.viewmode = 3;
    cs.farmcount = 2;
    cs.food = 1733;
    cs.nextid = 97;
    cs.reserved7 = 7;
    cs.reserved8 = 8;
    cs.reserved4 = 4;
    cs.constcost = 250;
    cs.marketrating = 100;
    cs.religionrating = 75;
    cs.educationrating = 50;
    cs.healthrating = 25;
    cs.recreationrating = 5;
    cs.reserved9 = 9;
    cs.taxcollected = 55.5;
    cs.reserved10 = 10;
    cs.maintpaid = 66.25;
    cs.maintenance = 190;
    // A cleared member becomes unset, is written as an empty item and is read back unset.
    cs.reserved11.clear(); // never given a value
    cs.reserved12 = 12;
    cs.reserved13.clear();
    cs.reserved14 = 14;
    cs.cellx = 31; // the hit test may leave the target beyond the board
    cs.celly = -1;
    cs.loopi = 31;
    cs.loopj = 32;
    cs.loopk = 33;
    cs.loopl = 34;
    cs.reserved15 = 15;
    cs.cursorok = 1;
    cs.taxrate = 25;
    cs.monthtick = 17;
    cs.monthlength = 16;
    // Cell planes run 0 to 35 on both axes, 36 by 36 lines; n = x * 36 + y is distinct per cell
    // and becomes its id, so (35, 34) has id 1294.
    for (int x = 0; x <= 35; ++x)
        for (int y = 0; y <= 35; ++y) {
            const int n = x * 36 + y;
            // Code 7 stays inside 0 to 30, because the damage test refuses a 7 beyond the board as
            // a road there; elsewhere multiples of 5 get 12, other multiples of 11 get 85, the
            // rest 0. Cell (0, 35) has n 35 and y past 30, so it gets 12.
            cs.kind(x, y) = (x <= 30 && y <= 30 && n % 7 == 0) ? 7 : (n % 5 == 0 ? 12 : (n % 11 == 0 ? 85 : 0));
            cs.housescore(x, y) = n % 3 == 0 ? 4.4 : 0;
            cs.marketarea(x, y) = n % 2;
            cs.schoolarea(x, y) = (n / 2) % 2;
            cs.tavernarea(x, y) = (n / 3) % 2;
            cs.churcharea(x, y) = (n / 5) % 2;
            cs.doctorarea(x, y) = (n / 7) % 2;
            cs.servicecount(x, y) = n % 6;
            cs.talltile(x, y) = (n / 11) % 2;
            cs.redraw(x, y) = (n / 13) % 2;
            cs.bldid(x, y) = n;
        }
    // History columns -4 to 50 by rows 1 to 18 make the 990 one-item lines; column 50, row 18
    // holds 5000 - 63.
    for (int c = -4; c <= 50; ++c)
        for (int r = 1; r <= 18; ++r) cs.statushistory(c, r) = c * 100 - r * 3.5;
    for (int k = 1; k <= 10; ++k) cs.unlocked(k) = k <= 3 ? 1 : 0;
    // Unlock 9 is left unset to put an empty item inside the unlock block.
    cs.unlocked(9).clear();
    // Five services over 31 by 31 cells, with a reach line and an access line each, make 9610
    // lines; with 11 header, 1296 cell, 990 history and 10 unlock lines that is 11917.
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x <= 30; ++x)
            for (int y = 0; y <= 30; ++y) {
                cs.roadreach(k, x, y) = (x + y + k) % 2;
                cs.access(k, x, y) = (x * y + k) % 3 == 0;
            }
}

// The state lives on the heap behind unique_ptr; a game used without freshgame keeps default
// members, gamemode among those left unset.
struct game {
    std::unique_ptr<citystate> cs = std::make_unique<citystate>();
    gamesetup gs;
};

// Line numbers count from 1 and lines.at throws for one past the end; every line is rejoined with
// CRLF, so the result always ends in CRLF.
std::string replaceline(std::string text, int lineno, const std::string &line)
{
    auto lines = linesof(text);
    lines.at(lineno - 1) = line;
    std::string out;
    for (const auto &l : lines) out += l + "\r\n";
    return out;
}

} // namespace

TEST(GameStateItems, NumbersAreWrittenInTheFilesOwnForms)
{
    // Zero and negative zero both write as 0, a fraction loses its leading zero, at most fifteen
    // significant digits are kept, and exponents use a capital E with a sign.
    const struct {
        double v;
        const char *text;
    } cases[] = {
        {0, "0"},       {-0.0, "0"},          {7, "7"},         {-3, "-3"},    {600, "600"},
        {0.5, ".5"},    {-0.25, "-.25"},      {1.0 / 3, ".333333333333333"}, {1234.5, "1234.5"},
        {-12.75, "-12.75"}, {0.1 + 0.2, ".3"}, {1.5e-20, "1.5E-20"}, {2e15, "2E+15"}, {123456789012345.0, "123456789012345"},
    };
    for (const auto &c : cases) EXPECT_EQ(gamestateitem(c.v), c.text) << c.v;
    // An unset num writes as an empty item, unlike a num holding 0.
    EXPECT_EQ(gamestateitem(num()), "");
    EXPECT_EQ(gamestateitem(num(0)), "0");
}

TEST(GameStateLayout, AFreshGameIsWrittenLineForLine)
{
    game g;
    freshgame(*g.cs, g.gs);
    const std::string text = textof(*g.cs, g.gs);
    const auto lines = linesof(text);
    // 11917 lines in all, each ending in CRLF, the last included.
    ASSERT_EQ(lines.size(), 11917u);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    // Members no game has set yet are empty items: the two unset reserved
    // members open line 9, and the clock's members are still unset.
    const char *header[] = {
        "15,8,0,600,0,0,0",
        "24,1,1715,1,1,1,0,0",
        "0,1,1,0,0,0,0,0,0,0",
        "0,0,25,0",
        "1,,0,,,1,,,",
        ",,,,,,1,,",
        ",,1,,,,,,,,,",
        ",,,,,,,,,",
        ",,,,,,8,600,0,0,0,1,,0,,,,",
        ",,,,,1",
        "15,1,0,30",
    };
    for (int i = 0; i < 11; ++i) EXPECT_EQ(lines[i], header[i]) << "line " << i + 1;
    EXPECT_EQ(lines[11], "0,0,0,0,0,0,0,0,0,0,0");      // cell (0, 0)
    EXPECT_EQ(lines[11 + 1295], "0,0,0,0,0,0,0,0,0,0,0"); // cell (35, 35)
    EXPECT_EQ(lines[11 + 1296], "0");                     // history (-4, 1)
    EXPECT_EQ(lines[11 + 1296 + 990], "0");               // unlocked(1)
    EXPECT_EQ(lines[11917 - 1], "0");                     // access(5, 30, 30)
}

TEST(GameStateLayout, EveryBodyRunsInItsOwnOrder)
{
    game g;
    freshgame(*g.cs, g.gs);
    citystate &cs = *g.cs;
    // Each change sits in one cell, column, flag or plane, so where it lands in the output shows
    // the nesting order.
    cs.kind(1, 0) = 7;
    cs.bldid(1, 0) = 42;
    cs.housescore(0, 1) = 2.5;
    cs.statushistory(-3, 2) = -17;
    cs.unlocked(4) = 1;
    cs.roadreach(2, 1, 0) = 1;
    cs.access(2, 0, 1) = 1;
    const auto lines = linesof(textof(cs, g.gs));
    // Cells: x outermost over 36 values.
    EXPECT_EQ(lines[11 + 1], "0,2.5,0,0,0,0,0,0,0,0,0");  // (0, 1)
    EXPECT_EQ(lines[11 + 36], "7,0,0,0,0,0,0,0,0,0,42"); // (1, 0)
    // History: column outermost, 18 rows each.
    EXPECT_EQ(lines[11 + 1296 + 18 + 1], "-17");
    // unlocked(4) is the fourth one-item line after the history.
    EXPECT_EQ(lines[11 + 1296 + 990 + 3], "1");
    // Roads: service, then y, then x over 31 values, reach and access on lines of their own.
    const int roads = 11 + 1296 + 990 + 10;
    const int plane = 2 * 31 * 31;
    // Service 2 skips one plane of 1922 lines; y 0 and x 1 give an offset of 2 * 1, and the reach
    // line comes first.
    EXPECT_EQ(lines[roads + plane + 2 * 1], "1");     // roadreach(2, 1, 0)
    // y 1 skips 31 cells of two lines each, x 0 adds nothing, and access is the second line of the
    // pair, hence + 1.
    EXPECT_EQ(lines[roads + plane + 2 * 31 + 1], "1"); // access(2, 0, 1)
}

TEST(GameStateRoundTrip, ARichGameComesBackItemForItem)
{
    game saved;
    richgame(*saved.cs, saved.gs);
    const std::string text = textof(*saved.cs, saved.gs);

    game loaded;
    freshgame(*loaded.cs, loaded.gs);
    // An empty item in the file must unset a member that held a value.
    loaded.cs->reserved11 = 99; // an empty item takes the value away again
    const fileoutcome r = parsegamestate(text, *loaded.cs, loaded.gs);
    ASSERT_TRUE(r.ok) << r.message;
    // Writing the loaded state again must reproduce the file byte for byte.
    EXPECT_EQ(textof(*loaded.cs, loaded.gs), text);

    const citystate &cs = *loaded.cs;
    EXPECT_FALSE(cs.reserved11.hasvalue());
    EXPECT_FALSE(cs.reserved13.hasvalue());
    EXPECT_FALSE(cs.unlocked(9).hasvalue());
    EXPECT_TRUE(cs.reserved14.hasvalue());
    EXPECT_EQ(loaded.gs.gamemode, 21);
    EXPECT_EQ(loaded.gs.fertility, 0.8);
    EXPECT_EQ(cs.gold, -12.75);
    // Only near, because the file carries fifteen digits of one third.
    EXPECT_NEAR(cs.housingsum, 1.0 / 3, 1e-15);
    EXPECT_EQ(cs.reserved1, 1.5e-20);
    EXPECT_EQ(cs.reserved3, 123456789012.5);
    EXPECT_EQ(cs.roadremoved.get(), 1);
    EXPECT_EQ(cs.cellx, 31);
    EXPECT_EQ(cs.celly, -1);
    EXPECT_EQ(cs.kind(35, 35), saved.cs->kind(35, 35));
    EXPECT_EQ(cs.bldid(35, 34), 35 * 36 + 34);
    EXPECT_EQ(cs.statushistory(50, 18), 5000 - 63);
    EXPECT_EQ(cs.access(5, 30, 30), saved.cs->access(5, 30, 30));
    // Members the file does not carry stay as they were.
    EXPECT_EQ(cs.walkeron(1), loaded.cs->walkeron(1));
}

TEST(GameStateRoundTrip, TheReaderTakesEveryNumberFormAndLineEnd)
{
    game g;
    freshgame(*g.cs, g.gs);
    std::string text = textof(*g.cs, g.gs);
    // Plus signs, a zero before the point, exponents, a trailing point.
    text = replaceline(text, 1, "+15,8.,0,600,0.0,0,0");
    text = replaceline(text, 3, "6E+02,1,1,0,0,0,0,0,0,0");
    text = replaceline(text, 4, "0.5,-0.25E0,25,0");
    // Plain LF line ends, and no line end after the last line.
    std::string lf;
    // Every CR is dropped, then pop_back removes the final LF, leaving no line end after the last
    // line.
    for (char c : text)
        if (c != '\r') lf += c;
    lf.pop_back();
    game loaded;
    const fileoutcome r = parsegamestate(lf, *loaded.cs, loaded.gs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(loaded.cs->housingsum, 600);
    EXPECT_EQ(loaded.cs->taxpertick, 0.5);
    EXPECT_EQ(loaded.cs->maintpertick, -0.25);
    EXPECT_EQ(loaded.gs.gamemode, 15);
}

TEST(GameStateDamage, ADamagedFileIsRefusedAndChangesNothing)
{
    game saved;
    richgame(*saved.cs, saved.gs);
    const std::string good = textof(*saved.cs, saved.gs);
    const std::string cell = "7,0,0,0,0,0,0,0,0,0,1";
    // Line numbers for replaceline, from 1: the first cell line, the first history line, the first
    // unlock line and the first road line, whose next line is access(1, 0, 0).
    const int cellline = 12, historyline = 12 + 1296, unlockline = historyline + 990, roadline = unlockline + 10;
    // Each text breaks one rule: the item count (lines cut, missing or added), the form of an
    // item, or a value outside what a game holds.
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut inside the header", good.substr(0, 40)},
        {"a line short", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
        {"a line too many", good + "0\r\n"},
        {"a line of another file appended many times", good + std::string(50000, '\n')},
        {"an item missing", replaceline(good, 5, "0,,1,-4,88,0,6,640")},
        {"an item too many", replaceline(good, 11, "25,43,17,16,0")},
        {"cell items missing", replaceline(good, cellline, "7,0,0")},
        {"two items on a one-item line", replaceline(good, historyline, "1,2")},
        {"not a number", replaceline(good, 1, "21,3,15,12a,412,398,7")},
        {"a blank", replaceline(good, 1, "21,3,15, 12,412,398,7")},
        {"a quoted item", replaceline(good, 1, "\"21\",3,15,12,412,398,7")},
        {"hexadecimal", replaceline(good, 1, "21,3,15,0x12,412,398,7")},
        {"not a number: nan", replaceline(good, 1, "21,3,15,nan,412,398,7")},
        {"infinity", replaceline(good, 1, "21,3,15,inf,412,398,7")},
        {"an exponent beyond a double", replaceline(good, 1, "21,3,15,1E400,412,398,7")},
        {"a value beyond any game", replaceline(good, 1, "21,3,15,1E300,412,398,7")},
        {"a lone point", replaceline(good, 1, "21,3,15,.,412,398,7")},
        {"a 2-byte item out of range", replaceline(good, 4, ".3,1.28571428571429,34,40000")},
        {"an unknown game mode", replaceline(good, 1, "16,3,15,12,412,398,7")},
        {"no game mode", replaceline(good, 1, ",3,15,12,412,398,7")},
        {"an odd map size", replaceline(good, 2, "7,.8,1716,11,0,0,13,4")},
        {"a map size beyond the board", replaceline(good, 2, "40,.8,1716,11,0,0,13,4")},
        {"month 13", replaceline(good, 9, ",14,31,-1,31,32,3,-12.75,398,412,15,13,33,7,34,2,1733,1")},
        {"a status column beyond the history", replaceline(good, 11, "25,44,17,16")},
        {"a month of no ticks", replaceline(good, 11, "25,43,17,0")},
        {"a speed of no month", replaceline(good, 4, ".3,1.28571428571429,0,1")},
        {"a walker slot beyond ten", replaceline(good, 2, "10,.8,1716,11,0,0,13,11")},
        {"a target cell far off the board", replaceline(good, 9, ",14,500,-1,31,32,3,-12.75,398,412,15,11,33,7,34,2,1733,1")},
        {"an unknown building code", replaceline(good, cellline, "99,0,0,0,0,0,0,0,0,0,1")},
        {"a fractional building code", replaceline(good, cellline, "11.5,0,0,0,0,0,0,0,0,0,1")},
        {"a road beyond the board", replaceline(good, cellline + 31 * 36 + 1, cell)},
        {"a flag of 2", replaceline(good, cellline, "0,0,2,0,0,0,0,0,0,0,1")},
        {"a service count of 6", replaceline(good, cellline, "0,0,0,0,0,0,0,6,0,0,1")},
        {"a negative building id", replaceline(good, cellline, "0,0,0,0,0,0,0,0,0,0,-1")},
        {"an unlock flag of 5", replaceline(good, unlockline, "5")},
        {"an access flag of 3", replaceline(good, roadline + 1, "3")},
    };
    for (const auto &c : cases) {
        game g;
        richgame(*g.cs, g.gs);
        // Gold 777 makes the state differ from every case's file, so any partial load would change
        // the written text compared below.
        g.cs->gold = 777; // the game in progress differs from the file
        const std::string before = textof(*g.cs, g.gs);
        const fileoutcome r = parsegamestate(c.text, *g.cs, g.gs);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.message.empty()) << c.what;
        // Comparing the whole written text shows that no member carried by the file changed.
        EXPECT_EQ(textof(*g.cs, g.gs), before) << c.what;
    }
}

TEST(GameStateDamage, TheMessageSaysWhereTheFileIsDamaged)
{
    game saved;
    richgame(*saved.cs, saved.gs);
    const std::string good = textof(*saved.cs, saved.gs);
    game g;
    EXPECT_EQ(parsegamestate(replaceline(good, 1, "21,3,15,12a,412,398,7"), *g.cs, g.gs).message,
              "it is damaged: item 4 of line 1: \"12a\" is not a number.");
    EXPECT_EQ(parsegamestate(replaceline(good, 5, "0,1"), *g.cs, g.gs).message,
              "it is damaged: it has 24956 items where a saved game has 24963.");
    // A blank line counts as one empty item: 2 + 1 + 1 = 4.
    EXPECT_EQ(parsegamestate("21,3\r\n\r\n15\r\n", *g.cs, g.gs).message,
              "it is damaged: it has 4 items where a saved game has 24963.");
    // A single item gets the singular form.
    EXPECT_EQ(parsegamestate("21", *g.cs, g.gs).message, "it is damaged: it has 1 item where a saved game has 24963.");
    // Past the full count the message gives no number, only that there are more.
    EXPECT_EQ(parsegamestate(good + "0\r\n0\r\n", *g.cs, g.gs).message,
              "it is damaged: it has more than the 24963 items of a saved game.");
    // 200000 commas make 200001 empty items, refused with the same message as any excess.
    EXPECT_EQ(parsegamestate(std::string(200000, ','), *g.cs, g.gs).message,
              "it is damaged: it has more than the 24963 items of a saved game.");
}

TEST(GameStateRoundTrip, TheItemsMayStandOnOtherLinesThanTheWritersOnes)
{
    game saved;
    richgame(*saved.cs, saved.gs);
    const std::string good = textof(*saved.cs, saved.gs);
    // The header on one line, and two one-item lines of the history joined.
    std::string moved = good;
    // The first ten CRLFs become commas, putting the whole header on one line.
    for (int i = 0; i < 10; ++i) moved.replace(moved.find("\r\n"), 2, ",");
    // Steps past the joined header line and the 1296 cell lines to the start of the history.
    const std::size_t history = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 1 + 1296; ++i) at = moved.find("\r\n", at) + 2;
        return at;
    }();
    // Joins the first history line with the second, giving a line of two items where the writer
    // puts one on each.
    moved.replace(moved.find("\r\n", history), 2, ",");
    ASSERT_NE(moved, good);
    game loaded;
    const fileoutcome r = parsegamestate(moved, *loaded.cs, loaded.gs);
    ASSERT_TRUE(r.ok) << r.message;
    // The reader counts items across line breaks, so writing again restores the writer's own
    // layout.
    EXPECT_EQ(textof(*loaded.cs, loaded.gs), good);
}

TEST(GameStateDamage, ACampaignFileMustHoldTheMissionItContinues)
{
    game saved;
    freshgame(*saved.cs, saved.gs);
    saved.gs.gamemode = 3;
    const std::string text = textof(*saved.cs, saved.gs);
    game g;
    // Asked for 2, a file of game mode 3 is refused and the default game's unset gamemode stays
    // unset; asked for 3, the same file loads.
    EXPECT_FALSE(parsegamestate(text, *g.cs, g.gs, 2).ok);
    EXPECT_FALSE(g.gs.gamemode.hasvalue());
    EXPECT_TRUE(parsegamestate(text, *g.cs, g.gs, 3).ok);
}

// A value changed in a sound game, written out as the writer writes it (a
// member at two places gets the value at both).
struct valuecase {
    const char *what;
    // Applied to a richgame state before it is written, so a member written twice carries the
    // changed value at both places.
    void (*change)(citystate &, gamesetup &);
};

TEST(GameStateValues, WhatNoGameOfThisProgramCanHoldIsRefused)
{
    // News counts of 0 and 14 are accepted in the next test; 15, negatives and fractions are
    // refused here.
    const valuecase cases[] = {
        {"a news count that never reaches its end", [](citystate &cs, gamesetup &) { cs.newsticks = 999999; }},
        {"a news count of fifteen", [](citystate &cs, gamesetup &) { cs.newsticks = 15; }},
        {"a negative news count", [](citystate &cs, gamesetup &) { cs.newsticks = -1; }},
        {"a fractional news count", [](citystate &cs, gamesetup &) { cs.newsticks = 2.5; }},
        {"a negative population", [](citystate &cs, gamesetup &) { cs.population = -1; }},
        {"a negative capacity", [](citystate &cs, gamesetup &) { cs.maxpopulation = -40; }},
        {"a negative housing sum", [](citystate &cs, gamesetup &) { cs.housingsum = -0.5; }},
        {"map size 2", [](citystate &, gamesetup &gs) { gs.mapsize = 2; }},
        {"map size 14", [](citystate &, gamesetup &gs) { gs.mapsize = 14; }},
        {"map size 20", [](citystate &, gamesetup &gs) { gs.mapsize = 20; }},
        {"map size 26", [](citystate &, gamesetup &gs) { gs.mapsize = 26; }},
        {"map size 30", [](citystate &, gamesetup &gs) { gs.mapsize = 30; }},
    };
    // Each case writes a richgame state with one change and loads it into a fresh game, which must
    // refuse it and write the same text as before.
    for (const auto &c : cases) {
        game saved;
        richgame(*saved.cs, saved.gs);
        c.change(*saved.cs, saved.gs);
        game g;
        freshgame(*g.cs, g.gs);
        const std::string before = textof(*g.cs, g.gs);
        const fileoutcome r = parsegamestate(textof(*saved.cs, saved.gs), *g.cs, g.gs);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(textof(*g.cs, g.gs), before) << c.what;
    }
}

TEST(GameStateValues, EveryValueAGameCanReachIsAccepted)
{
    // Map sizes 4, 6, 8, 12, 16, 18, 22, 24 and 28 load, while 2, 14, 20, 26 and 30 above and 7
    // and 40 in the damage test are refused, so being even is not enough.
    const valuecase cases[] = {
        {"a news count of zero", [](citystate &cs, gamesetup &) { cs.newsticks = 0; }},
        {"a news count of fourteen", [](citystate &cs, gamesetup &) { cs.newsticks = 14; }},
        {"gold below zero in fractions", [](citystate &cs, gamesetup &) { cs.gold = -350.75; }},
        {"food below zero", [](citystate &cs, gamesetup &) { cs.food = -40; }},
        {"nobody yet", [](citystate &cs, gamesetup &) {
             cs.population = 0;
             cs.maxpopulation = 0;
         }},
        {"a fractional housing sum", [](citystate &cs, gamesetup &) { cs.housingsum = 10.4; }},
        {"puzzle map 4", [](citystate &, gamesetup &gs) { gs.mapsize = 4; }},
        {"puzzle map 6", [](citystate &, gamesetup &gs) { gs.mapsize = 6; }},
        {"puzzle map 8", [](citystate &, gamesetup &gs) { gs.mapsize = 8; }},
        {"castle map 12", [](citystate &, gamesetup &gs) { gs.mapsize = 12; }},
        {"small map 16", [](citystate &, gamesetup &gs) { gs.mapsize = 16; }},
        {"campaign map 18", [](citystate &, gamesetup &gs) { gs.mapsize = 18; }},
        {"medium map 22", [](citystate &, gamesetup &gs) { gs.mapsize = 22; }},
        {"the menu's own map 24", [](citystate &, gamesetup &gs) { gs.mapsize = 24; }},
        {"large map 28", [](citystate &, gamesetup &gs) { gs.mapsize = 28; }},
    };
    for (const auto &c : cases) {
        game saved;
        richgame(*saved.cs, saved.gs);
        c.change(*saved.cs, saved.gs);
        const std::string text = textof(*saved.cs, saved.gs);
        game g;
        const fileoutcome r = parsegamestate(text, *g.cs, g.gs);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.message;
        // An accepted file loads to a state that writes the same text.
        EXPECT_EQ(textof(*g.cs, g.gs), text) << c.what;
    }
}

// --- Files ----------------------------------------------------------------------------

namespace {

// Names of every entry in a folder, sorted so the comparisons do not depend on directory order.
std::vector<std::string> entries(const QString &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir.toStdString()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(GameStateFiles, ASaveReplacesTheFileWholeAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("town.sav")).toStdString();
    // An older file already at the path must be replaced whole.
    qvtest::writefile(path, "an older game");
    game g;
    richgame(*g.cs, g.gs);
    const fileoutcome w = writegamestate(path, *g.cs, g.gs);
    ASSERT_TRUE(w.ok) << w.message;
    EXPECT_EQ(qvtest::readfile(path), textof(*g.cs, g.gs));
    // Only the saved file remains, so no temporary file is left beside it.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"town.sav"});

    game back;
    const fileoutcome r = readgamestate(path, *back.cs, back.gs);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(textof(*back.cs, back.gs), textof(*g.cs, g.gs));
}

TEST(GameStateFiles, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    QTemporaryDir dir;
    game g;
    freshgame(*g.cs, g.gs);
    // A folder that is not there.
    const fileoutcome missing = writegamestate(dir.filePath(QStringLiteral("gone/town.sav")).toStdString(), *g.cs, g.gs);
    EXPECT_FALSE(missing.ok);
    // The message names the file without its folder path and ends with the system's reason.
    EXPECT_EQ(missing.message, "The game could not be saved as \"town.sav\": No such file or directory.");
    // A target that is a folder: the rename fails, and the temporary file goes.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.sav")));
    const fileoutcome folder = writegamestate(dir.filePath(QStringLiteral("folder.sav")).toStdString(), *g.cs, g.gs);
    EXPECT_FALSE(folder.ok);
    // The folder is still the only entry, so nothing else is left behind.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"folder.sav"});
    // A state holding something that is not a number is not written at all.
    const std::string path = dir.filePath(QStringLiteral("old.sav")).toStdString();
    qvtest::writefile(path, "kept");
    // A NaN member makes the writer refuse before touching the file, which keeps its old content.
    g.cs->gold = std::nan("");
    EXPECT_FALSE(writegamestate(path, *g.cs, g.gs).ok);
    EXPECT_EQ(qvtest::readfile(path), "kept");
}

TEST(GameStateFiles, FilesThatAreNoSavedGamesAreRefused)
{
    QTemporaryDir dir;
    game g;
    freshgame(*g.cs, g.gs);
    const std::string before = textof(*g.cs, g.gs);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.sav")));
    const std::string big = dir.filePath(QStringLiteral("big.sav")).toStdString();
    // One byte beyond gamestate::largestfile is refused for its size.
    qvtest::writefile(big, std::string(gamestate::largestfile + 1, '0'));
    const std::string endless = dir.filePath(QStringLiteral("endless.sav")).toStdString();
    // A link to /dev/zero and, below, a named pipe are both refused as not files.
    std::filesystem::create_symlink("/dev/zero", endless);
    qvtest::watchedpipe pipe(dir.filePath(QStringLiteral("pipe.sav")).toStdString());
    const struct {
        std::string path;
        const char *message;
    } cases[] = {
        {dir.filePath(QStringLiteral("none.sav")).toStdString(),
         "The game \"none.sav\" cannot be loaded: No such file or directory."},
        {dir.filePath(QStringLiteral("folder.sav")).toStdString(),
         "The game \"folder.sav\" cannot be loaded: it is not a file."},
        {big, "The game \"big.sav\" cannot be loaded: it is far too large to be a saved game."},
        {endless, "The game \"endless.sav\" cannot be loaded: it is not a file."},
        {pipe.path(), "The game \"pipe.sav\" cannot be loaded: it is not a file."},
    };
    for (const auto &c : cases) {
        const fileoutcome r = readgamestate(c.path, *g.cs, g.gs);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    // None of the refused paths changes the state.
    EXPECT_EQ(textof(*g.cs, g.gs), before);
    // The pipe was never opened, so the kind of entry is checked before any read.
    EXPECT_FALSE(pipe.opened());
}

TEST(GameStateNames, ATypedNameStaysInsideTheSavedGamesFolder)
{
    // Accepted: blanks at either end or inside, points inside a name or before an extension, and
    // letters beyond ASCII.
    for (const char *fine : {"town", "My town 2", "town.sav", "ville-été", "a.b", " town ", "  a"})
        EXPECT_TRUE(checksavename(fine).ok) << fine;
    const struct {
        std::string name;
        const char *message;
    } refused[] = {
        {"../town", "A game name cannot contain \"/\" or \"\\\"."},
        {"a/b", "A game name cannot contain \"/\" or \"\\\"."},
        {"..\\town", "A game name cannot contain \"/\" or \"\\\"."},
        {"/etc/passwd", "A game name cannot contain \"/\" or \"\\\"."},
        {"..", "A game name cannot contain \"..\"."},
        {"town..", "A game name cannot contain \"..\"."},
        {".hidden", "A game name cannot begin with a point."},
        {std::string("a\nb"), "A game name cannot contain control characters."},
        {std::string(252, 'a'), "This game name is too long."},
        {" ", "A game name cannot be made of blanks only."},
        {"   ", "A game name cannot be made of blanks only."},
    };
    // Each refusal has its own message; "../town" reports the slash, not the two points, so the
    // separator check wins when both apply.
    for (const auto &r : refused) EXPECT_EQ(checksavename(r.name).message, r.message) << r.name;
    // 251 characters is the longest accepted name; 252 is refused as too long.
    EXPECT_TRUE(checksavename(std::string(251, 'a')).ok);
}
