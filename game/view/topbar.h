// The top bar `Frame14`: population, gold, food and date over the bar picture.
#pragma once

#include "view/controls.h"

namespace qv {

class topbar {
public:
    topbar(QWidget *window, const QString &picturefolder);

    QFrame *Frame14;
    ui::clicklabel *pop1, *para1, *FoodS, *tarih;
};

} // namespace qv
