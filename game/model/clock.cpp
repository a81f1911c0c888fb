/*
 * Advances the game clock: `clocktick` runs once per tick and, in a fixed order, cycles the
 * history, checks unlocks, moves the population, animates the fields, closes the month when its
 * ticks run out, charges upkeep and collects tax, records the status column, rates the services,
 * advances the earthquake report and checks the campaign end. `monthend` rolls the calendar,
 * resets the monthly totals, feeds the city and triggers famine, earthquake and theft. All state
 * lives in `citystate` and `gamesetup`, and every caption, message and repaint goes through
 * `screenport`. The speed helpers change `speed` only; the new speed reaches `monthlength` at the
 * next month end.
 */
#include "model/clock.h"

#include "model/boardrefresh.h"
#include "model/catalogue.h"
#include "model/decimal.h"
#include "model/earthquake.h"
#include "model/housing.h"
#include "model/services.h"

#include <array>

namespace qv {

namespace {

// Food the farms yield in a month.
double harvest(const citystate &s, const gamesetup &g) { return g.fertility * 400 * s.farmcount / 12; }

// When the history reaches its last column, the last three months move to
// the front and the current month goes on in column 4.
void historycycle(citystate &s)
{
    // The three copied columns are lasthistorycol-3 to lasthistorycol-1. Column 3 ends up holding
    // last month, which `statusrecord` reads for the population change it writes in column 4.
    if (s.historycol != lasthistorycol) return;
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 14; ++row)
            s.statushistory(col, row) = s.statushistory(lasthistorycol - 4 + col, row);
    s.historycol = 4;
}

void unlockcheck(citystate &s, const gamesetup &g, screenport &screen)
{
    if (g.gamemode == modes::demonstration) return;
    for (const auto &u : unlocks) {
        // The member flag makes each unlock fire once. Without it, the button and message would
        // repeat on every tick.
        if (s.*u.flag != 0 || s.population < u.what().unlockat) continue;
        s.*u.flag = 1;
        s.unlocked(u.slot) = 1;
        screen.showbuildbutton(u.button());
        screen.showmessage(u.message());
    }
}

// A fifth of the gap at a time, at least one person, never past the capacity;
// a population above the capacity falls to it at once.
void populationstep(citystate &s)
{
    double p = s.population;
    const double m = s.maxpopulation;
    if (p < m) {
        // Both steps can apply in one call. With p=104 and m=110 the gap step gives 105.2, and
        // since (110-105.2)/5 is 0.96 the one-person step then gives 106.2, before Int.
        if ((m - p) / 5 > 1) p = p + (m - p) / 5;
        if ((m - p) / 5 <= 1) p = p + 1;
        if (p >= m) p = m;
        p = Int(p);
    }
    // This also catches a capacity that dropped below the population, for example after
    // demolition.
    if (p > m) {
        p = m;
        p = Int(p);
    }
    s.population = p;
}

void farmstage(citystate &s, screenport &screen, int pic)
{
    for (int x = 0; x <= boardcells::last; ++x)
        for (int y = 0; y <= boardcells::last; ++y)
            if (kinds::isfarm(s.kind(x, y))) {
                s.tilepic(x, y) = pic;
                s.redraw(x, y) = 1;
            }
    // The marks stay set: the next refresh paints the fields again.
    repaintboard(s, screen, {.normalviewonly = true, .tall = tallpass::DrawTiles2});
}

void farmpictures(citystate &s, screenport &screen)
{
    if (s.farmanimation != 1) return;
    const double t = s.monthtick;
    // At normal speed, monthlength 25 gives third = 8, so the stages change at ticks 1, 8 and 16.
    const int third = whole(s.monthlength) / 3;
    if (t == 1) farmstage(s, screen, pics::field);
    if (t == third) farmstage(s, screen, pics::fieldgrowing);
    if (t == 2 * third) farmstage(s, screen, pics::fieldripe);
}

void famine(citystate &s, screenport &screen)
{
    // faminestate 0 means fed and 2 means in famine. 1 means the scores must be recomputed; it is
    // set on each change of state and cleared after the rescore.
    if (s.faminestate == 0 && s.food <= 0) {
        s.faminestate = 1;
        screen.shownews(clocknews::famine);
    }
    if (s.faminestate == 2 && s.food > 0) s.faminestate = 1;
    if (s.faminestate != 1) return;
    // The scores follow the food (they are capped while there is none); the
    // access is unchanged.
    refreshboard(s, screen, rescore);
    s.faminestate = s.food <= 0 ? 2 : 0;
}

void kingssupplies(citystate &s, const mission *m, screenport &screen)
{
    // Gold arrives only together with food. A mission with kingsfood 0 sends nothing, even if
    // kingsgold is set.
    if (!m || m->kingsfood == 0) return;
    s.food = s.food + m->kingsfood;
    if (m->kingsgold == 0) {
        screen.shownews("The king has sent you " + std::to_string(m->kingsfood) + " units of food");
        return;
    }
    s.gold = s.gold + m->kingsgold;
    screen.shownews(clocknews::kingsfoodandgold);
}

void theft(citystate &s, const mission *m, const gamesetup &g, screenport &screen)
{
    // This runs after the month has advanced, so theftmonth names the month just begun.
    if (!m || m->theftyear == 0 || g.year != m->theftyear || s.month != m->theftmonth) return;
    screen.showmessage("Theft! " + decimaltext(Int(0.25 * s.gold)) + " golds are stolen from your treasury.");
    s.gold = Int(0.75 * s.gold);
}

// The buildings that cost upkeep, each counted on its first cell.
struct upkeepcode {
    int kind, upkeep;
};
constexpr std::array<upkeepcode, 6> upkeepcodes()
{
    std::array<upkeepcode, 6> codes{};
    int n = 0;
    for (const buildinginfo &b : buildings)
        if (b.upkeep != 0) codes[n++] = {b.kind, b.upkeep};
    return codes;
}

// Upkeep per month of every building on the board.
double maintenancecount(const citystate &s)
{
    // The codes are gathered from the catalogue's entries with a nonzero upkeep. Only the 32 by 32
    // playing cells are scanned.
    static constexpr std::array<upkeepcode, 6> codes = upkeepcodes();
    double sum = 0;
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            const double code = s.kind(x, y);
            for (const upkeepcode &c : codes)
                if (code == c.kind) sum += c.upkeep;
        }
    return sum;
}

void money(citystate &s)
{
    // Monthly amounts are spread over the month's ticks. With population 200, taxrate 10 and
    // monthlength 25, tax is 200*5*10/100/25 = 4 per tick, or 100 a month.
    s.maintpertick = s.maintenance / s.monthlength;
    s.maintpaid = s.maintpaid + s.maintpertick;
    s.taxpertick = s.population * 5 * s.taxrate / 100 / s.monthlength;
    s.taxcollected = s.taxcollected + s.taxpertick;
    s.gold = (s.gold - s.maintpertick) + s.taxpertick;
}

void campaignend(citystate &s, gamesetup &g, screenport &screen)
{
    // The last mission has no deadline: it ends with the people it asks for.
    const mission &last = missions.back();
    // The population test is repeated on every tick until the goal is met.
    if (g.gamemode == last.goal.mission && s.population >= last.goal.population) {
        g.gamemode = modes::campaignfinished;
        screen.checkmission();
    }
}

} // namespace

void monthend(citystate &s, gamesetup &g, screenport &screen)
{
    // A speed chosen during the month applies from the next one.
    if (s.speed != s.monthlength) s.monthlength = s.speed;
    s.historycol = s.historycol + 1;
    s.month = s.month + 1;
    // Month 13 becomes month 1 of the next year.
    if (s.month == 13) {
        g.year = g.year + 1;
        s.month = 1;
    }
    screen.setcaption(caption::tarih, datecaption(s.month, g.year));
    // These totals are reset so the status history shows figures for one month only. monthtick
    // returns to 0, and `clocktick` raises it to 1 before the tick ends.
    s.constcost = 0;
    s.maintpaid = 0;
    s.taxcollected = 0;
    s.monthtick = 0;

    // The harvest and the king's food are added before the city eats. For example, fertility 1
    // with 3 farms harvests 1*400*3/12 = 100, and a population of 200 eats 50.
    s.food = s.food + harvest(s, g);
    const mission *m = missionfor(g.gamemode);
    kingssupplies(s, m, screen);
    s.food = Int(s.food - s.population / 4);
    if (s.food < 0) s.food = 0;
    // The warning is given while some food is left but less than an eighth of the population.
    if (s.food > 0 && s.food < s.population / 8) screen.shownews(clocknews::lowfood);
    famine(s, screen);

    if (m && m->quakemonth != 0 && s.month == m->quakemonth) quakestart(s, screen);
    theft(s, m, g, screen);
    // The goal test may stop the clock or start a result timer; the tick
    // goes on all the same.
    if (g.gamemode != modes::openplay) screen.checkmission();
}

void clocktick(citystate &s, gamesetup &g, screenport &screen)
{
    historycycle(s);
    screen.setcaption(caption::pop1, populationcaption(s.population));
    unlockcheck(s, g, screen);
    populationstep(s);
    farmpictures(s, screen);
    // Month end comes before the money step, so the new month's totals start with this tick's
    // share.
    if (s.monthtick >= s.monthlength) monthend(s, g, screen);
    s.maintenance = maintenancecount(s);
    money(s);
    statusrecord(s, g);
    if (screen.statusvisible()) screen.showstatus();
    serviceratings(s);
    s.monthtick = s.monthtick + 1;
    quakereportstep(s, screen);
    campaignend(s, g, screen);
}

void serviceratings(citystate &s)
{
    // One scan counts the residence cells with and without access to each
    // service; a residence weighs four.
    double with[6] = {0}, without[6] = {0};
    for (int x = 0; x <= 31; ++x)
        for (int y = 0; y <= 31; ++y) {
            if (!isresidence(s.kind(x, y))) continue;
            for (int k = 1; k <= 5; ++k) {
                const double a = s.access(k, x, y);
                if (a == 1) with[k] += 1;
                else if (a == 0) without[k] += 1;
            }
        }
    // Rated in the order market, tavern, church, school, doctor.
    struct rated { int k; num citystate::*rating; };
    static constexpr rated order[5] = {
        {services::market, &citystate::marketrating},   {services::tavern, &citystate::recreationrating},
        {services::church, &citystate::religionrating}, {services::school, &citystate::educationrating},
        {services::doctor, &citystate::healthrating},
    };
    for (int n = 0; n < 5; ++n) {
        s.servicekind = n + 1;
        s.accesscount = with[order[n].k];
        s.noaccesscount = without[order[n].k];
        // With no residence cells, share is 0/0. The test on accesscount gives 0 instead. For
        // example, 12 cells with access and 4 without give a rating of 75.
        const double share = s.accesscount / (s.accesscount + s.noaccesscount);
        s.*order[n].rating = s.accesscount != 0 ? Int(100 * share) : 0;
    }
    // servicekind is left at 6, one past the five rated services.
    s.servicekind = 6;
}

void statusrecord(citystate &s, const gamesetup &g)
{
    const int c = whole(s.historycol);
    // Column c-1 must also be inside the grid, because row 2 reads the previous population from
    // it.
    if (c - 1 < decltype(s.statushistory)::xlo || c > decltype(s.statushistory)::xhi) return;
    auto &h = s.statushistory;
    h(c, 1) = s.population;
    // Row 2 is the change since last month, for example 230 now minus 200 in the previous column
    // gives 30.
    h(c, 2) = s.population - h(c - 1, 1);
    h(c, 3) = Int(s.taxcollected);
    h(c, 4) = 0 - Int(s.maintpaid);
    h(c, 5) = 0 - s.constcost;
    h(c, 6) = Int(s.taxcollected - s.maintpaid - s.constcost);
    h(c, 7) = Int(harvest(s, g));
    h(c, 8) = 0 - Int(s.population / 4);
    h(c, 9) = Int(s.food);
    h(c, 10) = s.marketrating;
    h(c, 11) = s.educationrating;
    h(c, 12) = s.religionrating;
    h(c, 13) = s.healthrating;
    h(c, 14) = s.recreationrating;
}

void topbartick(citystate &s, screenport &screen)
{
    const std::string gold = goldcaption(Int(s.gold));
    // A caption is set only when its text differs, which avoids rewriting an unchanged caption on
    // every tick.
    if (gold != screen.captiontext(caption::para1)) screen.setcaption(caption::para1, gold);
    const std::string food = foodcaption(Int(s.food));
    if (food != screen.captiontext(caption::FoodS)) screen.setcaption(caption::FoodS, food);
    s.drawcount = 0;
}

std::string speedcaption(double speed)
{
    if (speed == speeds::fast) return "Fast";
    if (speed == speeds::normal) return "Normal";
    if (speed == speeds::slow) return "Slow";
    return {};
}

void settlespeed(citystate &s)
{
    // Any value other than the three known speeds falls back to normal.
    if (s.speed != speeds::fast && s.speed != speeds::normal && s.speed != speeds::slow) s.speed = speeds::normal;
}

void barefields(citystate &s)
{
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            const double pic = s.tilepic(x, y);
            // Growing and ripe fields go back to bare and are marked for the next repaint. Nothing
            // is drawn here.
            if (pic == pics::fieldgrowing || pic == pics::fieldripe) {
                s.tilepic(x, y) = pics::field;
                s.redraw(x, y) = 1;
            }
        }
}

void gamespeedminus(citystate &s, screenport &screen)
{
    // Slow is the floor: at slow nothing changes and the caption is left as it is.
    if (s.speed == speeds::fast) s.speed = speeds::normal;
    else if (s.speed == speeds::normal) s.speed = speeds::slow;
    else return;
    screen.setcaption(caption::gamespeed, speedcaption(s.speed));
}

void gamespeedplus(citystate &s, screenport &screen)
{
    // Fast is the ceiling, in the same way as slow is the floor in `gamespeedminus`.
    if (s.speed == speeds::slow) s.speed = speeds::normal;
    else if (s.speed == speeds::normal) s.speed = speeds::fast;
    else return;
    screen.setcaption(caption::gamespeed, speedcaption(s.speed));
}

} // namespace qv
