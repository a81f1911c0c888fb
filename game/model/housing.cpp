#include "model/housing.h"

#include "model/boardrefresh.h"
#include "model/catalogue.h"
#include "model/decimal.h"

namespace qv {

namespace {

// The cells behind a residence anchored at (x, y) that its pictures overlap:
// the near five for a tent or a house, the far three besides for the taller
// pieces.
constexpr int nearfive[5][2] = {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int farthree[3][2] = {{-2, -1}, {-2, -2}, {-1, -2}};

void markbehind(citystate &s, int x, int y, bool far)
{
    for (const auto &d : nearfive) s.redraw(x + d[0], y + d[1]) = 1;
    if (far)
        for (const auto &d : farthree) s.redraw(x + d[0], y + d[1]) = 1;
}

void setpieces(citystate &s, int x, int y, const std::array<int, 4> &pieces, bool tallback)
{
    for (int n = 0; n < 4; ++n) {
        int cx = x + blockcells[n][0], cy = y + blockcells[n][1];
        s.tilepic(cx, cy) = pieces[n];
        s.talltile(cx, cy) = (n == 0 && tallback) ? 1 : 0;
        s.redraw(cx, cy) = 1;
    }
}

void changetaxrate(citystate &s, screenport &screen, int step)
{
    s.taxrate = s.taxrate + step;
    if (s.taxrate <= -5) s.taxrate = 0;
    if (s.taxrate >= 35) s.taxrate = 30;
    screen.setcaption(caption::showtaxrate, decimaltext(s.taxrate));
    // The roads and buildings are unchanged, so the access stands as it is.
    refreshboard(s, screen, rescore);
}

} // namespace

void housescores(citystate &s)
{
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            s.housescore(x, y) = 0;
            s.servicecount(x, y) =
                s.access(1, x, y) + s.access(2, x, y) + s.access(3, x, y) + s.access(4, x, y) + s.access(5, x, y);
        }
    // Summed in scan order in double precision and floored only at the end.
    double capacity = s.maxpopulation;
    const double taxfactor = 1 + (15 - s.taxrate) / 50;
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            if (!isresidence(s.kind(x, y))) continue;
            double score = taxfactor * (2 * s.servicecount(x, y) + 2);
            // Hungry people do not move into better houses.
            if (score >= housinglevels::house && s.food <= 0) score = housinglevels::house;
            s.housescore(x, y) = score;
            capacity += score;
        }
    s.maxpopulation = Int(capacity);
}

void houselevels(citystate &s)
{
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            if (s.kind(x, y) != kinds::residence) continue;
            const double sc[4] = {s.housescore(x, y), s.housescore(x + 1, y), s.housescore(x, y + 1),
                                  s.housescore(x + 1, y + 1)};
            bool anylow = false, allhouse = true, allapartment = true;
            for (double v : sc) {
                anylow = anylow || v <= housinglevels::house;
                allhouse = allhouse && v > housinglevels::house;
                allapartment = allapartment && v > housinglevels::apartment;
            }
            const int back = s.tilepic(x, y).get();
            if (anylow && back != pics::tent) {
                // A tent is lower than what stood there: repaint what it uncovers.
                if (pics::ishouse(back)) markbehind(s, x, y, false);
                if (pics::isapartment(back)) markbehind(s, x, y, true);
                setpieces(s, x, y, pics::tentpieces, false);
            }
            if (allhouse) {
                markbehind(s, x, y, true);
                setpieces(s, x, y, pics::housepieces, false);
            }
            if (allapartment) {
                setpieces(s, x, y, pics::apartmentpieces, true);
                markbehind(s, x, y, false);
            }
        }
}

void taxrateminus(citystate &s, screenport &screen) { changetaxrate(s, screen, -5); }
void taxrateplus(citystate &s, screenport &screen) { changetaxrate(s, screen, 5); }

} // namespace qv
