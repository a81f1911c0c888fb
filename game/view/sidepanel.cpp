/*
 * Builds the side panel's widgets: the outer frame Frame6 with its backdrop field Text2, then
 * seven box frames stacked down it from a placement table, each covered by its background picture,
 * and finally four clickable captions set into four of those boxes. The boxes must exist before
 * the captions, which are parented to them by index.
 */
#include "view/sidepanel.h"

namespace qv {

namespace {

// One box of the panel: its object name, its top and height inside Frame6 (all boxes share left 16
// and width 145), and the picture drawn over it with that picture's own height, which for Frame17
// is one pixel less than the box.
struct boxplace {
    const char *name;
    int top, height;
    const char *picture; // the background picture's file
    int pictureheight;
};
// The boxes from top to bottom, in the same order as the frames array of the constructor, which
// pairs them by index.
constexpr boxplace boxes[] = {
    {"Frame16", 32, 55, "frmMain-Frame16.png", 55}, {"Frame17", 96, 81, "frmMain-Image11.png", 80},
    {"Frame15", 184, 34, "frmMain-Image5.png", 34}, {"Frame2", 224, 34, "frmMain-Frame2.png", 34},
    {"Frame1", 264, 258, "frmMain-Image6.png", 258}, {"Frame9", 528, 34, "frmMain-Frame9.png", 34},
    {"Frame7", 568, 34, "frmMain-Image7.png", 34}};

// box picks a frame by that same order; for example, box 2 is the third entry, Frame15, the STATUS
// box.
struct boxlabel {
    const char *name, *caption;
    int box;     // index into boxes
    QRect place; // in its box
};
// STATUS and GOALS sit on their boxes' pictures a little further in.
constexpr boxlabel boxlabels[] = {{"Statusreport", "STATUS", 2, QRect(8, 5, 129, 21)},
                                  {"Command5", "PREFERENCES", 3, QRect(5, 7, 135, 22)},
                                  {"gmmenu", "GAME MENU", 5, QRect(5, 5, 135, 22)},
                                  {"Label3", "GOALS", 6, QRect(8, 6, 129, 21)}};

} // namespace

sidepanel::sidepanel(QWidget *window, const QString &picturefolder)
{
    // Its top lies at -16, so the frame's upper edge sits above the window's top edge.
    Frame6 = ui::makeplainframe(window, QRect(624, -16, 177, 618), ui::colours::sidepanel);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame6->setLineWidth(1);
    Text2 = ui::makefield(Frame6, QRect(8, 24, 161, 585), ui::colours::backdrop);
    Text2->setObjectName(QStringLiteral("Text2"));

    // Entry i receives the frame made from boxes[i], so both lists must keep one order and the
    // count of seven.
    QFrame **frames[] = {&Frame16, &Frame17, &Frame15, &Frame2, &Frame1, &Frame9, &Frame7};
    for (int i = 0; i < 7; ++i) {
        auto *f = new QFrame(Frame6);
        f->setObjectName(QString::fromLatin1(boxes[i].name));
        f->setGeometry(16, boxes[i].top, 145, boxes[i].height);
        ui::makepicture(f, picturefolder + QLatin1Char('/') + QString::fromLatin1(boxes[i].picture),
                        QRect(0, 0, 145, boxes[i].pictureheight), ui::colours::menu);
        *frames[i] = f;
    }
    Frame16->setToolTip(QStringLiteral("The maker of this game"));

    // labels[i] receives the label of boxlabels[i], parented to the frame its box index names,
    // which the loop above has already filled.
    ui::clicklabel **labels[] = {&Statusreport, &Command5, &gmmenu, &Label3};
    const QFont font = ui::gamefont(ui::pt::p1125);
    for (int i = 0; i < 4; ++i) {
        const auto &b = boxlabels[i];
        auto *l = ui::makelabel(*frames[b.box], QString::fromLatin1(b.caption), b.place, font);
        l->setObjectName(QString::fromLatin1(b.name));
        l->setCursor(Qt::PointingHandCursor);
        *labels[i] = l;
    }
}

} // namespace qv
