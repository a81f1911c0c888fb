/*
 * Tests the platform services the game calls: SDL wave sound and its output shared with music, a
 * fake bundle that records calls and answers from scripts, the program folder's joining of paths,
 * and the real bundle on a machine with no sound card or X display. testdata builds paths into the
 * tests' data folder from QV_TEST_SOURCE_DIR.
 */
#include "platform/platform.h"
#include "testsupport/fakes.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::fakeplatform;

namespace {
std::string testdata(const char *name) { return std::string(QV_TEST_SOURCE_DIR) + "/platform/data/" + name; }
} // namespace

TEST(WaveSound, PlaysAsynchronouslyAndAMissingFileIsSilent)
{
    sdlwavesound sound; // no sound device here: the dummy driver takes over
    EXPECT_NE(sound.sndPlaySound(testdata("click.wav"), snd_async), 0);
    EXPECT_NE(sound.sndPlaySound(testdata("click.wav"), snd_async), 0); // replaces the first
    // A file that does not exist makes sndPlaySound return 0.
    EXPECT_EQ(sound.sndPlaySound(testdata("nothing.wav"), snd_async), 0);
}

TEST(WaveSound, SoundAndMusicShareTheOutput)
{
    // Either may be made and dropped first without closing the other's output.
    auto sound = std::make_unique<sdlwavesound>();
    sdlmediacontrol music;
    // The sound is dropped before the music opens; music still plays, and a new sound object can
    // play afterwards.
    sound.reset();
    EXPECT_EQ(music.mciSendString("Open \"" + testdata("tune.mid") + "\" type sequencer alias canyon"),
              mci::ok);
    EXPECT_EQ(music.mciSendString("play canyon"), mci::ok);
    sdlwavesound again;
    EXPECT_NE(again.sndPlaySound(testdata("click.wav"), snd_async), 0);
}

TEST(FakeServices, RecordWhatTheyWereAskedAndAnswerAsScripted)
{
    fakeplatform fake("/games/quorvale");
    platform &os = fake.services();

    os.sound.sndPlaySound(os.folder.file("sound3.wav"), snd_async);
    // played() lists bare names, though the call got the path joined to "/games/quorvale".
    EXPECT_EQ(fake.sound.played(), std::vector<std::string>{"sound3.wav"});
    EXPECT_EQ(fake.sound.calls[0].flags, snd_async);

    fake.display.size = {1024, 768};
    // Each change takes the next scripted answer; restart and badmode leave the size as it was,
    // successful sets it, and all three requests are recorded.
    fake.display.results = {dispchange::restart, dispchange::successful, dispchange::badmode};
    EXPECT_EQ(os.display.change(800, 600), dispchange::restart);
    EXPECT_EQ(os.display.current(), (screensize{1024, 768}));
    EXPECT_EQ(os.display.change(800, 600), dispchange::successful);
    EXPECT_EQ(os.display.current(), (screensize{800, 600}));
    EXPECT_EQ(os.display.change(1024, 768), dispchange::badmode);
    EXPECT_EQ(os.display.current(), (screensize{800, 600}));
    EXPECT_EQ(fake.display.requests.size(), 3u);

    fake.pointer.moveto(799, 3);
    std::int32_t x = 0, y = 0;
    EXPECT_NE(os.pointer.GetCursorPos(x, y), 0);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 3);

    int ticks = 0;
    auto t = os.clock.maketimer("Timer2", 200);
    t->ontick([&] { ++ticks; });
    t->start();
    // A 200 ms timer over 1000 ms of the fake clock ticks 5 times.
    fake.clock.advance(1000);
    EXPECT_EQ(ticks, 5);
}

TEST(ProgramFolder, JoinsNamesWithThePlatformSeparator)
{
    const std::string sep(1, QDir::separator().toLatin1());
    EXPECT_EQ(programfolder("/a b/game").file("theme1.Mid"), "/a b/game" + sep + "theme1.Mid");
    // A trailing separator is not doubled.
    EXPECT_EQ(programfolder("/a/").file("config.dat"), "/a/config.dat");
    // With no folder given, the application's own directory is used.
    EXPECT_EQ(programfolder().dir(), QCoreApplication::applicationDirPath().toStdString());
}

TEST(RealPlatform, BundlesTheRealServicesWithoutADevice)
{
    realplatform real; // here: no sound card, no X display on the offscreen platform
    platform &os = real.services();
    EXPECT_EQ(os.folder.dir(), QCoreApplication::applicationDirPath().toStdString());
    std::int32_t x = -1, y = -1;
    // GetCursorPos returns nonzero with no display, a close with nothing open answers ok and a
    // missing sound returns 0.
    EXPECT_NE(os.pointer.GetCursorPos(x, y), 0);
    EXPECT_EQ(os.music.mciSendString("close canyon"), mci::ok);
    EXPECT_EQ(os.sound.sndPlaySound(os.folder.file("no-such-sound.wav"), snd_async), 0);
    auto t = os.clock.maketimer("Timer100", 1000);
    // A new timer is not enabled until started.
    EXPECT_FALSE(t->enabled());
}

TEST(RealPlatform, StartedSoundPlaysAsOneOpenedAtItsFirstUse)
{
    // The game starts opening the output after its first window; the wave
    // tests above open it at the first effect.
    realplatform real;
    // startsound opens the output ahead of the first effect; a second call changes nothing.
    real.startsound();
    real.startsound(); // a second start changes nothing
    EXPECT_NE(real.services().sound.sndPlaySound(testdata("click.wav"), snd_async), 0);
}
