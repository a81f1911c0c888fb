/*
 * Handles the player's input for placing buildings. Board pointer events go to the `placement`
 * rules, and the build panel's clicks switch between build mode and info mode. Both modes go
 * through `cs_.tool`, `cs_.footprint` and `cs_.menukind`, which the rules share through the same
 * city state. The label texts the rules keep are copied onto the panel's labels by `showlabels`.
 */
#include "placement/placementhand.h"

#include "rules/buildings.h"

namespace qv {

placementhand::placementhand(citystate &cs, gamesetup &gs, screenport &screen, developmentsteps &steps,
                             placementport &port, buildpanel &panel, pointerquery &pointer)
    : rules(cs, gs, screen, steps, port), cs_(cs), gs_(gs), screen_(screen), port_(port), panel_(panel), pointer_(pointer)
{
}

// --- the board ---------------------------------------------------------------------

void placementhand::picScroll_MouseDown(double X, double Y)
{
    // The mode is read before the press, so a click made in info mode shows its labels whatever
    // the press leaves in `cs_.tool`.
    const bool inspecting = cs_.tool == tools::info;
    rules.press(X, Y);
    if (inspecting) showlabels();
}

void placementhand::picScroll_MouseMove(double X, double Y)
{
    // In info mode a move neither updates the cursor fields nor moves the outline.
    if (cs_.tool == tools::info) return;
    // The pick of the outline works from where the pointer is on the screen.
    std::int32_t px = 0, py = 0;
    cs_.cursorok = pointer_.GetCursorPos(px, py);
    cs_.cursorx = px;
    cs_.cursory = py;
    rules.followpointer(X, Y);
}

// --- the build panel -----------------------------------------------------------------

void placementhand::panelsound(std::string_view file) { soundeffect(gs_, screen_, file); }

void placementhand::building_Click()
{
    panelsound(effects::click);
    panel_.tileinfo->hide();
    panel_.Label4->setText(QStringLiteral("BUILD MODE"));
    // The name text is cleared in the rules' copy, which `showlabels` at the end puts on the
    // panel.
    rules.labels().namlbl.clear();
    screen_.shownews(std::string(news::buildmode));
    cs_.tool = tools::road;
    cs_.menukind = tools::road;
    panel_.buildcurrent->setText(QString::fromStdString(currentcaption(tools::road)));
    rules.labels().buildsize = "Effect area:  ";
    panel_.buildprice->setText(QString::fromStdString(pricecaption(tools::road)));
    // Build mode starts on the road tool with a one-cell footprint.
    cs_.footprint = 1;
    showlabels();
}

void placementhand::inform_Click()
{
    panelsound(effects::click);
    infopanel();
    panel_.tileinfo->show();
    panel_.tileinfo->raise();
    cs_.tool = tools::info;
    cs_.footprint = 1;
    screen_.shownews(std::string(news::infomode));
    port_.hideoutline();
}

void placementhand::infopanel()
{
    // The info panel is moved to the same fixed place each time.
    panel_.tileinfo->move(642, 347);
    panel_.Label4->setText(QStringLiteral("INFO MODE"));
    panel_.buildcurrent->clear();
    panel_.buildprice->clear();
}

void placementhand::Command1_Click(int index)
{
    // Only a shown button can be chosen: the locked buildings stay out of reach.
    if (index < 0 || index >= int(panel_.command1.size()) || panel_.command1[index]->isHidden()) return;
    panelsound(effects::menuchoice);
    // command1(index) chooses tool index + 1.
    const int tool = index + 1;
    const buildinginfo *b = buildingfor(tool);
    cs_.tool = tool;
    panel_.buildcurrent->setText(QString::fromStdString(currentcaption(tool)));
    panel_.buildprice->setText(QString::fromStdString(pricecaption(tool)));
    // When `buildingfor` finds no building for the tool, the footprint is one cell.
    cs_.footprint = b ? b->footprint : 1;
    cs_.menukind = tool;
}

void placementhand::showlabels()
{
    // Each panel label gets the rules' text field of the same name.
    const tileinfotext &t = rules.labels();
    buildpanel &p = panel_;
    const auto put = [](QLabel *l, const std::string &s) { l->setText(QString::fromStdString(s)); };
    put(p.namlbl, t.namlbl);
    put(p.buildsize, t.buildsize);
    put(p.poplbl, t.poplbl);
    put(p.mailbl, t.mailbl);
    put(p.marlbl, t.marlbl);
    put(p.chulbl, t.chulbl);
    put(p.schlbl, t.schlbl);
    put(p.doclbl, t.doclbl);
    put(p.tavlbl, t.tavlbl);
    put(p.totlbl, t.totlbl);
}

} // namespace qv
