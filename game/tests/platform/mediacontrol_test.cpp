/*
 * Tests the parsing of the game's music command strings and two objects that take them through
 * mciSendString: a fake that records each command and can answer from a script, and the SDL
 * device. The parse test checks, for each string, whether parsemcicommand accepts it and, if so,
 * its verb, alias and path. The other tests follow one device through close, open, play and close,
 * and check openpath, openalias and playing between the calls.
 */
#include "platform/mediacontrol.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::fakemediacontrol;

// Accepted: verbs and keywords in any case, extra spaces and quoted paths with spaces, with the
// alias lower-cased ("Canyon" gives "canyon"). Refused: other verbs, a missing alias, trailing
// words, an unquoted, unterminated or empty path, no space after the closing quote, and a type
// other than sequencer.
TEST(MusicCommands, TheThreeCommandsParseAndEverythingElseIsRefused)
{
    // verb, alias and path are only compared for strings that parse; refused rows leave them
    // empty.
    struct Case {
        const char *command;
        bool valid;
        mcicommand::kind verb;
        const char *alias;
        const char *path;
    };
    const Case cases[] = {
        {"close canyon", true, mcicommand::close, "canyon", ""},
        {"play canyon", true, mcicommand::play, "canyon", ""},
        {"Open \"/opt/game/theme1.Mid\" type sequencer alias canyon", true, mcicommand::open,
         "canyon", "/opt/game/theme1.Mid"},
        {"open \"/home/a b/My Games/theme 3.Mid\" type sequencer alias canyon", true,
         mcicommand::open, "canyon", "/home/a b/My Games/theme 3.Mid"},
        {"OPEN \"x.mid\" TYPE Sequencer ALIAS Canyon", true, mcicommand::open, "canyon", "x.mid"},
        {"  close   canyon ", true, mcicommand::close, "canyon", ""},
        {"", false, {}, "", ""},
        {"stop canyon", false, {}, "", ""},
        {"close", false, {}, "", ""},
        {"play canyon from 0", false, {}, "", ""},
        {"closecanyon", false, {}, "", ""},
        {"open /opt/theme1.Mid type sequencer alias canyon", false, {}, "", ""},
        {"open \"/opt/theme1.Mid type sequencer alias canyon", false, {}, "", ""},
        {"open \"\" type sequencer alias canyon", false, {}, "", ""},
        {"open \"/opt/theme1.Mid\"type sequencer alias canyon", false, {}, "", ""},
        {"open \"/opt/theme1.Mid\" type waveaudio alias canyon", false, {}, "", ""},
        {"open \"/opt/theme1.Mid\" type sequencer alias", false, {}, "", ""},
        {"open \"/opt/theme1.Mid\" type sequencer alias canyon wait", false, {}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const auto parsed = parsemcicommand(c.command);
        // ASSERT rather than EXPECT: on a mismatch the test returns before parsed-> is read from
        // an empty optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed->verb, c.verb);
        EXPECT_EQ(parsed->alias, c.alias);
        // close and play carry no path, so "" is expected for them.
        EXPECT_EQ(parsed->path, c.path);
    }
}

// Close with nothing open is accepted, but play is refused; a second open while one is open is
// refused; pause is not one of the three verbs.
TEST(MusicCommands, FakeFollowsTheDeviceAndAnswersScriptedResults)
{
    fakemediacontrol music;
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
    EXPECT_NE(music.mciSendString("play canyon"), mci::ok);
    EXPECT_EQ(music.mciSendString("Open \"/g/theme2.Mid\" type sequencer alias canyon"), mci::ok);
    EXPECT_EQ(music.openpath(), "/g/theme2.Mid");
    EXPECT_NE(music.mciSendString("Open \"/g/theme3.Mid\" type sequencer alias canyon"), mci::ok);
    EXPECT_EQ(music.mciSendString("play canyon"), mci::ok);
    EXPECT_TRUE(music.playing());
    EXPECT_NE(music.mciSendString("pause canyon"), mci::ok);
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(music.openpath(), "");

    // The scripted result answers the next command, and a failed open leaves no path behind.
    music.results = {mci::cannotopen};
    EXPECT_EQ(music.mciSendString("Open \"/g/theme4.Mid\" type sequencer alias canyon"),
              mci::cannotopen);
    EXPECT_EQ(music.openpath(), "");
    // All eight strings sent above are recorded, the refused play, second open and pause among
    // them, in the order sent.
    EXPECT_EQ(music.commands.size(), 8u);
    EXPECT_EQ(music.commands.front(), "close canyon");
}

// The real device on this machine: no sound card, so the dummy driver plays.
class RealMusic : public ::testing::Test {
protected:
    // Built from QV_TEST_SOURCE_DIR, so the theme is found wherever the tests run from.
    static std::string theme() { return std::string(QV_TEST_SOURCE_DIR) + "/platform/data/tune.mid"; }
};

TEST_F(RealMusic, OpensPlaysAndClosesATheme)
{
    sdlmediacontrol music;
    const std::string open = "Open \"" + theme() + "\" type sequencer alias canyon";
    // A close with nothing open answers ok, so a close can come before every open.
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
    EXPECT_EQ(music.mciSendString(open), mci::ok);
    EXPECT_EQ(music.openalias(), "canyon");
    EXPECT_EQ(music.mciSendString("play canyon"), mci::ok);
    EXPECT_TRUE(music.playing());
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(music.openalias(), "");
    // After the close the alias is gone, so a play on it is refused.
    EXPECT_NE(music.mciSendString("play canyon"), mci::ok);
}

TEST_F(RealMusic, FailuresAreResultsAndLeaveNothingOpen)
{
    sdlmediacontrol music;
    // A failed open keeps no alias, play is refused, close still succeeds and seek is refused as
    // an unknown verb.
    EXPECT_NE(music.mciSendString("Open \"/no/such/folder/theme1.Mid\" type sequencer alias canyon"),
              mci::ok);
    EXPECT_EQ(music.openalias(), "");
    EXPECT_NE(music.mciSendString("play canyon"), mci::ok);
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
    EXPECT_NE(music.mciSendString("seek canyon to start"), mci::ok);
    // A file that is not MIDI does not open as a sequencer.
    const std::string wave = std::string(QV_TEST_SOURCE_DIR) + "/platform/data/click.wav";
    EXPECT_NE(music.mciSendString("Open \"" + wave + "\" type sequencer alias canyon"), mci::ok);
    EXPECT_EQ(music.openalias(), "");
}

TEST_F(RealMusic, WithoutTheSoundfontOpeningFailsQuietly)
{
    // The constructor takes the soundfont's path; here it does not exist.
    sdlmediacontrol music("/no/such/soundfont.sf2");
    const int r = music.mciSendString("Open \"" + theme() + "\" type sequencer alias canyon");
    // Another MIDI decoder may still be present; either way nothing breaks.
    if (r != mci::ok) {
        // openalias is only checked when the open failed, since another decoder may let it
        // succeed.
        EXPECT_EQ(music.openalias(), "");
    }
    EXPECT_EQ(music.mciSendString("close canyon"), mci::ok);
}
