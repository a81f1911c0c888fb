/*
 * Builds the widgets of the build panel inside Frame1: the INFO and BUILD headings, the build-mode
 * caption, the current-tool and price labels, and the nine tool buttons command1[0..8], placed
 * from the toolbuttons table. It also creates the tileinfo frame outside the visible screen, with
 * nine labels driven by the infolines table through member pointers. setpictures later adds
 * tileinfo's background picture and lowers it beneath those labels, so it has to run after the
 * constructor.
 */
#include "placement/buildpanel.h"

#include "rules/buildings.h"
#include "rules/tileinfotext.h"

namespace qv {

namespace {

// Where each tool button stands, by index (tool index + 1): residence,
// market, school, tavern, church, doctor, demolish, road, farm.
struct toolbutton {
    // Position and width in Frame1 pixels; the height is always 21.
    int left, top, width;
    // Picks the big font instead of form.
    bool bigfont;
};
// Entry i becomes command1[i] with caption toolcaption(i + 1); for example, the demolish entry
// spans 129 pixels.
constexpr toolbutton toolbuttons[9] = {
    {77, 103, 65, false}, {80, 134, 57, true}, {80, 166, 57, true}, {80, 198, 57, true}, {9, 166, 57, true},
    {9, 198, 57, true},   {8, 229, 129, true}, {8, 102, 57, true},  {8, 134, 57, true},
};

} // namespace

buildpanel::buildpanel(QFrame *frame, QWidget *window) : Frame1(frame)
{
    const QFont big = ui::gamefont(ui::pt::p1125), form = ui::gamefont(ui::pt::p975);
    QFont twelve = ui::gamefont(ui::pt::p1125);
    // A pixel size replaces the point size, so the BUILD MODE caption is 16 pixels tall whatever
    // the screen's resolution.
    twelve.setPixelSize(16);
    inform = ui::makelabel(Frame1, QStringLiteral("INFO"), QRect(8, 4, 57, 19), big);
    inform->setObjectName(QStringLiteral("inform"));
    building = ui::makelabel(Frame1, QStringLiteral("BUILD"), QRect(80, 4, 57, 19), big);
    building->setObjectName(QStringLiteral("building"));
    Label4 = ui::makelabel(Frame1, QStringLiteral("BUILD MODE"), QRect(8, 32, 129, 25), twelve);
    Label4->setObjectName(QStringLiteral("Label4"));
    buildcurrent = ui::makelabel(Frame1, QStringLiteral("Current:Road    "), QRect(16, 56, 113, 17), form,
                                 Qt::AlignLeft | Qt::AlignVCenter);
    buildcurrent->setObjectName(QStringLiteral("buildcurrent"));
    namlbl = ui::makelabel(Frame1, QString(), QRect(8, 64, 129, 25), form);
    namlbl->setObjectName(QStringLiteral("namlbl"));
    // The opening price is the road's, which matches the "Current:Road" text above.
    buildprice = ui::makelabel(Frame1, QString::fromStdString(pricecaption(tools::road)), QRect(16, 72, 113, 17), form,
                               Qt::AlignLeft | Qt::AlignVCenter);
    buildprice->setObjectName(QStringLiteral("buildprice"));
    for (int i = 0; i < 9; ++i) {
        const auto &t = toolbuttons[i];
        command1[i] = ui::makelabel(Frame1, QString::fromStdString(toolcaption(i + 1)),
                                    QRect(t.left, t.top, t.width, 21), t.bigfont ? big : form);
        // Gives the names command1_0 through command1_8.
        command1[i]->setObjectName(QStringLiteral("command1_%1").arg(i));
        command1[i]->setCursor(Qt::PointingHandCursor);
    }

    // Laid out beyond the right edge of the screen; INFO brings it to (642, 347).
    tileinfo = ui::makeplainframe(window, QRect(808, 348, 141, 157), ui::bgr(0x00F2B38C));
    tileinfo->setObjectName(QStringLiteral("tileinfo"));
    const QFont small = ui::gamefont(ui::pt::p9);
    // Each line starts with the caption the rules start it with.
    struct infoline {
        // The panel field that receives the label.
        ui::clicklabel *buildpanel::*label;
        const char *name;
        // The tileinfotext field that supplies the label's first text.
        std::string tileinfotext::*caption;
        int top, width;
    };
    static constexpr infoline infolines[] = {
        {&buildpanel::buildsize, "buildsize", &tileinfotext::buildsize, 4, 113},
        {&buildpanel::poplbl, "poplbl", &tileinfotext::poplbl, 20, 121},
        {&buildpanel::mailbl, "mailbl", &tileinfotext::mailbl, 36, 113},
        {&buildpanel::marlbl, "marlbl", &tileinfotext::marlbl, 52, 121},
        {&buildpanel::chulbl, "chulbl", &tileinfotext::chulbl, 68, 121},
        {&buildpanel::schlbl, "schlbl", &tileinfotext::schlbl, 84, 121},
        {&buildpanel::doclbl, "doclbl", &tileinfotext::doclbl, 100, 113},
        {&buildpanel::tavlbl, "tavlbl", &tileinfotext::tavlbl, 116, 121},
        {&buildpanel::totlbl, "totlbl", &tileinfotext::totlbl, 132, 121},
    };
    // A default-built tileinfotext gives each label the caption that the rules start it with.
    const tileinfotext fresh;
    for (const auto &l : infolines) {
        // Writes through the member pointer into this panel's field; every line starts at left 16,
        // is 17 high, and lines are spaced 16 apart.
        this->*l.label = ui::makelabel(tileinfo, QString::fromStdString(fresh.*l.caption), QRect(16, l.top, l.width, 17),
                                       small, Qt::AlignLeft | Qt::AlignVCenter);
        (this->*l.label)->setObjectName(QString::fromLatin1(l.name));
    }
}

void buildpanel::setpictures(const QString &picturefolder)
{
    QLabel *Image2 = ui::makepicture(tileinfo, picturefolder + QStringLiteral("/frmMain-Image2.png"),
                                     QRect(0, 0, 141, 157), ui::bgr(0x00F2B38C));
    Image2->setObjectName(QStringLiteral("Image2"));
    // lower places the picture beneath the nine labels made in the constructor, so they stay
    // visible over it.
    Image2->lower();
}

} // namespace qv
