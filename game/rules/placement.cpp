#include "rules/placement.h"

#include "model/boardrefresh.h"
#include "model/decimal.h"
#include "rules/buildings.h"
#include "rules/geometry.h"
#include "rules/roads.h"

#include <string>

namespace qv {

namespace {

int footprintof(int tool)
{
    const buildinginfo *b = buildingfor(tool);
    return b ? b->footprint : 1;
}

// Every cell of the size by size square from (x, y) is empty land.
bool emptysquare(const citystate &cs, int x, int y, int size)
{
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            if (cs.kind(x + i, y + j) != kinds::emptyland) return false;
    return true;
}

// The cells of a new building share the next building id, and the town pays
// for it.
void paybuilding(citystate &cs, int x, int y, int size, double price)
{
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) cs.bldid(x + i, y + j) = cs.nextid;
    cs.nextid += 1;
    cs.gold -= price;
    cs.constcost += price;
}

template <typename Edges>
bool besideroad(const citystate &cs, int x, int y, const Edges &edges)
{
    for (const auto &[dx, dy] : edges)
        if (isroad(cs, x + dx, y + dy)) return true;
    return false;
}

// The info panel's upkeep and effect area of a building, after the captions
// `caption` starts its lines with: "Maintenance:50", "Effect area:5x5", or
// "Effect area:-" for a building without an area.
void namelines(tileinfotext &t, const tileinfotext &caption, const buildinginfo &b)
{
    t.mailbl = caption.mailbl + std::to_string(b.upkeep);
    const std::string r = std::to_string(b.radius);
    t.buildsize = caption.buildsize + (b.radius == 0 ? "-" : r + "x" + r);
}

} // namespace

// --- Pointer ---------------------------------------------------------------

void placement::followpointer(double X, double Y)
{
    if (cs_.tool == tools::info) return;
    hittest(cs_, X, Y);
    cs_.outlineoff = 0;

    const int f = whole(cs_.footprint);
    const playsquare sq = playablesquare(setup_);
    const double hi = sq.anchorhi(f);
    if (cs_.cellx < sq.lo || cs_.celly < sq.lo || cs_.cellx > hi || cs_.celly > hi) {
        cs_.outlineoff = 1;
        return;
    }
    if (cs_.tool == tools::demolish) return;
    if (f < 1 || f > 3) return;

    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    const bool occupied = !emptysquare(cs_, x, y, f);

    // Ask for a new colour only when the outline has to change.
    const int colour = port_.outlinecolour();
    if (occupied && colour != outlinecolours::red) cs_.outlinered = 1;
    if (!occupied && colour != outlinecolours::green) cs_.outlinegreen = 1;
}

void placement::press(double X, double Y)
{
    hittest(cs_, X, Y);
    clampcell(cs_, setup_);
    if (cs_.tool == tools::info)
        showtileinfo();
    else
        placetool();
}

// --- Entries -----------------------------------------------------------------

void placement::placetool()
{
    if (cs_.viewmode != 0) {
        refuse(news::notnormalview);
        return;
    }
    const int tool = whole(cs_.tool);
    // The treasury is held against one gold, not against the price.
    if (cs_.gold < 1 && tool != tools::demolish) {
        refuse(news::nomoney);
        return;
    }
    if (place(tool, entry::player)) commontail(tool, entry::player);
}

void placement::demobuild()
{
    const int tool = whole(cs_.demotool);
    if (place(tool, entry::demonstration)) commontail(tool, entry::demonstration);
}

bool placement::place(int tool, entry)
{
    // A target whose footprint leaves the board (only a bad script or a damaged
    // game could give one) is ignored rather than written past the grids.
    const double cx = cs_.cellx, cy = cs_.celly;
    const int x = whole(cx), y = whole(cy), f = footprintof(tool);
    if (cx != x || cy != y || !boardcells::contains(x, y) || !boardcells::contains(x + f - 1, y + f - 1)) return false;

    switch (tool) {
    case tools::residence:
    case tools::market:
    case tools::school:
    case tools::tavern:
    case tools::church: return placeblock(tool);
    case tools::doctor: return placedoctor();
    case tools::road: return placeroad();
    case tools::farm: return placefarm();
    case tools::demolish: return demolish();
    default: return false;
    }
}

void placement::refuse(std::string_view text) { screen_.shownews(std::string(text)); }

void placement::playeffect(std::string_view file) { soundeffect(setup_, screen_, file); }

// --- Buildings -----------------------------------------------------------------

bool placement::placeblock(int tool)
{
    const buildinginfo &b = buildingof(tool);
    const int x = whole(cs_.cellx), y = whole(cs_.celly);

    // Occupancy comes before the road, so a block on a road is "not empty".
    if (!emptysquare(cs_, x, y, 2)) {
        refuse(news::notempty);
        return false;
    }
    if (!besideroad(cs_, x, y, blockedges)) {
        refuse(news::noroad);
        return false;
    }

    playeffect(effects::build);
    for (int i = 0; i < 4; ++i) {
        const auto [dx, dy] = blockcells[i];
        cs_.tilepic(x + dx, y + dy) = b.pieces[i];
        cs_.talltile(x + dx, y + dy) = b.tall[i];
    }
    paybuilding(cs_, x, y, 2, b.price);
    for (int i = 0; i < 4; ++i) {
        const auto [dx, dy] = blockcells[i];
        cs_.kind(x + dx, y + dy) = b.kind + i;
    }
    return true;
}

bool placement::placedoctor()
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    if (!emptysquare(cs_, x, y, 1)) {
        refuse(news::notempty);
        return false;
    }
    if (!besideroad(cs_, x, y, celledges)) {
        refuse(news::noroad);
        return false;
    }
    playeffect(effects::build);
    const buildinginfo &doctor = buildingof(tools::doctor);
    cs_.tilepic(x, y) = doctor.pieces[0];
    cs_.talltile(x, y) = doctor.tall[0];
    paybuilding(cs_, x, y, 1, doctor.price);
    cs_.kind(x, y) = kinds::doctor;
    return true;
}

bool placement::placefarm()
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    if (!emptysquare(cs_, x, y, 3)) {
        refuse(news::notempty);
        return false;
    }
    // A farm needs no road.
    playeffect(effects::build);
    const buildinginfo &farm = buildingof(tools::farm);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            cs_.tilepic(x + i, y + j) = farm.pieces[0];
            cs_.talltile(x + i, y + j) = 0;
            cs_.kind(x + i, y + j) = kinds::farm + 3 * i + j;
        }
    paybuilding(cs_, x, y, 3, farm.price);
    cs_.farmcount += 1;
    return true;
}

bool placement::placeroad()
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    if (!emptysquare(cs_, x, y, 1)) {
        refuse(news::notempty);
        return false;
    }
    playeffect(effects::build);
    cs_.tilepic(x, y) = pics::roadns;
    cs_.kind(x, y) = kinds::road;
    cs_.talltile(x, y) = 0;
    cs_.redraw(x, y) = 1;
    paybuilding(cs_, x, y, 1, buildingof(tools::road).price);
    autoroad(cs_);
    return true;
}

// --- Demolition ------------------------------------------------------------------

void placement::clearbuilding(int x, int y)
{
    // Every building fits in 3 by 3 cells, so the 7 by 7 square around any of
    // its cells holds all of them. The whole square is repainted so that no
    // part of a removed tall piece stays on the cells behind it. Cleared cells
    // keep their building id.
    const double id = cs_.bldid(x, y);
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const int u = x + i, v = y + j;
            if (boardcells::contains(u, v) && cs_.bldid(u, v) == id) {
                cs_.tilepic(u, v) = pics::grass;
                cs_.kind(u, v) = kinds::emptyland;
                cs_.talltile(u, v) = 0;
            }
            cs_.redraw(u, v) = 1;
        }
}

bool placement::demolish()
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    const double code = cs_.kind(x, y);
    if (code == kinds::emptyland) {
        refuse(news::alreadyclear);
        return false;
    }
    if (code == kinds::road) cs_.roadremoved = 1;
    if (kinds::isfarm(code)) cs_.farmcount -= 1;
    playeffect(effects::demolish);

    port_.removewalkers();
    clearwalkers(cs_);

    // The chain only ever raises reach and access; withdrawing what the removed
    // building or road gave is done here.
    if (code == kinds::road)
        for (int k = 1; k <= 5; ++k) clearservice(cs_, k);
    else if (const int k = serviceofkind(code))
        clearservice(cs_, k);

    clearbuilding(x, y);

    // A T-junction beside the removed cell whose other two arms run straight
    // through it becomes the straight piece; every other neighbour keeps its piece.
    if (isroad(cs_, x - 1, y) && isroad(cs_, x - 1, y - 1) && isroad(cs_, x - 1, y + 1) &&
        !isroad(cs_, x - 2, y))
        cs_.tilepic(x - 1, y) = pics::roadns;
    if (isroad(cs_, x, y - 1) && isroad(cs_, x - 1, y - 1) && isroad(cs_, x + 1, y - 1) &&
        !isroad(cs_, x, y - 2))
        cs_.tilepic(x, y - 1) = pics::roadwe;
    if (isroad(cs_, x + 1, y) && isroad(cs_, x + 1, y - 1) && isroad(cs_, x + 1, y + 1) &&
        !isroad(cs_, x + 2, y))
        cs_.tilepic(x + 1, y) = pics::roadns;
    if (isroad(cs_, x, y + 1) && isroad(cs_, x - 1, y + 1) && isroad(cs_, x + 1, y + 1) &&
        !isroad(cs_, x, y + 2))
        cs_.tilepic(x, y + 1) = pics::roadwe;

    if (cs_.roadremoved == 1) {
        checkroadaccess();
        cs_.roadremoved = 0;
    }
    return true;
}

// --- The common tail ------------------------------------------------------------------

void placement::commontail(int tool, entry from)
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);

    // Only a residence placed by the player takes the quick evaluation of its
    // own block; everything else, the demonstration's residences too, the full pass.
    const bool quick = from == entry::player && tool == tools::residence;
    rundevelopment({.serviceareas = true,
                    .serviceaccess = quick ? accessform::newresidence : accessform::fullpass,
                    .housescores = true,
                    .houselevels = true},
                   steps_);

    if (tool != tools::road)
        for (const auto &[dx, dy] : blockcells) cs_.redraw(x + dx, y + dy) = 1;
    if (tool == tools::farm)
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j) cs_.redraw(x + i, y + j) = 1;

    repaintboard(cs_, screen_, {.tall = tallpass::DrawTiles3, .clearafter = markrange::board});
}

// --- Road access ------------------------------------------------------------------

bool placement::cutoff(int x, int y) const
{
    const double code = cs_.kind(x, y);
    if (code == kinds::residence || code == kinds::market || code == kinds::school ||
        code == kinds::tavern || code == kinds::church)
        return !besideroad(cs_, x, y, blockedges);
    if (code == kinds::doctor) return !besideroad(cs_, x, y, celledges);
    return false;
}

void placement::checkroadaccess()
{
    bool lost = false;
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y)
            if (cutoff(x, y)) lost = true;
    if (!lost) return;
    // Starting the running timer again keeps its first deadline.
    screen_.shownews(std::string(news::lostroad));
    port_.startremoval();
}

void placement::removecutoff()
{
    // The board is judged as it stands now: a road rebuilt in time saves a building.
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y)
            if (cutoff(x, y)) clearbuilding(x, y);
    // In an access view the marks wait for the next repaint.
    refreshboard(cs_, steps_, screen_,
                 {.development = {.serviceareas = true, .housescores = true},
                  .repaint = {.normalviewonly = true, .tall = tallpass::DrawTiles2}});
    port_.stopremoval();
}

// --- Info mode ------------------------------------------------------------------

void placement::showtileinfo()
{
    const int x = whole(cs_.cellx), y = whole(cs_.celly);
    if (!boardcells::contains(x, y)) return;
    const double code = cs_.kind(x, y);
    const int picture = cs_.tilepic(x, y).get();
    const bool residence = isresidence(code);
    tileinfotext &t = labels_;
    // Each line is its caption followed by the value.
    const tileinfotext caption;
    // The access lines, by service index.
    using line = std::string tileinfotext::*;
    static constexpr line accesslines[] = {nullptr, &tileinfotext::marlbl, &tileinfotext::schlbl,
                                           &tileinfotext::tavlbl, &tileinfotext::chulbl, &tileinfotext::doclbl};

    t.poplbl = caption.poplbl + "-";
    if (residence) {
        // The level is known only from the picture; in an access view the cell
        // shows an overlay instead and the name lines keep what they held.
        const char *name = picture == pics::tent        ? "TENT"
                           : pics::ishouse(picture)     ? "HOUSE"
                           : pics::isapartment(picture) ? "APARTMENT"
                                                            : nullptr;
        if (name) {
            t.namlbl = name;
            namelines(t, caption, buildingof(tools::residence));
        }
    }

    // The name lines of every other building, and of the land itself.
    if (const buildinginfo *b = buildingatkind(code); b && !b->infoname.empty()) {
        t.namlbl = std::string(b->infoname);
        namelines(t, caption, *b);
    } else if (code == kinds::emptyland) {
        t.namlbl = "EMPTY LAND";
        t.mailbl = caption.mailbl + "-";
        t.buildsize = caption.buildsize + "-";
    }

    if (!residence) {
        for (int k = services::market; k <= services::doctor; ++k) t.*accesslines[k] = caption.*accesslines[k] + "-";
        t.totlbl = caption.totlbl + "-";
        return;
    }

    t.poplbl = caption.poplbl + decimaltext(cs_.housescore(x, y), numberstyle::wholepart);
    // A house or an apartment shows the housing of all its cells; a tent the
    // clicked cell's own.
    if (pics::isapartment(picture) || pics::ishouse(picture)) {
        const double id = cs_.bldid(x, y);
        cs_.housingsum = 0;
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                if (cs_.bldid(x + i, y + j) == id) cs_.housingsum += cs_.housescore(x + i, y + j);
        t.poplbl = caption.poplbl + decimaltext(cs_.housingsum, numberstyle::wholepart);
    }

    for (int k = services::market; k <= services::doctor; ++k)
        t.*accesslines[k] = caption.*accesslines[k] + (cs_.access(k, x, y) == 1 ? "Yes" : "No");

    // The grade counts the effect areas over the cell, not the road access.
    static constexpr const char *grades[] = {"Very bad", "Bad", "Neutral", "Good", "Very good", "Perfect"};
    const double n = cs_.marketarea(x, y) + cs_.schoolarea(x, y) + cs_.tavernarea(x, y) +
                     cs_.churcharea(x, y) + cs_.doctorarea(x, y);
    if (n >= 0 && n <= 5 && n == whole(n)) t.totlbl = caption.totlbl + grades[whole(n)];
}

} // namespace qv
