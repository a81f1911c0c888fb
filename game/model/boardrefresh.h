// One board refresh: the development passes that bring the residences up to
// date (service areas, road access, housing scores, residence levels) followed
// by the repaint of the board picture (repaint marks, the drawing passes, the
// marks cleared). Every caller names the passes it needs; they always run in
// the order written here.
#pragma once

#include "model/citystate.h"
#include "model/number.h"
#include "model/services.h"

#include <optional>

namespace qv {

// The development passes, run in the chain's order.
struct developmentpasses {
    bool serviceareas = false;
    // No value: the roads and buildings are unchanged, so reach and access stand.
    std::optional<accessform> serviceaccess = std::nullopt;
    bool housescores = false;
    bool houselevels = false;
};

// Who carries out the development passes: in the game always the model's own
// (`modelsteps`), which placement and the board refresh are handed; a test or
// a benchmark may put steps of its own in their place to record or skip them.
class developmentsteps {
public:
    virtual ~developmentsteps() = default;
    virtual void serviceareas() = 0;
    virtual void serviceaccess(accessform form) = 0;
    virtual void housescores() = 0;
    virtual void houselevels() = 0;
};

// The model's own passes over one town.
class modelsteps final : public developmentsteps {
public:
    explicit modelsteps(citystate &s) : s_(s) {}
    void serviceareas() override;
    void serviceaccess(accessform form) override;
    void housescores() override;
    void houselevels() override;

private:
    citystate &s_;
};

void rundevelopment(const developmentpasses &passes, developmentsteps &steps);

// The cells a repaint marks or clears: none, the board's 31 by 31 cells, or
// the board with the row and column beyond its far edges.
enum class markrange { none, board, withedge };

// The pass that draws the tall pieces after the flat one.
enum class tallpass { none, DrawTiles2, DrawTiles3 };

struct repaintpasses {
    // An access view keeps its overlays on screen: the repaint, and the
    // clearing of the marks, wait for the next refresh in the normal view.
    bool normalviewonly = false;
    markrange markfirst = markrange::none;
    bool fullpaint = false; // DrawTiles, the first full paint, before the flat pass
    tallpass tall = tallpass::none;
    markrange clearafter = markrange::none;
};

struct boardrefresh {
    developmentpasses development = {};
    repaintpasses repaint = {};
};

// Scores and levels again over the standing access, repainted in the normal
// view only: what a change of the food or the tax rate asks.
inline constexpr boardrefresh rescore = {
    .development = {.serviceareas = true, .housescores = true, .houselevels = true},
    .repaint = {.normalviewonly = true, .tall = tallpass::DrawTiles2, .clearafter = markrange::board},
};

// The whole chain with the full access pass, and every board cell repainted
// with its tall pieces: what a board changed everywhere at once asks.
inline constexpr boardrefresh wholeboard = {
    .development = {.serviceareas = true,
                    .serviceaccess = accessform::fullpass,
                    .housescores = true,
                    .houselevels = true},
    .repaint = {.markfirst = markrange::board, .tall = tallpass::DrawTiles3, .clearafter = markrange::board},
};

namespace detail {
void setmarks(citystate &s, markrange range, double flag);
} // namespace detail

// The repaint over whatever draws the board: the game screen's port, the
// new-game set-up's screen or the board renderer. Each offers the passes its
// callers ask for; asking one for a pass it lacks is a fault of the caller.
template <class painter>
void repaintboard(citystate &s, painter &screen, const repaintpasses &r)
{
    if (r.normalviewonly && s.viewmode != 0) return;
    detail::setmarks(s, r.markfirst, 1);
    constexpr drawset f = flatset, t = tallset;
    if constexpr (requires { screen.DrawTiles(t.width, t.height, t.offsety, t.size); }) {
        if (r.fullpaint) screen.DrawTiles(t.width, t.height, t.offsety, t.size);
    } else {
        QV_CHECK(!r.fullpaint);
    }
    screen.DrawTiles32(f.width, f.height, f.offsety, f.size);
    if constexpr (requires { screen.DrawTiles2(t.width, t.height, t.offsety, t.size); }) {
        if (r.tall == tallpass::DrawTiles2) screen.DrawTiles2(t.width, t.height, t.offsety, t.size);
    } else {
        QV_CHECK(r.tall != tallpass::DrawTiles2);
    }
    if constexpr (requires { screen.DrawTiles3(t.width, t.height, t.offsety, t.size); }) {
        if (r.tall == tallpass::DrawTiles3) screen.DrawTiles3(t.width, t.height, t.offsety, t.size);
    } else {
        QV_CHECK(r.tall != tallpass::DrawTiles3);
    }
    detail::setmarks(s, r.clearafter, 0);
}

template <class painter>
void refreshboard(citystate &s, developmentsteps &steps, painter &screen, const boardrefresh &r)
{
    rundevelopment(r.development, steps);
    repaintboard(s, screen, r.repaint);
}

template <class painter>
void refreshboard(citystate &s, painter &screen, const boardrefresh &r)
{
    modelsteps steps(s);
    refreshboard(s, steps, screen, r);
}

} // namespace qv
