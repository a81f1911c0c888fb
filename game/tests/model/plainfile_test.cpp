// The game's own files read whole: only a plain file of a size the game
// could have written is read; a pipe, a folder, a device or a huge file is
// refused before anything of it is read, and a pipe is never even opened.
#include "model/plainfile.h"

#include "tests/files.h"
#include "tests/pipes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

using namespace qv;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bound = 1000;

struct files {
    QTemporaryDir dir;
    std::string path(const char *name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
};

} // namespace

TEST(PlainFile, APlainFileIsReadWholeAndEverythingElseIsRefusedUnread)
{
    files d;
    const std::string bytes("line one\r\n\0binary\xff", 18);
    qvtest::writefile(d.path("plain"), bytes);
    qvtest::writefile(d.path("full"), std::string(bound, 'x'));
    fs::create_symlink(d.path("plain"), d.path("linked"));
    fs::create_directory(d.path("folder"));
    fs::create_symlink("/dev/zero", d.path("endless"));
    // Sparse: as long as it says, without taking the disk.
    qvtest::writefile(d.path("huge"), "");
    fs::resize_file(d.path("huge"), bound + 1);
    qvtest::watchedpipe pipe(d.path("pipe"));

    const struct {
        const char *name;
        plainfilestate state;
        std::string content;
        const char *reason;
    } cases[] = {
        {"plain", plainfilestate::ok, bytes, ""},
        {"full", plainfilestate::ok, std::string(bound, 'x'), ""},
        {"linked", plainfilestate::ok, bytes, ""},
        {"missing", plainfilestate::missing, "", "No such file or directory"},
        {"folder", plainfilestate::notafile, "", "it is not a file"},
        {"pipe", plainfilestate::notafile, "", "it is not a file"},
        {"endless", plainfilestate::notafile, "", "it is not a file"},
        {"huge", plainfilestate::toolarge, "", "it is far too large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const plainfile r = readplainfile(d.path(c.name), bound);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.ok(), c.state == plainfilestate::ok);
        EXPECT_EQ(r.content, c.content);
        EXPECT_EQ(r.reason(), c.reason);
        // The look without reading says the same.
        EXPECT_EQ(plainfilecheck(d.path(c.name), bound), c.state);
    }
    EXPECT_FALSE(pipe.opened());
}
