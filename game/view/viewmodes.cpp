#include "view/viewmodes.h"

#include <array>

namespace qv {

namespace {

// A service building's own pieces: kind codes back, right, left, front, the
// pictures they show and which of them stand tall.
struct ownpieces {
    int service;               // service index, also the view that keeps them
    int anchor;                // kind code of the back cell
    std::array<int, 4> pictures;
    std::array<int, 4> tall;
};

constexpr std::array<ownpieces, 4> buildings = {{
    {services::market, kinds::market, {8, 9, 10, 11}, {1, 1, 1, 0}},
    {services::school, kinds::school, {25, 31, 26, 30}, {1, 1, 1, 0}},
    {services::tavern, kinds::tavern, {44, 46, 45, 47}, {1, 1, 1, 0}},
    {services::church, kinds::church, {14, 32, 18, 15}, {1, 1, 1, 0}},
}};

constexpr int doctorpicture = 12;
constexpr int overlayblue = 16, overlayred = 17, overlaygrey = 58;
constexpr int field = 13, fieldgrowing = 54, fieldripe = 55;

// Offsets of the four pieces of a 2 by 2 block from its back cell.
constexpr std::array<int, 4> piecedx = {0, 1, 0, 1};
constexpr std::array<int, 4> piecedy = {0, 0, 1, 1};

// The service building a kind code belongs to, or nullptr.
const ownpieces *buildingof(int code)
{
    for (const auto &b : buildings)
        if (code >= b.anchor && code <= b.anchor + 3) return &b;
    return nullptr;
}

bool isresidence(int code) { return code >= kinds::residence && code <= kinds::residence + 3; }

// The six cells lower on the screen than (x, y), whose tall pieces reach up
// over it.
constexpr std::array<int, 6> frontdx = {0, 1, 1, 1, 2, 2};
constexpr std::array<int, 6> frontdy = {1, 0, 1, 2, 1, 2};

// The flat and tall drawing parameters of the board.
constexpr int flatset[4] = {64, 32, 8, 31};
constexpr int tallset[4] = {64, 64, 16, 31};

// Farm stage of the normal view: bare until a third of the month, green crop,
// then ripe from two thirds; the last test that holds wins.
int farmpicture(const citystate &s)
{
    if (s.farmanimation != 1) return field;
    const int tick = whole(s.monthtick);
    const int third = whole(s.monthlength) / 3;
    int pic = field;
    if (tick <= third) pic = field;
    if (tick > third) pic = fieldgrowing;
    if (tick >= 2 * third) pic = fieldripe;
    return pic;
}

void rebuildnormal(citystate &s)
{
    for (int y = 0; y <= 31; ++y)
        for (int x = 0; x <= 31; ++x) {
            const int code = whole(s.kind(x, y));
            if (const ownpieces *b = buildingof(code)) {
                const int piece = code - b->anchor;
                s.tilepic(x, y) = b->pictures[piece];
                s.talltile(x, y) = b->tall[piece];
                if (piece == kinds::frontcell - 1) s.redraw(x, y) = 1;
            } else if (code == kinds::doctor) {
                s.tilepic(x, y) = doctorpicture;
                s.talltile(x, y) = 1;
            } else if (kinds::isfarm(code)) {
                s.tilepic(x, y) = farmpicture(s);
                s.redraw(x, y) = 1;
                s.talltile(x, y) = 0;
            }
        }
}

void rebuildaccess(citystate &s, int k)
{
    marktall(s);
    const ownpieces *own = k == services::doctor ? nullptr : &buildings[k - 1];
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
            const bool ownpiece = own ? buildingof(code) == own : code == kinds::doctor;
            if (!ownpiece) {
                if (isresidence(code))
                    s.tilepic(x, y) = s.access(k, x, y) == 1 ? overlayblue : overlayred;
                else
                    s.tilepic(x, y) = overlaygrey;
                s.redraw(x, y) = 1;
                s.talltile(x, y) = 0;
            } else if (!own) {
                s.tilepic(x, y) = doctorpicture;
                s.redraw(x, y) = 1;
                s.talltile(x, y) = 1;
            } else if (code == own->anchor) {
                // The anchor writes the whole building; its tall flags stand
                // as marktall left them.
                for (int i = 0; i < 4; ++i) {
                    s.tilepic(x + piecedx[i], y + piecedy[i]) = own->pictures[i];
                    s.redraw(x + piecedx[i], y + piecedy[i]) = 1;
                }
            }
        }
}

} // namespace

std::string viewcaption(int viewmode)
{
    static const char *const captions[views::count] = {
        "Normal view", "Market access", "School access", "Tavern access", "Church access", "Doctor access"};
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
            const ownpieces *b = buildingof(code);
            if (code == kinds::doctor || (b && code - b->anchor + 1 != kinds::frontcell))
                s.talltile(x, y) = 1;
        }
}

void rebuildpictures(citystate &s)
{
    const int mode = whole(s.viewmode);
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
    screen.setcurrentview(viewcaption(access ? mode : views::normal));
    screen.DrawTiles32(flatset[0], flatset[1], flatset[2], flatset[3]);
    screen.DrawTiles2(tallset[0], tallset[1], tallset[2], tallset[3]);
    s.redraw.fill(0, 31, 0, 31, 0);
}

void chooseview(citystate &s, const gamesetup &g, viewscreen &screen, int index)
{
    if (index < views::normal || index > views::doctor) return;
    if (g.soundon == 1) screen.playeffect("sound1.wav");
    s.viewmode = index;
    showview(s, screen);
    if (index != views::normal && !screen.statusframevisible()) {
        screen.placelegend(views::legendleft, views::legendtop);
        screen.setlegendvisible(true);
    }
    if (index != views::normal && screen.bannervisible()) screen.setbannervisible(false);
    if (index == views::normal && !screen.bannervisible() && g.gamemode >= modes::firstpuzzle)
        screen.setbannervisible(true);
    if (index == views::normal) screen.setlegendvisible(false);
}

} // namespace qv
