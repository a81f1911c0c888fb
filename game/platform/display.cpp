#include "platform/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <array>
#include <string>

namespace qv {

namespace {

Display *x11display()
{
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// X errors of a display change are caught here instead of ending the program
// (Xlib's own handler exits). Only the game's one thread talks to X.
bool xerrorseen = false;
int catchxerror(Display *, XErrorEvent *)
{
    xerrorseen = true;
    return 0;
}

class xerrortrap {
public:
    explicit xerrortrap(Display *dpy) : dpy_(dpy)
    {
        XSync(dpy_, False);
        xerrorseen = false;
        previous_ = XSetErrorHandler(catchxerror);
    }
    ~xerrortrap()
    {
        XSync(dpy_, False);
        XSetErrorHandler(previous_);
    }
    bool failed()
    {
        XSync(dpy_, False);
        return xerrorseen;
    }

private:
    Display *dpy_;
    int (*previous_)(Display *, XErrorEvent *) = nullptr;
};

// Standard VESA timings at 60 Hz, for outputs that do not list a size.
struct timing {
    int width, height;
    unsigned long dotclock;
    unsigned hsyncstart, hsyncend, htotal;
    unsigned vsyncstart, vsyncend, vtotal;
    unsigned long flags;
};
constexpr std::array<timing, 3> vesatimings{{
    {640, 480, 25175000, 656, 752, 800, 490, 492, 525, RR_HSyncNegative | RR_VSyncNegative},
    {800, 600, 40000000, 840, 968, 1056, 601, 605, 628, RR_HSyncPositive | RR_VSyncPositive},
    {1024, 768, 65000000, 1048, 1184, 1344, 771, 777, 806, RR_HSyncNegative | RR_VSyncNegative},
}};

screensize rootsize(Display *dpy)
{
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    if (!XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &border, &depth))
        return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

// The size of the screen's current configuration, freshly asked of the
// server: the mode of the main output, the size that change() switches. On
// one monitor it is the whole screen; with several it is the main monitor's
// size rather than the desktop spanning them all, so that restoring it works.
screensize configsize(Display *dpy)
{
    XRRScreenConfiguration *conf = XRRGetScreenInfo(dpy, DefaultRootWindow(dpy));
    if (!conf)
        return rootsize(dpy);
    Rotation rotation;
    const SizeID current = XRRConfigCurrentConfiguration(conf, &rotation);
    int count = 0;
    XRRScreenSize *sizes = XRRConfigSizes(conf, &count);
    screensize s = current < count ? screensize{sizes[current].width, sizes[current].height}
                                   : rootsize(dpy);
    XRRFreeScreenConfigInfo(conf);
    return s;
}

// Index of the size in the screen's size list, or -1.
int sizeindex(XRRScreenConfiguration *conf, int width, int height)
{
    int count = 0;
    XRRScreenSize *sizes = XRRConfigSizes(conf, &count);
    for (int i = 0; i < count; ++i)
        if (sizes[i].width == width && sizes[i].height == height)
            return i;
    return -1;
}

// Adds a standard mode of that size to the main output. False when there is
// no standard timing for the size or the server refuses.
bool addmode(Display *dpy, Window root, int width, int height)
{
    const timing *t = nullptr;
    for (const timing &v : vesatimings)
        if (v.width == width && v.height == height)
            t = &v;
    if (!t)
        return false;

    XRRScreenResources *res = XRRGetScreenResources(dpy, root);
    if (!res)
        return false;
    bool added = false;
    RROutput output = 0;
    for (int i = 0; i < res->noutput && !output; ++i) {
        XRROutputInfo *info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
        if (info && info->connection == RR_Connected && info->crtc &&
            (res->outputs[i] == XRRGetOutputPrimary(dpy, root) || !XRRGetOutputPrimary(dpy, root)))
            output = res->outputs[i];
        if (info)
            XRRFreeOutputInfo(info);
    }
    if (!output && res->noutput > 0) {
        // No primary among the driving outputs: take the first that drives a crtc.
        for (int i = 0; i < res->noutput && !output; ++i) {
            XRROutputInfo *info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
            if (info && info->connection == RR_Connected && info->crtc)
                output = res->outputs[i];
            if (info)
                XRRFreeOutputInfo(info);
        }
    }
    if (output) {
        // A mode of that size the server knows already, or a new one.
        RRMode mode = 0;
        for (int i = 0; i < res->nmode && !mode; ++i) {
            const XRRModeInfo &m = res->modes[i];
            if (static_cast<int>(m.width) == width && static_cast<int>(m.height) == height)
                mode = m.id;
        }
        xerrortrap trap(dpy);
        if (!mode) {
            std::string name = std::to_string(width) + "x" + std::to_string(height);
            XRRModeInfo info{};
            info.width = static_cast<unsigned>(width);
            info.height = static_cast<unsigned>(height);
            info.dotClock = t->dotclock;
            info.hSyncStart = t->hsyncstart;
            info.hSyncEnd = t->hsyncend;
            info.hTotal = t->htotal;
            info.vSyncStart = t->vsyncstart;
            info.vSyncEnd = t->vsyncend;
            info.vTotal = t->vtotal;
            info.name = name.data();
            info.nameLength = static_cast<unsigned>(name.size());
            info.modeFlags = t->flags;
            mode = XRRCreateMode(dpy, root, &info);
        }
        if (mode && !trap.failed()) {
            XRRAddOutputMode(dpy, output, mode);
            added = !trap.failed();
        }
    }
    XRRFreeScreenResources(res);
    return added;
}

} // namespace

xrandrdisplay::xrandrdisplay() = default;
xrandrdisplay::~xrandrdisplay() = default;

screensize xrandrdisplay::current()
{
    if (Display *dpy = x11display()) {
        int eventbase = 0, errorbase = 0;
        return XRRQueryExtension(dpy, &eventbase, &errorbase) ? configsize(dpy) : rootsize(dpy);
    }
    if (qGuiApp && QGuiApplication::primaryScreen()) {
        const QSize s = QGuiApplication::primaryScreen()->size();
        return {s.width(), s.height()};
    }
    return {};
}

int xrandrdisplay::change(int width, int height)
{
    Display *dpy = x11display();
    if (!dpy)
        return dispchange::failed;
    if (width <= 0 || height <= 0)
        return dispchange::badmode;
    int eventbase = 0, errorbase = 0;
    if (!XRRQueryExtension(dpy, &eventbase, &errorbase))
        return dispchange::failed;
    const Window root = DefaultRootWindow(dpy);

    XRRScreenConfiguration *conf = XRRGetScreenInfo(dpy, root);
    if (!conf)
        return dispchange::failed;
    int index = sizeindex(conf, width, height);
    if (index < 0) {
        // The output does not list the size: offer it a standard mode first.
        XRRFreeScreenConfigInfo(conf);
        if (!addmode(dpy, root, width, height))
            return dispchange::badmode;
        conf = XRRGetScreenInfo(dpy, root);
        if (!conf)
            return dispchange::failed;
        index = sizeindex(conf, width, height);
        if (index < 0) {
            XRRFreeScreenConfigInfo(conf);
            return dispchange::badmode;
        }
    }

    Rotation rotation = RR_Rotate_0;
    XRRConfigCurrentConfiguration(conf, &rotation);
    Status status;
    bool xerror;
    {
        xerrortrap trap(dpy);
        status = XRRSetScreenConfig(dpy, conf, root, index, rotation, CurrentTime);
        xerror = trap.failed();
    }
    XRRFreeScreenConfigInfo(conf);
    if (status != RRSetConfigSuccess || xerror)
        return dispchange::failed;
    const screensize now = configsize(dpy);
    return now.width == width && now.height == height ? dispchange::successful : dispchange::failed;
}

} // namespace qv
