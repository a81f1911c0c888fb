#include "model/services.h"

#include <array>
#include <cstdint>

namespace qv {

namespace {

// The effect areas are kept on cells -5..35: every building stands in the
// playable square (cells 1..29 at most), and the widest area reaches six cells
// beyond it.
constexpr int arealo = -5, areahi = 35, areaside = areahi - arealo + 1;

// The full pass works on a copy of the board with one cell of margin, its
// five service flags packed into the bits of a byte (bit k-1 for service k).
constexpr int passlo = -1, passhi = boardcells::last + 1, passside = passhi - passlo + 1;
inline int at(int x, int y) { return (y - passlo) * passside + (x - passlo); }

constexpr std::uint8_t bit(int k) { return std::uint8_t(1u << (k - 1)); }

// The services whose building faces a road from the cell beside it. From the
// road, the neighbour on the given side touches the road with those of its
// cells whose units digit is listed: the block's cells that look toward it.
// A building of one cell (the doctor) touches a road on every side.
std::uint8_t facing(double code, int digita, int digitb)
{
    const buildinginfo *b = buildingatkind(code);
    if (!b || b->service == 0) return 0;
    if (b->footprint == 1) return bit(b->service);
    const int digit = static_cast<int>(code) - b->kind + kinds::backcell;
    return (digit == digita || digit == digitb) ? bit(b->service) : 0;
}

enum cellclass : std::uint8_t { other, roadcell, residencecell };

void fullpass(citystate &s)
{
    std::array<std::uint8_t, passside * passside> cls{}, reach{}, acc{}, area{};
    std::array<double, passside * passside> id{};

    // Grid by grid, along the way they are stored.
    for (int x = passlo; x <= passhi; ++x)
        for (int y = passlo; y <= passhi; ++y) {
            int i = at(x, y);
            double code = s.kind(x, y);
            cls[i] = code == kinds::road ? roadcell : isresidence(code) ? residencecell : other;
            id[i] = s.bldid(x, y);
        }
    for (const auto &svc : serviceinfos) {
        const auto &reachplane = s.roadreach.plane(svc.index);
        const auto &accessplane = s.access.plane(svc.index);
        const auto &areagrid = s.*svc.area;
        const std::uint8_t b = bit(svc.index);
        for (int x = passlo; x <= passhi; ++x)
            for (int y = passlo; y <= passhi; ++y) {
                int i = at(x, y);
                if (reachplane(x, y) == 1) reach[i] |= b;
                if (accessplane(x, y) == 1) acc[i] |= b;
                if (areagrid(x, y) == 1) area[i] |= b;
            }
    }
    const auto loaded = reach;
    const auto loadedacc = acc;

    // Seeding: a road cell beside a side of a service building.
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            if (cls[at(x, y)] != roadcell) continue;
            reach[at(x, y)] |= facing(s.kind(x - 1, y), 2, 4) | facing(s.kind(x, y - 1), 3, 4) |
                               facing(s.kind(x + 1, y), 1, 3) | facing(s.kind(x, y + 1), 1, 2);
        }

    // Twelve sweeps in place, always twelve. A cell sees its W and N
    // neighbours as this sweep left them and its E and S neighbours as the
    // previous sweep did, so reach travels any distance toward higher x and y
    // in one sweep but only one cell per sweep toward lower x and y.
    constexpr int W = -1, E = 1, N = -passside, S = passside;
    for (int sweep = 0; sweep < 12; ++sweep)
        for (int y = 0; y <= boardcells::last; ++y)
            for (int x = 0; x <= boardcells::last; ++x) {
                int i = at(x, y);
                std::uint8_t beside = reach[i + W] | reach[i + E] | reach[i + N] | reach[i + S];
                if (cls[i] == roadcell) {
                    reach[i] |= beside;
                } else if (cls[i] == residencecell) {
                    // The cell needs both on itself: its own area flag and a
                    // reached road on one of its own sides.
                    acc[i] |= beside & area[i];
                    if (acc[i] == 0) continue;
                    // One qualifying cell gives the whole residence access.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int n = i + dy * passside + dx;
                            if ((dx || dy) && cls[n] == residencecell && id[n] == id[i]) acc[n] |= acc[i];
                        }
                }
            }

    // Only flags that the pass raised are written back.
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y) {
            int i = at(x, y);
            std::uint8_t newreach = reach[i] & ~loaded[i], newacc = acc[i] & ~loadedacc[i];
            if (!(newreach | newacc)) continue;
            for (int k = 1; k <= 5; ++k) {
                if (newreach & bit(k)) s.roadreach(k, x, y) = 1;
                if (newacc & bit(k)) s.access(k, x, y) = 1;
            }
        }
}

// The residence just placed: the block as a whole needs one cell in the area
// and a road reached by the last full pass beside any of its cells.
void newresidence(citystate &s)
{
    const int x = whole(s.cellx), y = whole(s.celly);
    if (!boardcells::contains(x, y) || !boardcells::contains(x + 1, y + 1)) return; // not a block of the board
    const int edge[8][2] = {{x - 1, y}, {x - 1, y + 1}, {x, y + 2},     {x + 1, y + 2},
                            {x + 2, y + 1}, {x + 2, y}, {x, y - 1}, {x + 1, y - 1}};
    const int block[4][2] = {{x, y}, {x, y + 1}, {x + 1, y}, {x + 1, y + 1}};
    for (const auto &svc : serviceinfos) {
        bool road = false, inarea = false;
        for (const auto &c : edge) road = road || s.roadreach(svc.index, c[0], c[1]) == 1;
        for (const auto &c : block) inarea = inarea || (s.*svc.area)(c[0], c[1]) == 1;
        if (road && inarea)
            for (const auto &c : block) s.access(svc.index, c[0], c[1]) = 1;
    }
}

} // namespace

void serviceareas(citystate &s)
{
    for (int x = arealo; x <= areahi; ++x)
        for (int y = arealo; y <= areahi; ++y) {
            s.housescore(x, y) = 0;
            s.servicecount(x, y) = 0;
        }
    s.maxpopulation = 0;

    // One bit per cell of a row, x = -5..35 as bits 0..40, for each service.
    std::array<std::array<std::uint64_t, areaside>, 6> rows{};
    for (int x = arealo; x <= areahi; ++x)
        for (int y = arealo; y <= areahi; ++y)
            if (int k = serviceofkind(s.kind(x, y))) rows[k][y - arealo] |= std::uint64_t(1) << (x - arealo);

    // The area is a square of radius r around every cell of every building:
    // a cell is in it when some building cell lies within r along x and within
    // r along y. Widening each row by r, then joining the rows r above and
    // below, gives the same squares as stamping each one.
    constexpr std::uint64_t inside = (std::uint64_t(1) << areaside) - 1;
    for (const auto &svc : serviceinfos) {
        const int r = svc.radius;
        std::array<std::uint64_t, areaside> wide{}, area{};
        for (int yi = 0; yi < areaside; ++yi) {
            std::uint64_t m = rows[svc.index][yi], w = m;
            for (int d = 1; d <= r; ++d) w |= (m << d) | (m >> d);
            wide[yi] = w & inside;
        }
        for (int yi = 0; yi < areaside; ++yi)
            for (int d = -r; d <= r; ++d)
                if (yi + d >= 0 && yi + d < areaside) area[yi] |= wide[yi + d];
        auto &grid = s.*svc.area;
        for (int x = arealo; x <= areahi; ++x)
            for (int y = arealo; y <= areahi; ++y) grid(x, y) = (area[y - arealo] >> (x - arealo)) & 1 ? 1 : 0;
    }
}

void clearservice(citystate &s, int k)
{
    s.roadreach.plane(k).fill(0, boardcells::last, 0, boardcells::last, 0);
    s.access.plane(k).fill(0, boardcells::last, 0, boardcells::last, 0);
}

void serviceaccess(citystate &s, accessform form)
{
    if (form == accessform::newresidence)
        newresidence(s);
    else
        fullpass(s);
}

} // namespace qv
