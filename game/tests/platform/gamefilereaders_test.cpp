// The platform's readers of the game's pictures, sounds and themes take only
// plain files: a pipe or a device in a file's place is refused like a missing
// file, without waiting on it; the pipe is never even opened.
#include "platform/mediacontrol.h"
#include "platform/picture.h"
#include "platform/sound.h"

#include "tests/pipes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace qv;

TEST(GameFileReaders, APipeOrADeviceInAFilesPlaceIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    sdlwavesound sound; // no sound device here: the dummy driver takes over
    sdlmediacontrol music;
    const struct {
        const char *file;
        std::function<bool(const std::string &)> read; // true when the file was taken
    } readers[] = {
        {"0a.png", [](const std::string &p) { return !readpicturefile(p, 64, 32).isNull(); }},
        {"sound1.wav", [&](const std::string &p) { return sound.sndPlaySound(p, snd_async) != 0; }},
        {"theme1.Mid",
         [&](const std::string &p) {
             return music.mciSendString("Open \"" + p + "\" type sequencer alias canyon") == mci::ok;
         }},
    };
    for (const auto &r : readers) {
        SCOPED_TRACE(r.file);
        const std::string pipepath = dir.filePath(QStringLiteral("pipe-") + r.file).toStdString();
        qvtest::watchedpipe pipe(pipepath);
        EXPECT_FALSE(r.read(pipepath));
        EXPECT_FALSE(pipe.opened());

        const std::string device = dir.filePath(QStringLiteral("zero-") + r.file).toStdString();
        std::filesystem::create_symlink("/dev/zero", device);
        EXPECT_FALSE(r.read(device));
    }
}
