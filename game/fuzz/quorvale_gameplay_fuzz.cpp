// A lived-in town whose saved game has some items changed, read, given the
// load steps and played on for a few clock ticks: nothing reads outside a
// grid, and the game it becomes can still be saved and read back.
//
// The input is a list of changes to the town's file: the first byte gives the
// number of ticks, the next four the random seed, then every five bytes one
// item (two bytes), the form of its new value and two bytes for the value.
#include "fuzztown.h"

#include "model/earthquake.h"
#include "model/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The town's file cut into items, each with the separator that follows it.
struct itemlist {
    std::vector<std::string> items;
    std::vector<std::string> after;

    // The file with some items replaced (item, new value; a later change of
    // the same item wins).
    std::string text(const std::vector<std::pair<std::size_t, std::string>> &changes) const
    {
        std::vector<const std::string *> use(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) use[i] = &items[i];
        for (const auto &[item, v] : changes) use[item] = &v;
        std::string t;
        t.reserve(2 * 65536);
        for (std::size_t i = 0; i < items.size(); ++i) t.append(*use[i]).append(after[i]);
        return t;
    }
};

itemlist cut(const std::string &text)
{
    itemlist l;
    std::string item;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            l.items.push_back(item), l.after.push_back(","), item.clear();
        } else if (text.compare(i, 2, "\r\n") == 0) {
            l.items.push_back(item), l.after.push_back("\r\n"), item.clear();
            ++i;
        } else {
            item += text[i];
        }
    }
    return l;
}

const itemlist &town()
{
    static const itemlist l = [] {
        itemlist cutup = cut(qvfuzz::textof(qvfuzz::livedintown()));
        if (cutup.items.size() != std::size_t(qv::gamestate::itemcount)) qvfuzz::broken("the town's file is cut wrongly");
        return cutup;
    }();
    return l;
}

// Values a game holds: the codes of its cells among them, so that changed
// cells often still read as buildings.
constexpr std::array<int, 28> codes = {0,  6,  7,  11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33,
                                       34, 41, 42, 51, 54, 81, 82, 83, 84, 85, 86, 87, 88, 89};

std::string value(int form, int a, int b, const itemlist &base)
{
    const int both = a << 8 | b;
    switch (form % 8) {
    case 0: return "";
    case 1: return qv::gamestateitem(double(std::int8_t(a)));
    case 2: return qv::gamestateitem(double(both));
    case 3: return qv::gamestateitem(-double(both));
    case 4: return qv::gamestateitem(double(std::int8_t(a)) + b / 256.0);
    case 5: return base.items[std::size_t(both) % base.items.size()];
    case 6: return qv::gamestateitem(double(codes[std::size_t(a) % codes.size()]));
    default: return qv::gamestateitem(double(both) * 1e9);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5) return 0;
    const int ticks = data[0] % 64 + 1;
    const std::uint32_t seed = std::uint32_t(data[1]) << 24 | std::uint32_t(data[2]) << 16 |
                               std::uint32_t(data[3]) << 8 | data[4];
    const itemlist &base = town();
    std::vector<std::pair<std::size_t, std::string>> changes;
    for (std::size_t at = 5; at + 5 <= size; at += 5) {
        const std::size_t item = (std::size_t(data[at]) << 8 | data[at + 1]) % base.items.size();
        changes.emplace_back(item, value(data[at + 2], data[at + 3], data[at + 4], base));
    }

    // Games as big as a town live for the whole run: a fresh allocation per
    // input would cost more than the play.
    static qvfuzz::game g, back;
    static const qvfuzz::game blank;
    *g.cs = *blank.cs;
    g.gs = blank.gs;
    if (!qv::parsegamestate(base.text(changes), *g.cs, g.gs).ok) return 0;

    qv::seededrandom rnd(seed);
    qvfuzz::loadsteps(*g.cs, g.gs, rnd);
    qvtest::fakescreen screen;
    for (int t = 0; t < ticks; ++t) {
        qv::clocktick(*g.cs, g.gs, screen);
        qv::topbartick(*g.cs, screen);
        // An earthquake runs its own 30 ms timer until it ends.
        for (int q = 0; q < 400 && screen.quaketimer; ++q) qv::quaketick(*g.cs, screen, rnd);
    }
    qv::statusreport(*g.cs, g.gs);
    if (screen.badparameters) qvfuzz::broken("a drawing pass with other parameters");

    // The game as it now stands can be saved and read back.
    std::string saved;
    if (!qv::gamestatetext(*g.cs, g.gs, saved)) qvfuzz::broken("the game can no longer be saved");
    *back.cs = *blank.cs;
    back.gs = blank.gs;
    if (const qv::fileoutcome r = qv::parsegamestate(saved, *back.cs, back.gs); !r.ok)
        qvfuzz::broken("the game saves a file that is refused", r.message);
    return 0;
}
