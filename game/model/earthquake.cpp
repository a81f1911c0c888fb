#include "model/earthquake.h"

#include "model/boardrefresh.h"
#include "model/decimal.h"
#include "model/housing.h"
#include "model/services.h"

#include <algorithm>

namespace qv {

namespace {

void collapse(citystate &s, int x, int y)
{
    s.kind(x, y) = kinds::emptyland;
    s.talltile(x, y) = 0;
    s.tilepic(x, y) = pics::grass; // plain grass, whatever texture the terrain had
    s.redraw(x, y) = 1;
}

// Every building cell still standing draws once; one in ten brings its whole
// building down.
void collapsescan(citystate &s, randomsource &rng)
{
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            const double code = s.kind(x, y);
            if (code == kinds::road || kinds::isfarm(code)) continue;
            // The reach of every service that has a building is rebuilt by the
            // full pass afterwards.
            if (int k = serviceofkind(code)) clearservice(s, k);
            if (code == kinds::emptyland) continue;
            s.roll = rng.draw(10);
            if (s.roll != 1) continue;
            const double id = s.bldid(x, y);
            collapse(s, x, y);
            // The other cells of the building share its id. Only board cells
            // are looked at: a building never stands on the edge, but a
            // damaged saved game could put one there with the id 0 that the
            // cells beyond the board hold, and those have no picture.
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    if ((i || j) && boardcells::contains(x + i, y + j) && s.bldid(x + i, y + j) == id)
                        collapse(s, x + i, y + j);
        }
}

} // namespace

void quakestart(citystate &s, screenport &screen)
{
    s.quakephase = 0;
    s.quaketicks = 0;
    s.quakepopulation = s.population;
    screen.setquaketimer(true);
    screen.shownews(quakenews);
}

void quaketick(citystate &s, screenport &screen, randomsource &rng)
{
    // Left and right in turn: after an even number of steps the board stands
    // where it stood.
    screen.shiftboard(s.quakephase == 0 ? -quakeshift : quakeshift);
    s.quakephase = s.quakephase + 1;
    s.quaketicks = s.quaketicks + 1;
    if (s.quakephase == 2) s.quakephase = 0;
    if (s.quaketicks < quakeshaketicks) return;

    collapsescan(s, rng);
    refreshboard(s, screen, wholeboard);

    s.quakereport = 1;
    s.quaketicks = 0;
    screen.setquaketimer(false);
}

void quakereportstep(citystate &s, screenport &screen)
{
    if (s.quakereport != 1) return;
    // A town that grew while it shook lost no one: the toll is never negative.
    const double dead = std::max(0.0, s.quakepopulation - s.population);
    screen.showmessage(
        "Disaster!A terrible earthquake hit your settlement,many buildings are collapsed and " +
        decimaltext(dead) + " people died.");
    s.quakereport = 0;
}

void resetquake(citystate &s, screenport &screen)
{
    s.quakereport = 0;
    s.quaketicks = 0;
    s.quakephase = 0;
    screen.setquaketimer(false);
}

} // namespace qv
