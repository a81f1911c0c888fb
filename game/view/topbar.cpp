/*
 * Builds the top bar: a 623 by 37 frame covered by its picture, and four clickable labels along
 * it, each 25 pixels high at y 6 and placed from a table by left edge and width.
 */
#include "view/topbar.h"

#include "model/decimal.h"

namespace qv {

namespace {

struct barlabel {
    const char *name, *text, *tooltip;
    int left, width;
};
// Left to right across the bar; entry i fills targets[i] in the constructor. A null tooltip leaves
// the label without one, as with the date.
constexpr barlabel barlabels[] = {
    {"pop1", captionnames::population, "The population of your settlement", 8, 145},
    {"para1", captionnames::gold, "The amount of gold in the treasury", 168, 137},
    {"FoodS", captionnames::food, "The amount of food stored", 320, 137},
    {"tarih", "Date:", nullptr, 472, 145},
};

} // namespace

topbar::topbar(QWidget *window, const QString &picturefolder)
{
    Frame14 = new QFrame(window);
    Frame14->setObjectName(QStringLiteral("Frame14"));
    Frame14->setGeometry(0, 0, 623, 37);
    ui::makepicture(Frame14, picturefolder + QStringLiteral("/frmMain-Frame14.png"),
                    QRect(0, 0, 623, 37), ui::colours::sidepanel);
    ui::clicklabel **targets[] = {&pop1, &para1, &FoodS, &tarih};
    const QFont font = ui::gamefont(ui::pt::p1125);
    for (int i = 0; i < 4; ++i) {
        const auto &b = barlabels[i];
        auto *l = ui::makelabel(Frame14, QString::fromLatin1(b.text), QRect(b.left, 6, b.width, 25), font);
        l->setObjectName(QString::fromLatin1(b.name));
        if (b.tooltip) l->setToolTip(QString::fromLatin1(b.tooltip));
        *targets[i] = l;
    }
}

} // namespace qv
