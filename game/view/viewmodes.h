// The six ways of looking at the board: the normal view with every building's
// own pictures, and the five access views that show, for one service, which
// residences reach it (blue), which do not (red) and which cells are other
// buildings (grey). A view changes only `tilepic`, `talltile`, `redraw` and
// `viewmode`; the town itself stays untouched.
#pragma once

#include "model/catalogue.h"
#include "model/citystate.h"
#include "model/screenport.h"

#include <string>

namespace qv {

// What choosing and rebuilding a view ask of the game screen.
class viewscreen : public virtual boardpasses, public virtual effectplayer, public virtual statusreportquery {
public:

    // The residences' pictures from their levels (tent, house, apartment).
    virtual void houselevels() = 0;
    // Caption of `currentview` in the view-mode box.
    virtual void setcurrentview(const std::string &caption) = 0;
    // The legend `frmMain.Frame13`.
    virtual void placelegend(int left, int top) = 0;
    virtual void setlegendvisible(bool visible) = 0;
    // The puzzle goal banner `frmMain.Frame21`.
    virtual bool bannervisible() const = 0;
    virtual void setbannervisible(bool visible) = 0;
};

namespace views {
constexpr int normal = 0, market = 1, school = 2, tavern = 3, church = 4, doctor = 5;
constexpr int count = 6;
// Where the legend stands while an access view is shown.
constexpr int legendleft = 100, legendtop = 520;
// Where it waits, out of sight, until the first access view.
constexpr int legendhiddenleft = 24, legendhiddentop = 1360;
} // namespace views

// Caption of `currentview` for a view mode; "" for a value outside 0..5.
std::string viewcaption(int viewmode);
// Button caption of seer(index): "N", "M", "S", "T", "C", "D".
std::string seercaption(int index);

// Makes the back, right and left pieces of every service building and every
// doctor tall; clears no flag.
void marktall(citystate &s);

// The scan of a view rebuild over `tilepic`, `talltile` and `redraw`, without
// the residence levels, the caption or the repaint.
void rebuildpictures(citystate &s);

// The whole rebuild for the current `viewmode`: residence levels (normal view),
// pictures and marks, the caption, the flat and tall passes, then every mark
// cleared.
void showview(citystate &s, viewscreen &screen);

// A view button: index 0 normal, 1..5 the access views.
void chooseview(citystate &s, const gamesetup &g, viewscreen &screen, int index);

} // namespace qv
