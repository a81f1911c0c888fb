// The display mode through XRandR, on X servers of the tests' own.
#include <QGuiApplication>

#include "platform/display.h"
#include "platform/display_xvfb.h"

#include <dlfcn.h>

using namespace qv;
using namespace qvtest;

namespace {

constexpr screensize desktop{1024, 768};
constexpr screensize menu{800, 600};

TEST(RealDisplay, WithoutAnXDisplayAChangeFailsAndNothingCrashes)
{
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    xrandrdisplay display(QV_GUARDIAN_PATH);
    EXPECT_EQ(display.change(800, 600), dispchange::failed);
    EXPECT_GT(display.current().width, 0);
    EXPECT_EQ(display.guardianpid(), 0);
}

class RealDisplayOnXvfb : public ::testing::TestWithParam<output> {};

TEST_P(RealDisplayOnXvfb, SwitchesTo800By600AndBackLeavingTheOutputsModesAsTheyWere)
{
    desktopscreen s(GetParam());
    ASSERT_TRUE(s.server.running());
    const xviewer &look = s.look;
    ASSERT_EQ(look.size(), desktop);

    xrandrdisplay display(QV_GUARDIAN_PATH, s.server.name());
    EXPECT_EQ(display.current(), desktop);
    ASSERT_EQ(display.change(800, 600), dispchange::successful);
    EXPECT_EQ(display.current(), menu);
    EXPECT_EQ(look.size(), menu);
    EXPECT_EQ(display.change(800, 600), dispchange::successful); // again, already there
    EXPECT_EQ(display.change(1234, 567), dispchange::badmode);
    EXPECT_EQ(look.size(), menu);
    EXPECT_EQ(look.modes().size(), s.before.size() + (GetParam() == output::lacks800by600 ? 1 : 0));

    EXPECT_EQ(display.change(1024, 768), dispchange::successful);
    EXPECT_TRUE(s.asbefore()) << s.describe();
}

INSTANTIATE_TEST_SUITE_P(, RealDisplayOnXvfb,
                         ::testing::Values(output::lacks800by600, output::lists800by600),
                         [](const auto &info) { return outputname(info.param); });

// The switch itself refused by the server, once the mode is on the output's
// list (the game's and the guardian's own code calls this one).
bool refuseswitch = false;

struct failedswitch {
    const char *screen;
    bool refused;       // the server refuses the switch; else the screen cannot grow
    bool madeelsewhere; // another client made the mode; the game only lists it
};

// However the switch fails, the output's list is as before: an added mode is
// taken off again, whether the game made it or found one that another client
// made (a screen of 640 by 480 cannot take an 800 by 600 mode at all).
TEST(RealDisplayOnXvfbFailing, AFailedSwitchLeavesNoAddedMode)
{
    for (const failedswitch &c : {failedswitch{"640x480", false, false}, failedswitch{"1024x768", true, false},
                                  failedswitch{"1024x768", true, true}}) {
        SCOPED_TRACE(std::string(c.screen) + (c.madeelsewhere ? ", mode made by another client" : ""));
        xvfb server(c.screen);
        ASSERT_TRUE(server.running());
        xviewer look(server.name());
        if (c.madeelsewhere)
            look.make800by600(false); // known to the server, not on the output's list
        const auto before = look.modes();
        const screensize size = look.size();

        xrandrdisplay display(QV_GUARDIAN_PATH, server.name());
        refuseswitch = c.refused;
        EXPECT_NE(display.change(800, 600), dispchange::successful);
        refuseswitch = false;
        EXPECT_EQ(look.size(), size);
        EXPECT_EQ(look.modes(), before);
    }
}

} // namespace

extern "C" Status XRRSetScreenConfig(Display *dpy, XRRScreenConfiguration *config, Drawable draw, int size_index,
                                     Rotation rotation, Time timestamp)
{
    if (refuseswitch)
        return RRSetConfigFailed;
    using call = Status (*)(Display *, XRRScreenConfiguration *, Drawable, int, Rotation, Time);
    static const auto real = reinterpret_cast<call>(dlsym(RTLD_NEXT, "XRRSetScreenConfig"));
    return real(dpy, config, draw, size_index, rotation, timestamp);
}
