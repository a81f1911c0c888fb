#include "placement/placementhand.h"

#include "model/housing.h"
#include "model/services.h"
#include "placement/buildings.h"
#include "view/frmmain.h"

namespace qv {

placementhand::placementhand(frmMain &screen) : rules(screen.cs, screen.gs, screen, *this), f_(screen) {}

// --- the board ---------------------------------------------------------------------

void placementhand::picScroll_MouseDown(double X, double Y)
{
    const bool inspecting = f_.cs.tool == tools::info;
    rules.picScroll_MouseDown(X, Y);
    if (inspecting) showlabels();
}

void placementhand::picScroll_MouseMove(double X, double Y)
{
    if (f_.cs.tool == tools::info) return;
    // The pick of the outline works from where the pointer is on the screen.
    std::int32_t px = 0, py = 0;
    f_.cs.cursorok = f_.pf.pointer.GetCursorPos(px, py);
    f_.cs.cursorx = px;
    f_.cs.cursory = py;
    rules.picScroll_MouseMove(X, Y);
}

// --- the build panel -----------------------------------------------------------------

void placementhand::panelsound(const char *file)
{
    if (f_.gs.soundon == 1) f_.playeffect(file);
}

void placementhand::building_Click()
{
    panelsound(effects::click.data());
    f_.build.tileinfo->hide();
    f_.build.Label4->setText(QStringLiteral("BUILD MODE"));
    rules.labels().namlbl.clear();
    f_.shownews(std::string(news::buildmode));
    f_.cs.tool = tools::road;
    f_.cs.menukind = tools::road;
    const toolbutton &road = toolbuttons[tools::road - 1];
    f_.build.buildcurrent->setText(QString::fromUtf8(road.current.data(), qsizetype(road.current.size())));
    rules.labels().buildsize = "Effect area:  ";
    f_.build.buildprice->setText(QString::fromUtf8(road.price.data(), qsizetype(road.price.size())));
    f_.cs.footprint = 1;
    showlabels();
}

void placementhand::inform_Click()
{
    panelsound(effects::click.data());
    f_.build.tileinfo->move(642, 347);
    f_.build.tileinfo->show();
    f_.build.tileinfo->raise();
    f_.cs.tool = tools::info;
    f_.cs.footprint = 1;
    f_.shownews(std::string(news::infomode));
    f_.build.Label4->setText(QStringLiteral("INFO MODE"));
    f_.build.buildcurrent->clear();
    f_.build.buildprice->clear();
    f_.picScroll->hideoutline();
}

void placementhand::Command1_Click(int index)
{
    // Only a shown button can be chosen: the locked buildings stay out of reach.
    if (index < 0 || index >= int(toolbuttons.size()) || f_.build.command1[index]->isHidden()) return;
    panelsound(effects::menuchoice.data());
    const toolbutton &b = toolbuttons[index];
    f_.cs.tool = b.tool;
    f_.build.buildcurrent->setText(QString::fromUtf8(b.current.data(), qsizetype(b.current.size())));
    f_.build.buildprice->setText(QString::fromUtf8(b.price.data(), qsizetype(b.price.size())));
    f_.cs.footprint = b.footprint;
    f_.cs.menukind = b.tool;
}

void placementhand::showlabels()
{
    const tileinfotext &t = rules.labels();
    buildpanel &p = f_.build;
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

// --- the neighbours ------------------------------------------------------------------

void placementhand::serviceareas() { qv::serviceareas(f_.cs); }

void placementhand::serviceaccess(bool newresidence)
{
    qv::serviceaccess(f_.cs, newresidence ? accessform::newresidence : accessform::fullpass);
}

void placementhand::housescores() { qv::housescores(f_.cs); }
void placementhand::houselevels() { qv::houselevels(f_.cs); }
void placementhand::removewalkers() { f_.map.removewalkers(); }

int placementhand::outlinecolour() const
{
    // Line1(1) speaks for all eight; colours are compared as &H00BBGGRR&.
    const QRgb c = f_.picScroll->Line1[1].colour;
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void placementhand::hideoutline() { f_.picScroll->hideoutline(); }

// Enabling the running timer keeps its count, so a second warning keeps the
// first deadline.
void placementhand::startremoval() { f_.timers[frmmaintimer::Timer8].start(); }
void placementhand::stopremoval() { f_.timers[frmmaintimer::Timer8].stop(); }

} // namespace qv
