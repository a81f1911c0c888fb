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
    const bool inspecting = cs_.tool == tools::info;
    rules.press(X, Y);
    if (inspecting) showlabels();
}

void placementhand::picScroll_MouseMove(double X, double Y)
{
    if (cs_.tool == tools::info) return;
    // The pick of the outline works from where the pointer is on the screen.
    std::int32_t px = 0, py = 0;
    cs_.cursorok = pointer_.GetCursorPos(px, py);
    cs_.cursorx = px;
    cs_.cursory = py;
    rules.followpointer(X, Y);
}

// --- the build panel -----------------------------------------------------------------

void placementhand::panelsound(const char *file)
{
    if (gs_.soundon == 1) screen_.playeffect(file);
}

void placementhand::building_Click()
{
    panelsound(effects::click.data());
    panel_.tileinfo->hide();
    panel_.Label4->setText(QStringLiteral("BUILD MODE"));
    rules.labels().namlbl.clear();
    screen_.shownews(std::string(news::buildmode));
    cs_.tool = tools::road;
    cs_.menukind = tools::road;
    const toolbutton &road = toolbuttons[tools::road - 1];
    panel_.buildcurrent->setText(QString::fromUtf8(road.current.data(), qsizetype(road.current.size())));
    rules.labels().buildsize = "Effect area:  ";
    panel_.buildprice->setText(QString::fromUtf8(road.price.data(), qsizetype(road.price.size())));
    cs_.footprint = 1;
    showlabels();
}

void placementhand::inform_Click()
{
    panelsound(effects::click.data());
    panel_.tileinfo->move(642, 347);
    panel_.tileinfo->show();
    panel_.tileinfo->raise();
    cs_.tool = tools::info;
    cs_.footprint = 1;
    screen_.shownews(std::string(news::infomode));
    panel_.Label4->setText(QStringLiteral("INFO MODE"));
    panel_.buildcurrent->clear();
    panel_.buildprice->clear();
    port_.hideoutline();
}

void placementhand::Command1_Click(int index)
{
    // Only a shown button can be chosen: the locked buildings stay out of reach.
    if (index < 0 || index >= int(toolbuttons.size()) || panel_.command1[index]->isHidden()) return;
    panelsound(effects::menuchoice.data());
    const toolbutton &b = toolbuttons[index];
    cs_.tool = b.tool;
    panel_.buildcurrent->setText(QString::fromUtf8(b.current.data(), qsizetype(b.current.size())));
    panel_.buildprice->setText(QString::fromUtf8(b.price.data(), qsizetype(b.price.size())));
    cs_.footprint = b.footprint;
    cs_.menukind = b.tool;
}

void placementhand::showlabels()
{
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
