// The guardian that puts the screen back when the game leaves it switched.
#include <QGuiApplication>

#include "platform/display.h"
#include "platform/display_xvfb.h"
#include "platform/guardianlink.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using namespace qvtest;

namespace {

constexpr screensize menu{800, 600};

class DisplayGuardian : public ::testing::TestWithParam<output> {};

// The display object goes without switching back, as when the game is
// killed: only the guardian is left to put the screen back.
TEST_P(DisplayGuardian, PutsTheScreenBackWhenTheGameLeavesItSwitched)
{
    desktopscreen s(GetParam());
    ASSERT_TRUE(s.server.running());

    pid_t guardian = 0;
    {
        xrandrdisplay display(QV_GUARDIAN_PATH, s.server.name());
        ASSERT_EQ(display.change(800, 600), dispchange::successful);
        guardian = display.guardianpid();
        ASSERT_GT(guardian, 0);
        ASSERT_EQ(s.look.size(), menu);
    }
    EXPECT_TRUE(within(1000ms, [&] { return s.asbefore(); })) << s.describe();
    EXPECT_TRUE(waitend(guardian, 1000ms));
}

INSTANTIATE_TEST_SUITE_P(, DisplayGuardian, ::testing::Values(output::lacks800by600, output::lists800by600),
                         [](const auto &info) { return outputname(info.param); });

// Once the game has switched back and said so, a later change by someone
// else is not the guardian's to undo.
TEST(DisplayGuardianAfterRestore, LeavesTheScreenAloneOnceTheGameHasPutItBack)
{
    xvfb server;
    ASSERT_TRUE(server.running());
    xviewer look(server.name());
    look.make800by600();

    pid_t guardian = 0;
    {
        xrandrdisplay display(QV_GUARDIAN_PATH, server.name());
        ASSERT_EQ(display.change(800, 600), dispchange::successful);
        ASSERT_EQ(display.change(1024, 768), dispchange::successful);
        guardian = display.guardianpid();
        ASSERT_EQ(xscreen::setsize(look.dpy(), 800, 600), dispchange::successful);
    }
    // The display object waited for it; it is gone.
    EXPECT_EQ(kill(guardian, 0), -1);
    EXPECT_EQ(look.size(), menu);
}

TEST(DisplayGuardianAlone, EndsWithTheXServer)
{
    xvfb server;
    ASSERT_TRUE(server.running());
    int link[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link), 0);
    const pid_t guardian = spawn({QV_GUARDIAN_PATH, server.name(), "1024x768"}, {}, link[1], guardianlink::fd);
    close(link[1]);
    ASSERT_GT(guardian, 0);
    pollfd p{link[0], POLLIN, 0};
    char word = 0;
    ASSERT_EQ(poll(&p, 1, 10000), 1);
    ASSERT_EQ(read(link[0], &word, 1), 1);
    EXPECT_EQ(word, guardianlink::ready);

    server.stop();
    const auto ended = waitend(guardian, 1000ms);
    EXPECT_TRUE(ended);
    if (!ended)
        killchild(guardian);
    close(link[0]);
}

TEST(DisplayGuardianAlone, AMissingGuardianDoesNotStopTheSwitch)
{
    xvfb server;
    ASSERT_TRUE(server.running());
    xrandrdisplay display("/nonexistent/quorvale-guardian", server.name());
    EXPECT_EQ(display.change(800, 600), dispchange::successful);
    EXPECT_EQ(display.guardianpid(), 0);
    EXPECT_EQ(display.change(1024, 768), dispchange::successful);
}

} // namespace
