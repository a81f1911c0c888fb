/*
 * Routes the map view's handlers to the free view-mode and walker functions, passing them the
 * shared city state, setup and port. The walker canvas exists only after createcanvas, and until
 * then the walker handlers do nothing.
 */
#include "view/mapview.h"

namespace qv {

mapview::mapview(citystate &s, gamesetup &g, platform &services, randomsource &rnd, mapviewport &port)
    : s_(s), g_(g), services_(services), rnd_(rnd), port_(port)
{
}

mapview::~mapview() = default;

void mapview::createcanvas()
{
    // The canvas draws on the port's board pixels, fetches both piece sets by index through the
    // port on each call, and presents the board through it.
    canvas_ = std::make_unique<picturewalkercanvas>(
        port_.boardcanvas(), [this](int i) -> const picture & { return port_.firstpiece(i); },
        [this](int i) -> const picture & { return port_.secondpiece(i); }, [this] { port_.presentboard(); });
}

void mapview::seer_Click(int index) { qv::chooseview(s_, g_, port_, index); }
void mapview::showview() { qv::showview(s_, port_); }

void mapview::removewalkers()
{
    if (canvas_) qv::removewalkers(s_, *canvas_);
}

void mapview::spriteonoff_Click()
{
    if (canvas_) qv::togglewalkers(s_, *canvas_, port_);
}

void mapview::Timer5_Timer()
{
    qv::pointertick(s_, g_, services_.pointer, port_.boardpointer());
}

void mapview::Timer6_Timer()
{
    if (canvas_) qv::walkstep(s_, *canvas_);
}

void mapview::Timer7_Timer() { qv::spawnwalker(s_, rnd_, port_); }

} // namespace qv
