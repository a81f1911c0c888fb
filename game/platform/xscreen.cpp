/*
 * Reads and changes the X screen's size through RandR using only Xlib. current() asks the server
 * for the size in force, falling back to the root window's geometry. setsize() picks an entry of
 * the screen's size list and reads the size back to confirm the switch. addmode() puts one of the
 * fixed 60 Hz timings on the main output's mode list, and removemode() takes it off again.
 * Requests that may fail run inside an errortrap, whose handler only raises a flag that failed()
 * reads after a sync.
 */
#include "platform/xscreen.h"

#include <algorithm>
#include <array>
#include <string>

namespace qv::xscreen {

namespace {

bool xerrorseen = false;
int catchxerror(Display *, XErrorEvent *)
{
    // Returning, instead of exiting as Xlib's default handler does, lets the caller go on and
    // check the flag.
    xerrorseen = true;
    return 0;
}

// Standard VESA timings at 60 Hz, for outputs that do not list a size.
struct timing {
    int width, height;
    unsigned long dotclock;
    unsigned hsyncstart, hsyncend, htotal;
    unsigned vsyncstart, vsyncend, vtotal;
    unsigned long flags;
};
// addmode picks a row by exact width and height, so any other size cannot be added.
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

bool drivesacrtc(Display *dpy, XRRScreenResources *res, RROutput output)
{
    XRROutputInfo *info = XRRGetOutputInfo(dpy, res, output);
    // An output counts only while it is connected and has a crtc assigned.
    const bool drives = info && info->connection == RR_Connected && info->crtc;
    if (info)
        XRRFreeOutputInfo(info);
    return drives;
}

RRMode createmode(Display *dpy, const timing &t)
{
    std::string name = std::to_string(t.width) + "x" + std::to_string(t.height);
    XRRModeInfo info{};
    info.width = static_cast<unsigned>(t.width);
    info.height = static_cast<unsigned>(t.height);
    info.dotClock = t.dotclock;
    info.hSyncStart = t.hsyncstart;
    info.hSyncEnd = t.hsyncend;
    info.hTotal = t.htotal;
    info.vSyncStart = t.vsyncstart;
    info.vSyncEnd = t.vsyncend;
    info.vTotal = t.vtotal;
    info.name = name.data();
    info.nameLength = static_cast<unsigned>(name.size());
    info.modeFlags = t.flags;
    return XRRCreateMode(dpy, DefaultRootWindow(dpy), &info);
}

} // namespace

errortrap::errortrap(Display *dpy) : dpy_(dpy)
{
    // Syncing first delivers errors of earlier requests before the flag is cleared, so they never
    // count against this trap.
    XSync(dpy_, False);
    xerrorseen = false;
    previous_ = XSetErrorHandler(catchxerror);
}

errortrap::~errortrap()
{
    // This last sync sends the trapped requests' errors to this handler before the earlier one is
    // restored.
    XSync(dpy_, False);
    XSetErrorHandler(previous_);
}

bool errortrap::failed()
{
    // Requests are buffered, so the sync makes the server answer every one sent so far before the
    // flag is read.
    XSync(dpy_, False);
    return xerrorseen;
}

screensize current(Display *dpy)
{
    int eventbase = 0, errorbase = 0;
    if (!XRRQueryExtension(dpy, &eventbase, &errorbase))
        return rootsize(dpy);
    XRRScreenConfiguration *conf = XRRGetScreenInfo(dpy, DefaultRootWindow(dpy));
    if (!conf)
        return rootsize(dpy);
    Rotation rotation;
    const SizeID now = XRRConfigCurrentConfiguration(conf, &rotation);
    int count = 0;
    XRRScreenSize *sizes = XRRConfigSizes(conf, &count);
    const screensize s =
        now < count ? screensize{sizes[now].width, sizes[now].height} : rootsize(dpy);
    XRRFreeScreenConfigInfo(conf);
    return s;
}

int setsize(Display *dpy, int width, int height)
{
    const Window root = DefaultRootWindow(dpy);
    XRRScreenConfiguration *conf = XRRGetScreenInfo(dpy, root);
    if (!conf)
        return dispchange::failed;
    const int index = sizeindex(conf, width, height);
    if (index < 0) {
        XRRFreeScreenConfigInfo(conf);
        return dispchange::badmode;
    }
    // The switch keeps the rotation in force, so only the size changes.
    Rotation rotation = RR_Rotate_0;
    XRRConfigCurrentConfiguration(conf, &rotation);
    Status status;
    bool xerror;
    {
        errortrap trap(dpy);
        status = XRRSetScreenConfig(dpy, conf, root, index, rotation, CurrentTime);
        xerror = trap.failed();
    }
    XRRFreeScreenConfigInfo(conf);
    if (status != RRSetConfigSuccess || xerror)
        return dispchange::failed;
    // A success status is not taken as proof: the size is read back and must equal the one asked
    // for.
    return current(dpy) == screensize{width, height} ? dispchange::successful : dispchange::failed;
}

RROutput mainoutput(Display *dpy)
{
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources *res = XRRGetScreenResources(dpy, root);
    if (!res)
        return 0;
    RROutput output = 0;
    const RROutput primary = XRRGetOutputPrimary(dpy, root);
    if (primary && drivesacrtc(dpy, res, primary))
        output = primary;
    for (int i = 0; i < res->noutput && !output; ++i)
        if (drivesacrtc(dpy, res, res->outputs[i]))
            output = res->outputs[i];
    XRRFreeScreenResources(res);
    return output;
}

std::vector<RRMode> outputmodes(Display *dpy, RROutput output)
{
    std::vector<RRMode> modes;
    XRRScreenResources *res = XRRGetScreenResources(dpy, DefaultRootWindow(dpy));
    if (!res)
        return modes;
    if (XRROutputInfo *info = XRRGetOutputInfo(dpy, res, output)) {
        modes.assign(info->modes, info->modes + info->nmode);
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(res);
    return modes;
}

bool addmode(Display *dpy, int width, int height, addedmode &added)
{
    const auto t = std::find_if(vesatimings.begin(), vesatimings.end(), [&](const timing &v) {
        return v.width == width && v.height == height;
    });
    const RROutput output = mainoutput(dpy);
    if (t == vesatimings.end() || !output)
        return false;

    // A mode of that size that the server knows already, or a new one.
    added = addedmode{output, 0, false};
    // A mode of that exact size that the server already knows is reused and marked not created, so
    // removemode will not destroy it.
    if (XRRScreenResources *res = XRRGetScreenResources(dpy, DefaultRootWindow(dpy))) {
        for (int i = 0; i < res->nmode && !added.mode; ++i)
            if (static_cast<int>(res->modes[i].width) == width &&
                static_cast<int>(res->modes[i].height) == height)
                added.mode = res->modes[i].id;
        XRRFreeScreenResources(res);
    }
    errortrap trap(dpy);
    if (!added.mode) {
        added.mode = createmode(dpy, *t);
        // A zero id or an error from the server ends the attempt with nothing added.
        added.created = added.mode && !trap.failed();
        if (!added.created)
            return false;
    }
    XRRAddOutputMode(dpy, output, added.mode);
    if (!trap.failed())
        return true;
    // If the server refuses the addition, it is undone, and the mode is destroyed as well if it
    // was made here.
    removemode(dpy, added);
    return false;
}

void removemode(Display *dpy, const addedmode &added)
{
    // The trap swallows a refused deletion or destruction, as when the mode is still in use.
    errortrap trap(dpy);
    XRRDeleteOutputMode(dpy, added.output, added.mode);
    if (added.created)
        XRRDestroyMode(dpy, added.mode);
}

} // namespace qv::xscreen
