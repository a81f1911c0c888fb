/*
 * Sets up a fresh game, but only when newmap is 1; missions marked newmap force that flag first.
 * It then clears the board grids, walkers, unlocks, service reach and scalars, sets the start or
 * puzzle gold, and writes the top bar. After that it reads the terrain and paints the board with
 * its edges. Campaign and demonstration gold are applied only after the top bar is written, and
 * the demonstration overrides the campaign amount.
 */
#include "model/newgame.h"

#include "model/boardrefresh.h"
#include "model/catalogue.h"
#include "model/decimal.h"
#include "model/terrain.h"

namespace qv {

namespace {

bool startsfresh(double gamemode)
{
    // A mode with no mission entry never forces a fresh start.
    const mission *m = missionfor(gamemode);
    return m && m->newmap;
}

void clearboard(citystate &cs)
{
    // The range 0..35 runs past the board's last cell into the margins, all inside the cellgrid
    // bounds of -10..39.
    for (int x = 0; x <= 35; ++x)
        for (int y = 0; y <= 35; ++y) {
            cs.kind(x, y) = 0;
            cs.housescore(x, y) = 0;
            cs.marketarea(x, y) = 0;
            cs.schoolarea(x, y) = 0;
            cs.tavernarea(x, y) = 0;
            cs.churcharea(x, y) = 0;
            cs.doctorarea(x, y) = 0;
            cs.servicecount(x, y) = 0;
            cs.talltile(x, y) = 0;
            cs.redraw(x, y) = 0;
            cs.bldid(x, y) = 0;
        }
}

void clearunlocks(citystate &cs)
{
    // Clears slots 1..10, more than the four slots the unlock table uses.
    for (int i = 1; i <= 10; ++i) cs.unlocked(i) = 0;
}

void clearaccess(citystate &cs)
{
    // Only the board cells are cleared here; margin cells of these service grids keep what they
    // held.
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x <= boardcells::last; ++x)
            for (int y = 0; y <= boardcells::last; ++y) {
                cs.roadreach(k, x, y) = 0;
                cs.access(k, x, y) = 0;
            }
}

void setscalars(citystate &cs)
{
    cs.farmanimation = 1;
    cs.spriteson = 1;
    cs.speed = speeds::normal;
    cs.footprint = 1;
    cs.tool = tools::road;
    cs.month = 1;
    cs.nextid = 1;
    cs.taxrate = 15;
    cs.historycol = 1;
    cs.monthlength = 30;
    // Makes the first month end run the residences' development chain again.
    cs.faminestate = 1;

    // Assigning 0 through num marks each listed member as having a value, so a later save writes
    // it as 0 rather than as an empty item.
    for (num *m : {&cs.hoverid, &cs.walkerslot, &cs.churchmsg, &cs.schoolmsg, &cs.doctormsg,
                   &cs.tavernmsg, &cs.taxpertick, &cs.maintpertick, &cs.menukind, &cs.outlineoff,
                   &cs.outlinered, &cs.outlinegreen, &cs.scrollx, &cs.scrolly, &cs.lastcursorx,
                   &cs.lastcursory, &cs.lastoutlinex, &cs.lastoutliney, &cs.roadcount1,
                   &cs.walkercount, &cs.drawcount, &cs.roadlinks, &cs.pickx, &cs.picky,
                   &cs.housingsum, &cs.constcost, &cs.taxcollected, &cs.maintpaid,
                   &cs.maxpopulation, &cs.population, &cs.newsticks, &cs.farmcount, &cs.food,
                   &cs.viewmode, &cs.tally, &cs.pickcellx, &cs.pickcelly, &cs.monthtick,
                   &cs.marketrating, &cs.educationrating, &cs.recreationrating,
                   &cs.religionrating, &cs.healthrating, &cs.reserved1, &cs.reserved2,
                   &cs.reserved3, &cs.reserved4, &cs.reserved5, &cs.reserved6, &cs.reserved7,
                   &cs.reserved8, &cs.reserved9, &cs.reserved10, &cs.reserved11, &cs.reserved12,
                   &cs.reserved15})
        *m = 0;
    cs.roadremoved = 0;
}

} // namespace

num startgold(const gamesetup &gs)
{
    const double level = gs.startmoney;
    // Level 1 gives moneylevels[0] and level 3 gives moneylevels[2]; a level such as 2.5 or 0
    // matches none and yields no value.
    for (int i = 0; i < 3; ++i)
        if (level == i + 1) return moneylevels[i];
    return num();
}

num campaigngold(int gamemode)
{
    const mission *m = missionfor(gamemode);
    // A mission gold of 0 counts as none, so the gold is left as it was.
    if (!m || m->gold == 0) return num();
    return m->gold;
}

std::string puzzlebanner(int gamemode)
{
    const puzzle *p = puzzlefor(gamemode);
    return p ? puzzlegoaltext(*p) : std::string();
}

void newgame(citystate &cs, gamesetup &gs, randomsource &rnd, newgamescreen &screen)
{
    // Any other mode runs only if the caller already set newmap to 1.
    if (startsfresh(gs.gamemode)) gs.newmap = 1;
    if (gs.newmap != 1) return;

    clearstatushistory(cs);
    clearboard(cs);
    clearwalkers(cs);
    clearunlocks(cs);
    clearaccess(cs);
    // Sound effects come back on with every new game, whatever the last one chose.
    gs.soundon = 1;
    setscalars(cs);

    // The puzzle gold set next replaces this start gold, and the top bar shows the result.
    if (num g = startgold(gs); g.hasvalue()) cs.gold = g;
    if (const puzzle *p = puzzlefor(gs.gamemode)) {
        cs.gold = p->gold;
        screen.startpuzzletest(puzzlegoaltext(*p));
    }
    // In the top bar, a NaN gold or date shows as the C library spells it instead of 0.
    screen.settopbar(goldcaption(cs.gold, nantext::spelled), datecaption(cs.month, gs.year, nantext::spelled));
    screen.resetboardcontrols();

    readmap(cs, gs, rnd);
    repaintboard(cs, screen, {.markfirst = markrange::withedge, .fullpaint = true, .clearafter = markrange::withedge});
    // Cleared so that a later call returns early until newmap is set again.
    gs.newmap = 0;

    // The top bar shows these amounts from its next tick.
    if (num g = campaigngold(whole(gs.gamemode)); g.hasvalue()) cs.gold = g;
    // Checked after the campaign gold, so the demonstration's amount wins.
    if (gs.gamemode == modes::demonstration) {
        cs.gold = demonstration::gold;
        cs.demostep = 0;
        cs.tool = tools::info;
        screen.startdemonstration();
    }
}

} // namespace qv
