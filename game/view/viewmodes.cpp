/*
 * Rebuilds each cell's picture, tall flag and redraw mark for the current view mode, and drives
 * the screen through a view change. chooseview stores the mode and calls showview. For the normal
 * view, showview first sets the residence levels. It then calls rebuildpictures, which picks the
 * normal scan or the access scan, sets the caption, runs the flat and tall passes, and clears
 * every redraw mark. The access scan calls marktall first, so the chosen building keeps its tall
 * flags while every other non-residential cell turns into a flat overlay.
 */
#include "view/viewmodes.h"

#include <array>

namespace qv {

namespace {

// The service buildings of four cells, by their service index.
constexpr std::array<const buildinginfo *, 4> blocks = {
    &servicebuilding(services::market), &servicebuilding(services::school),
    &servicebuilding(services::tavern), &servicebuilding(services::church)};
const buildinginfo &doctor = servicebuilding(services::doctor);

// The service building of four cells a kind code belongs to, or nullptr.
const buildinginfo *blockof(int code)
{
    // A code matches when it lies between the building's first kind and its lastkind, inclusive.
    // Doctors, farms, residences and roads match none and give nullptr.
    for (const buildinginfo *b : blocks)
        if (code >= b->kind && code <= lastkind(*b)) return b;
    return nullptr;
}

// The six cells lower on the screen than (x, y), whose tall pieces reach up
// over it.
constexpr std::array<int, 6> frontdx = {0, 1, 1, 1, 2, 2};
// The two arrays are read as pairs with the same index: (0,1), (1,0), (1,1), (1,2), (2,1), (2,2).
constexpr std::array<int, 6> frontdy = {1, 0, 1, 2, 1, 2};

// Farm stage of the normal view: bare until a third of the month, green crop,
// then ripe from two thirds; the last test that holds wins.
int farmpicture(const citystate &s)
{
    using namespace pics;
    if (s.farmanimation != 1) return field;
    const int tick = whole(s.monthtick);
    // For example, with a monthlength of 30 the third is 10. Ticks up to 10 give field, ticks 11
    // to 19 give fieldgrowing, and tick 20 passes both later tests and ends as fieldripe.
    const int third = whole(s.monthlength) / 3;
    int pic = field;
    if (tick <= third) pic = field;
    if (tick > third) pic = fieldgrowing;
    if (tick >= 2 * third) pic = fieldripe;
    return pic;
}

void rebuildnormal(citystate &s)
{
    // Cells that match no branch, such as roads, residences and empty land, keep their picture,
    // tall flag and mark.
    for (int y = 0; y <= 31; ++y)
        for (int x = 0; x <= 31; ++x) {
            const int code = whole(s.kind(x, y));
            if (const buildinginfo *b = blockof(code)) {
                // The piece number is the code's offset from the building's first kind, and it
                // indexes both pieces and tall.
                const int piece = code - b->kind;
                s.tilepic(x, y) = b->pieces[piece];
                s.talltile(x, y) = b->tall[piece];
                // Only the front piece is marked for redraw; the other three pieces get their
                // picture and tall flag only.
                if (piece == kinds::frontcell - 1) s.redraw(x, y) = 1;
            } else if (code == kinds::doctor) {
                s.tilepic(x, y) = doctor.pieces[0];
                s.talltile(x, y) = doctor.tall[0];
            } else if (kinds::isfarm(code)) {
                s.tilepic(x, y) = farmpicture(s);
                // Farm cells are always marked, because their picture follows the month tick.
                s.redraw(x, y) = 1;
                s.talltile(x, y) = 0;
            }
        }
}

void rebuildaccess(citystate &s, int k)
{
    // The tall flags are set before the scan, so the road test below sees the flags of the whole
    // board, including cells not yet visited.
    marktall(s);
    // k is 1..5. Values 1..4 map to blocks[0..3]. The doctor gets nullptr, which switches the
    // ownership test to a plain code comparison.
    const buildinginfo *own = k == services::doctor ? nullptr : blocks[k - 1];
    for (int y = 0; y <= 31; ++y)
        for (int x = 0; x <= 31; ++x) {
            const int code = whole(s.kind(x, y));
            if (code == kinds::emptyland || code == kinds::road) {
                // Terrain and roads keep their picture, but a tall piece drawn
                // over them by the previous view may be turning flat now.
                for (int i = 0; i < 6; ++i)
                    if (s.talltile(x + frontdx[i], y + frontdy[i]) == 1) {
                        s.redraw(x, y) = 1;
                        break;
                    }
                continue;
            }
            const bool ownpiece = own ? blockof(code) == own : code == kinds::doctor;
            if (!ownpiece) {
                if (isresidence(code))
                    s.tilepic(x, y) = s.access(k, x, y) == 1 ? pics::overlayblue : pics::overlayred;
                else
                    s.tilepic(x, y) = pics::overlaygrey;
                s.redraw(x, y) = 1;
                // Overlay cells are flat, so this clears the flag that marktall gave to the other
                // service buildings and doctors.
                s.talltile(x, y) = 0;
            } else if (!own) {
                s.tilepic(x, y) = doctor.pieces[0];
                s.redraw(x, y) = 1;
                s.talltile(x, y) = doctor.tall[0];
            } else if (code == own->kind) {
                // The anchor writes the whole building; its tall flags stand
                // as marktall left them.
                for (int i = 0; i < 4; ++i) {
                    const auto [dx, dy] = blockcells[i];
                    s.tilepic(x + dx, y + dy) = own->pieces[i];
                    s.redraw(x + dx, y + dy) = 1;
                }
            }
        }
}

} // namespace

std::string viewcaption(int viewmode)
{
    static const char *const captions[views::count] = {
        "Normal view", "Market access", "School access", "Tavern access", "Church access", "Doctor access"};
    // An index outside 0..5 gives an empty caption rather than reading past the table.
    return viewmode >= 0 && viewmode < views::count ? captions[viewmode] : "";
}

std::string seercaption(int index)
{
    static const char *const captions[views::count] = {"N", "M", "S", "T", "C", "D"};
    return index >= 0 && index < views::count ? captions[index] : "";
}

void marktall(citystate &s)
{
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            const int code = whole(s.kind(x, y));
            const buildinginfo *b = blockof(code);
            // The piece number is 1-based here, so the front cell is the one left flat.
            if (code == kinds::doctor || (b && code - b->kind + 1 != kinds::frontcell))
                s.talltile(x, y) = 1;
        }
}

void rebuildpictures(citystate &s)
{
    const int mode = whole(s.viewmode);
    // Any value outside 1..5 is drawn as the normal view.
    if (mode >= views::market && mode <= views::doctor)
        rebuildaccess(s, mode);
    else
        rebuildnormal(s);
}

void showview(citystate &s, viewscreen &screen)
{
    const int mode = whole(s.viewmode);
    const bool access = mode >= views::market && mode <= views::doctor;
    if (!access) screen.houselevels();
    rebuildpictures(s);
    // A mode outside the access range is captioned as the normal view, which matches the scan
    // rebuildpictures chose for it.
    screen.setcurrentview(viewcaption(access ? mode : views::normal));
    screen.DrawTiles32(flatset.width, flatset.height, flatset.offsety, flatset.size);
    screen.DrawTiles2(tallset.width, tallset.height, tallset.offsety, tallset.size);
    // Every mark is cleared after both passes, so the next rebuild starts from a clean grid.
    s.redraw.fill(0, 31, 0, 31, 0);
}

void chooseview(citystate &s, const gamesetup &g, viewscreen &screen, int index)
{
    // An index out of range is ignored without a click sound, and the mode stays unchanged.
    if (index < views::normal || index > views::doctor) return;
    soundeffect(g, screen, effects::click);
    s.viewmode = index;
    showview(s, screen);
    // The legend is placed and shown only while the status report is hidden.
    if (index != views::normal && !screen.statusvisible()) {
        screen.placelegend(views::legendleft, views::legendtop);
        screen.setlegendvisible(true);
    }
    if (index != views::normal && screen.bannervisible()) screen.setbannervisible(false);
    // The goal banner comes back in the normal view only in puzzle modes.
    if (index == views::normal && !screen.bannervisible() && g.gamemode >= modes::firstpuzzle)
        screen.setbannervisible(true);
    if (index == views::normal) screen.setlegendvisible(false);
}

} // namespace qv
