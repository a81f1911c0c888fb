#include "rules/gamestatefile.h"

#include "model/catalogue.h"
#include "model/plainfile.h"
#include "rules/menutables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace qv {

namespace {

// --- The layout ------------------------------------------------------------------

// A header item: a member of either record, or the one 2-byte member.
struct headeritem {
    num citystate::*city = nullptr;
    num gamesetup::*setup = nullptr;
    int16 citystate::*city16 = nullptr;
};
constexpr headeritem C(num citystate::*m) { return {m, nullptr, nullptr}; }
constexpr headeritem G(num gamesetup::*m) { return {nullptr, m, nullptr}; }
constexpr headeritem I16(int16 citystate::*m) { return {nullptr, nullptr, m}; }

using S = citystate;
using GS = gamesetup;

// The header lines, one after another; the lengths below cut them apart.
// Several members stand at two places: the writer writes each place, the
// reader assigns each in turn, so the later place decides.
constexpr headeritem headeritems[] = {
    // 1
    G(&GS::gamemode), C(&S::tool), C(&S::reserved15), C(&S::gold), C(&S::maxpopulation), C(&S::population),
    C(&S::newsticks),
    // 2
    G(&GS::mapsize), G(&GS::fertility), G(&GS::year), C(&S::month), G(&GS::soundon), C(&S::farmanimation),
    C(&S::hoverid), C(&S::walkerslot),
    // 3
    C(&S::housingsum), C(&S::historycol), C(&S::faminestate), C(&S::roadlinks), C(&S::reserved1),
    C(&S::reserved2), C(&S::churchmsg), C(&S::schoolmsg), C(&S::doctormsg), C(&S::tavernmsg),
    // 4
    C(&S::taxpertick), C(&S::maintpertick), C(&S::speed), I16(&S::roadremoved),
    // 5
    C(&S::spriteson), C(&S::reserved3), I16(&S::roadremoved), C(&S::reserved5), C(&S::tally), C(&S::spriteson),
    C(&S::reserved6), C(&S::pickcellx), C(&S::pickcelly),
    // 6
    C(&S::accesscount), C(&S::noaccesscount), C(&S::servicekind), C(&S::viewmode), C(&S::farmcount),
    C(&S::food), C(&S::nextid), C(&S::reserved7), C(&S::reserved8),
    // 7
    C(&S::reserved4), C(&S::constcost), C(&S::nextid), C(&S::reserved5), C(&S::reserved6), C(&S::reserved7),
    C(&S::reserved8), C(&S::marketrating), C(&S::religionrating), C(&S::educationrating), C(&S::healthrating),
    C(&S::recreationrating),
    // 8
    C(&S::reserved9), C(&S::taxcollected), C(&S::reserved10), C(&S::maintpaid), C(&S::maintenance),
    C(&S::reserved11), C(&S::reserved12), C(&S::reserved9), C(&S::taxcollected), C(&S::reserved10),
    // 9
    C(&S::reserved13), C(&S::reserved14), C(&S::cellx), C(&S::celly), C(&S::loopi), C(&S::loopj), C(&S::tool),
    C(&S::gold), C(&S::population), C(&S::maxpopulation), C(&S::reserved15), C(&S::month), C(&S::loopk),
    C(&S::newsticks), C(&S::loopl), C(&S::farmcount), C(&S::food), C(&S::cursorok),
    // 10
    C(&S::marketrating), C(&S::religionrating), C(&S::recreationrating), C(&S::healthrating),
    C(&S::educationrating), C(&S::faminestate),
    // 11
    C(&S::taxrate), C(&S::historycol), C(&S::monthtick), C(&S::monthlength),
};
constexpr std::array<int, gamestate::headerlines> headerlengths = {7, 8, 10, 4, 9, 9, 12, 10, 18, 6, 4};
static_assert(sizeof headeritems / sizeof headeritems[0] == 97);

// The cell records cover the board and five cells beyond it; the road records
// only the board.
constexpr int celllast = 35, boardlast = boardcells::last;
constexpr int historyfirst = historyspan::firstcolumn, historylast = historyspan::lastcolumn,
              historyrows = historyspan::rows;

// Walks the whole layout in file order. `v.line(n)` opens a line of n items;
// `v(member)` handles one item. CS and GS are the records, const for writing.
template <class CS, class GSR, class V>
void walklayout(CS &cs, GSR &gs, V &v)
{
    const headeritem *h = headeritems;
    for (int length : headerlengths) {
        v.line(length);
        for (int i = 0; i < length; ++i, ++h) {
            if (h->city) v(cs.*(h->city));
            else if (h->setup) v(gs.*(h->setup));
            else v(cs.*(h->city16));
        }
    }
    // Cell records: x outermost over 0..35, then y.
    for (int x = 0; x <= celllast; ++x)
        for (int y = 0; y <= celllast; ++y) {
            v.line(11);
            v(cs.kind(x, y));
            v(cs.housescore(x, y));
            v(cs.marketarea(x, y));
            v(cs.schoolarea(x, y));
            v(cs.tavernarea(x, y));
            v(cs.churcharea(x, y));
            v(cs.doctorarea(x, y));
            v(cs.servicecount(x, y));
            v(cs.talltile(x, y));
            v(cs.redraw(x, y));
            v(cs.bldid(x, y));
        }
    for (int c = historyfirst; c <= historylast; ++c)
        for (int r = 1; r <= historyrows; ++r) {
            v.line(1);
            v(cs.statushistory(c, r));
        }
    for (int k = 1; k <= 10; ++k) {
        v.line(1);
        v(cs.unlocked(k));
    }
    // Road records: service, then y, then x; reach and access on lines of their own.
    for (int k = 1; k <= 5; ++k)
        for (int y = 0; y <= boardlast; ++y)
            for (int x = 0; x <= boardlast; ++x) {
                v.line(1);
                v(cs.roadreach(k, x, y));
                v.line(1);
                v(cs.access(k, x, y));
            }
}

// --- Numbers -----------------------------------------------------------------------

// Beyond this no member of any game ever goes; larger values mark a damaged file.
constexpr double largestvalue = 1e15;

std::string tochars(double v, std::chars_format f, int precision)
{
    // to_chars, unlike printf, ignores the locale: the point stays a point.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, f, precision);
    return std::string(buf, r.ptr);
}

struct writer {
    std::string &out;
    bool finite = true;
    bool first = true;

    void line(int)
    {
        if (!first) out += "\r\n";
        first = false;
        started = false;
    }
    void item(const std::string &s)
    {
        if (started) out += ',';
        started = true;
        out += s;
    }
    void operator()(const num &v)
    {
        finite = finite && std::isfinite(double(v));
        item(gamestateitem(v));
    }
    void operator()(double v)
    {
        finite = finite && std::isfinite(v);
        item(gamestateitem(v));
    }
    void operator()(const int16 &v) { item(gamestateitem(double(v))); }

    bool started = false;
};

// An item of the file: digits with an optional sign, point and exponent.
bool numberform(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int expdigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expdigits;
        if (expdigits == 0) return false;
    }
    return i == s.size();
}

// --- Reading -----------------------------------------------------------------------

std::string quoted(std::string_view s)
{
    constexpr std::size_t shown = 20;
    std::string r = "\"";
    for (char c : s.substr(0, shown)) r += (static_cast<unsigned char>(c) < 32 ? '?' : c);
    if (s.size() > shown) r += "...";
    return r + "\"";
}

// The items of a text in file order, each with the number of its line;
// nothing is copied. A comma and a line end both end an item, so the items
// need not stand on the lines the writer puts them on; an empty line is one
// empty item.
struct itemstream {
    std::vector<std::string_view> items;
    std::vector<int> lines;
};

itemstream split(std::string_view text)
{
    itemstream t;
    // Room for every item at once: growing two lists of thousands step by
    // step costs more than the reading.
    const std::size_t separators = std::size_t(std::count(text.begin(), text.end(), ',') +
                                                std::count(text.begin(), text.end(), '\n'));
    const std::size_t expected = std::min(separators + 1, std::size_t(gamestate::itemcount) + 1);
    t.items.reserve(expected);
    t.lines.reserve(expected);
    std::size_t at = 0;
    int lineno = 0;
    while (at < text.size() && t.items.size() <= std::size_t(gamestate::itemcount)) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineno;
        std::size_t from = 0;
        while (true) {
            const std::size_t comma = line.find(',', from);
            t.items.push_back(line.substr(from, comma == std::string_view::npos ? comma : comma - from));
            t.lines.push_back(lineno);
            // One item too many is enough to refuse the file.
            if (comma == std::string_view::npos || t.items.size() > std::size_t(gamestate::itemcount)) break;
            from = comma + 1;
        }
        at = end + 1;
    }
    return t;
}

// Assigns the items of a counted item stream in layout order, stopping at
// the first item that does not fit.
struct reader {
    const itemstream &text;
    std::string error;
    std::size_t at = 0; // the next item

    void line(int) {}
    // The next item as a number; false with `error` set when it is not one.
    bool next(num &value)
    {
        const std::size_t i = at++;
        if (!error.empty()) return false;
        const std::string_view s = text.items[i];
        if (s.empty()) {
            value = num();
            return true;
        }
        double v = 0;
        std::string_view digits = s;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto r = numberform(s) ? std::from_chars(digits.data(), digits.data() + digits.size(), v)
                                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
            fail(i, quoted(s) + " is not a number");
            return false;
        }
        if (!std::isfinite(v) || std::fabs(v) > largestvalue) {
            fail(i, quoted(s) + " is far beyond any value of a game");
            return false;
        }
        value = v;
        return true;
    }
    // Where the item stands: its line and its place on that line.
    void fail(std::size_t i, const std::string &what)
    {
        std::size_t first = i;
        while (first > 0 && text.lines[first - 1] == text.lines[i]) --first;
        error = "item " + std::to_string(i - first + 1) + " of line " + std::to_string(text.lines[i]) + ": " + what;
    }

    void operator()(num &m)
    {
        num v;
        if (next(v)) m = v;
    }
    void operator()(double &m)
    {
        // The grids hold plain numbers: an empty cell item reads as 0.
        num v;
        if (next(v)) m = v;
    }
    void operator()(int16 &m)
    {
        num v;
        if (!next(v)) return;
        const double r = halfeven(v);
        if (r < -32768 || r > 32767) {
            fail(at - 1, "a 2-byte whole number is out of range");
            return;
        }
        m = r;
    }
};

// --- Checks of a parsed game -----------------------------------------------------

bool iswhole(double v) { return v == std::floor(v); }
bool wholein(double v, double lo, double hi) { return iswhole(v) && v >= lo && v <= hi; }
bool isflag(double v) { return v == 0 || v == 1; }

bool knownmode(double m)
{
    return wholein(m, modes::firstmission, modes::campaignfinished) || m == modes::openplay ||
           wholein(m, modes::firstpuzzle, modes::lastpuzzle);
}

// The map sizes the launches give: the puzzles, the campaign's parts, the
// open-play boxes and the menu's default, and the demonstration's.
bool knownmapsize(double m)
{
    if (m == openplaydefaults::mapsize || m == demonstration::mapsize) return true;
    for (const puzzle &p : puzzles)
        if (m == p.mapsize) return true;
    for (const mission &c : missions)
        if (m == c.part->mapsize) return true;
    for (const menu::openplayoption &o : menu::openplayoptions)
        if (o.group == menu::optiongroup::mapsize && m == o.setting) return true;
    return false;
}

bool knownkind(double k)
{
    if (k == kinds::emptyland || k == kinds::doctor || k == kinds::road) return true;
    for (int first : {kinds::residence, kinds::market, kinds::school, kinds::tavern, kinds::church})
        if (wholein(k, first, first + 3)) return true;
    return wholein(k, kinds::farm, kinds::farm + 8);
}

std::string number(double v) { return gamestateitem(v); }

// The members the game uses as codes, counts or indices must hold what a game
// can hold; the rest only has to be a number.
std::string checkgame(const citystate &s, const gamesetup &g)
{
    if (!knownmode(g.gamemode)) return "the game mode " + number(g.gamemode) + " is not a mode a saved game can have";
    if (!knownmapsize(g.mapsize)) return "the map size " + number(g.mapsize) + " is not a map size of the game";
    if (!iswhole(g.year)) return "the year " + number(g.year) + " is not a whole number";
    if (!isflag(g.soundon)) return "the sound switch holds " + number(g.soundon);

    struct range {
        const char *what;
        double v, lo, hi;
    };
    const range ranges[] = {
        {"month", s.month, 1, 12},
        {"status column", s.historycol, 1, lasthistorycol},
        {"month length", s.monthlength, 1, 100},
        {"month tick", s.monthtick, 0, 1e9},
        {"tax rate", s.taxrate, 0, 30},
        {"famine state", s.faminestate, 0, 2},
        {"walker slot", s.walkerslot, 0, 10},
        // The news tick ends the line at 15 and starts the count again.
        {"news count", s.newsticks, 0, 14},
        {"hovered control", s.hoverid, 0, 21},
        // The hit test may leave the target one cell beyond the board.
        {"target cell x", s.cellx, -1, 31},
        {"target cell y", s.celly, -1, 31},
        {"walker switch", s.spriteson, 0, 1},
        {"farm animation switch", s.farmanimation, 0, 1},
    };
    for (const auto &r : ranges)
        if (!wholein(r.v, r.lo, r.hi)) return std::string("the ") + r.what + " " + number(r.v) + " is out of range";
    if (std::fmod(double(s.taxrate), 5) != 0) return "the tax rate " + number(s.taxrate) + " is out of range";
    // People and housing never fall below nobody; gold and food may.
    const range counts[] = {
        {"population", s.population, 0, largestvalue},
        {"housing capacity", s.maxpopulation, 0, largestvalue},
        {"housing of the inspected building", s.housingsum, 0, largestvalue},
    };
    for (const auto &r : counts)
        if (r.v < r.lo) return std::string("the ") + r.what + " " + number(r.v) + " is negative";
    if (s.speed != speeds::fast && s.speed != speeds::normal && s.speed != speeds::slow)
        return "the game speed " + number(s.speed) + " is not a speed of the game";

    for (int k = 1; k <= 10; ++k)
        if (!isflag(s.unlocked(k))) return "unlock flag " + std::to_string(k) + " holds " + number(s.unlocked(k));

    for (int x = 0; x <= celllast; ++x)
        for (int y = 0; y <= celllast; ++y) {
            const std::string cell = " of cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            const double k = s.kind(x, y);
            if (!knownkind(k)) return "the building code " + number(k) + cell + " is unknown";
            if (k == kinds::road && (x > boardlast || y > boardlast)) return "a road lies beyond the board" + cell;
            for (const auto *grid : {&s.marketarea, &s.schoolarea, &s.tavernarea, &s.churcharea, &s.doctorarea,
                                     &s.talltile, &s.redraw})
                if (!isflag((*grid)(x, y))) return "a flag" + cell + " holds " + number((*grid)(x, y));
            if (!wholein(s.servicecount(x, y), 0, 5))
                return "the service count" + cell + " is " + number(s.servicecount(x, y));
            if (!wholein(s.bldid(x, y), 0, largestvalue)) return "the building id" + cell + " is " + number(s.bldid(x, y));
            if (s.housescore(x, y) < 0) return "the residence score" + cell + " is negative";
        }
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x <= boardlast; ++x)
            for (int y = 0; y <= boardlast; ++y)
                if (!isflag(s.roadreach(k, x, y)) || !isflag(s.access(k, x, y)))
                    return "a road or access flag of cell (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is neither 0 nor 1";
    return {};
}

std::string filename(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// --- Items -------------------------------------------------------------------------

std::string gamestateitem(double v)
{
    if (v == 0 || !std::isfinite(v)) return "0"; // also a negative zero
    if (v == std::trunc(v) && std::fabs(v) < largestvalue) return tochars(v, std::chars_format::fixed, 0);
    std::string s = tochars(v, std::chars_format::general, 15);
    for (char &c : s)
        if (c == 'e') c = 'E';
    // No zero before the point: .5 and -.25.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string gamestateitem(const num &v) { return v.hasvalue() ? gamestateitem(double(v)) : std::string(); }

bool gamestatetext(const citystate &cs, const gamesetup &gs, std::string &text)
{
    std::string out;
    out.reserve(160 * 1024);
    writer w{out, true, true};
    walklayout(cs, gs, w);
    out += "\r\n";
    if (!w.finite) return false;
    text = std::move(out);
    return true;
}

fileoutcome parsegamestate(std::string_view text, citystate &cs, gamesetup &gs, int requiredmode)
{
    const auto refuse = [](const std::string &why) { return fileoutcome::failed("it is damaged: " + why + "."); };
    if (text.empty()) return fileoutcome::failed("the file is empty.");
    const itemstream t = split(text);
    if (t.items.size() != std::size_t(gamestate::itemcount)) {
        if (t.items.size() > std::size_t(gamestate::itemcount))
            return refuse("it has more than the " + std::to_string(gamestate::itemcount) + " items of a saved game");
        return refuse("it has " + std::to_string(t.items.size()) + " item" + (t.items.size() == 1 ? "" : "s") +
                      " where a saved game has " + std::to_string(gamestate::itemcount));
    }
    // Everything goes into copies first; the game changes only once all of it fits.
    auto city = std::make_unique<citystate>(cs);
    auto setup = std::make_unique<gamesetup>(gs);
    reader r{t, {}};
    walklayout(*city, *setup, r);
    if (!r.error.empty()) return refuse(r.error);
    if (std::string why = checkgame(*city, *setup); !why.empty()) return refuse(why);
    if (requiredmode != 0 && setup->gamemode != requiredmode)
        return fileoutcome::failed("it holds a game of mode " + number(setup->gamemode) + ", not of mission " +
                                   std::to_string(requiredmode) + ".");
    cs = *city;
    gs = *setup;
    return fileoutcome::done();
}

// --- Files -------------------------------------------------------------------------

fileoutcome writegamestate(const std::string &path, const citystate &cs, const gamesetup &gs, const fileops &ops)
{
    const std::string name = filename(path);
    const auto failed = [&](const std::string &why) {
        return fileoutcome::failed("The game could not be saved as \"" + name + "\": " + why + ".");
    };
    std::string text;
    if (!gamestatetext(cs, gs, text)) return failed("the game holds a value that is not a number");

    // An interrupted or failed save leaves the older game as it was.
    if (const safewriteoutcome w = writefilesafely(path, text, ops); !w.ok()) return failed(w.reason());
    return fileoutcome::done();
}

fileoutcome readgamestate(const std::string &path, citystate &cs, gamesetup &gs, int requiredmode)
{
    const std::string name = filename(path);
    const auto failed = [&](const std::string &why) {
        return fileoutcome::failed("The game \"" + name + "\" cannot be loaded: " + why);
    };
    const plainfile file = readplainfile(path, gamestate::largestfile);
    switch (file.state) {
    case plainfilestate::ok: break;
    case plainfilestate::notafile: return failed("it is not a file.");
    case plainfilestate::toolarge: return failed("it is far too large to be a saved game.");
    default: return failed(file.reason() + ".");
    }
    fileoutcome r = parsegamestate(file.content, cs, gs, requiredmode);
    if (!r.ok) return failed(r.message);
    return r;
}

fileoutcome checksavename(std::string_view name)
{
    // Such a file would show as a nameless entry in both lists.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return fileoutcome::failed("A game name cannot be made of blanks only.");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return fileoutcome::failed("A game name cannot contain \"/\" or \"\\\".");
    if (name.find("..") != std::string_view::npos) return fileoutcome::failed("A game name cannot contain \"..\".");
    if (!name.empty() && name.front() == '.') return fileoutcome::failed("A game name cannot begin with a point.");
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return fileoutcome::failed("A game name cannot contain control characters.");
    // The file system takes names of up to 255 bytes, the extension included.
    if (name.size() + std::strlen(gamestate::extension) > 255) return fileoutcome::failed("This game name is too long.");
    return fileoutcome::done();
}

} // namespace qv
