// Writing a file whole: a failure at any step of the write keeps the old file
// byte for byte and says why; a write killed before its rename leaves only a
// hidden temporary file that the next start removes, and nothing else of the
// folder is ever removed.
#include "rules/gamestatefile.h"
#include "rules/progressfile.h"
#include "rules/safewrite.h"
#include "tests/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace qv;
namespace fs = std::filesystem;

namespace {

enum class step { none, mkstemp, write, shortwrite, emptywrite, fchmod, fsync, close, rename, fsyncfolder };

// The real system calls, but one step fails with `error`. A write that
// "dies" skips the removal of its temporary file, as a killed process would.
class failingops : public fileops {
public:
    step failing = step::none;
    int error = EIO;
    bool dies = false;
    mutable std::vector<std::string> temps;

    int mkstemp(char *pattern) const override
    {
        if (failing == step::mkstemp) return fail();
        const int fd = fileops::mkstemp(pattern);
        temps.emplace_back(pattern);
        return fd;
    }
    ssize_t write(int fd, const void *data, std::size_t size) const override
    {
        if (failing == step::write) return fail();
        if (failing == step::emptywrite) return 0;
        if (failing == step::shortwrite) {
            // Half of it lands, then the disk is full.
            if (!wrote_) return wrote_ = true, fileops::write(fd, data, size / 2);
            return fail();
        }
        return fileops::write(fd, data, size);
    }
    int fchmod(int fd, mode_t mode) const override
    {
        return failing == step::fchmod ? fail() : fileops::fchmod(fd, mode);
    }
    int fsync(int fd) const override { return failing == step::fsync ? fail() : fileops::fsync(fd); }
    int close(int fd) const override
    {
        // The descriptor is gone either way, as with the system's close.
        const int r = fileops::close(fd);
        return failing == step::close ? fail() : r;
    }
    int rename(const char *from, const char *to) const override
    {
        return failing == step::rename ? fail() : fileops::rename(from, to);
    }
    int unlink(const char *path) const override { return dies ? 0 : fileops::unlink(path); }
    int fsyncfolder(const char *folder) const override
    {
        flushed.emplace_back(folder);
        return failing == step::fsyncfolder ? fail() : fileops::fsyncfolder(folder);
    }
    mutable std::vector<std::string> flushed;

private:
    int fail() const
    {
        errno = error;
        return -1;
    }
    mutable bool wrote_ = false;
};

struct folder {
    QTemporaryDir dir;
    std::string path(const std::string &name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    void put(const std::string &name, const std::string &bytes) const { qvtest::writefile(path(name), bytes); }
    std::string contents(const std::string &name) const { return qvtest::readfile(path(name)); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto &e : fs::directory_iterator(dir.path().toStdString())) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Makes a file look as if it was last written `age` ago.
    void age(const std::string &name, std::chrono::seconds age) const
    {
        fs::last_write_time(path(name), fs::file_time_type::clock::now() - age);
    }
};

// A byte string with every byte value and line ends of both kinds.
std::string oddbytes()
{
    std::string s = "old\r\nfile\n";
    for (int c = 0; c < 256; ++c) s += char(c);
    return s;
}

} // namespace

TEST(SafeWrite, AFailureAtAnyStepKeepsTheOldFileByteForByteAndSaysWhy)
{
    const struct {
        step failing;
        int error;
        const char *reason;
    } cases[] = {
        {step::mkstemp, EACCES, "Permission denied"},
        {step::write, ENOSPC, "No space left on device"},
        {step::shortwrite, ENOSPC, "No space left on device"},
        {step::emptywrite, 0, "No space left on device"},
        {step::fchmod, EPERM, "Operation not permitted"},
        {step::fsync, EIO, "Input/output error"},
        {step::close, EDQUOT, "Disk quota exceeded"},
        {step::rename, EXDEV, "Invalid cross-device link"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        folder f;
        f.put("config.dat", oddbytes());
        failingops ops;
        ops.failing = c.failing;
        ops.error = c.error;
        const safewriteoutcome w = writefilesafely(f.path("config.dat"), std::string(100000, '7'), ops);
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(w.reason(), c.reason);
        EXPECT_EQ(f.contents("config.dat"), oddbytes());
        EXPECT_EQ(f.names(), std::vector<std::string>{"config.dat"}); // no temporary file stays
    }
}

TEST(SafeWrite, BothWritersOfTheGameGoThroughIt)
{
    folder f;
    f.put("config.dat", "4,0,1,0,0,0,0,0,0,0,0,0\r\n");
    f.put("mission3.dat", oddbytes());
    failingops ops;
    ops.failing = step::fsync;
    ops.error = EIO;

    const progresswrite p = writeprogress(f.path("config.dat"), progress{}, ops);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.problem, "The progress could not be saved in config.dat (Input/output error).");

    auto cs = std::make_unique<citystate>();
    gamesetup gs;
    const fileoutcome g = writegamestate(f.path("mission3.dat"), *cs, gs, ops);
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.message, "The game could not be saved as \"mission3.dat\": Input/output error.");

    EXPECT_EQ(f.contents("config.dat"), "4,0,1,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(f.contents("mission3.dat"), oddbytes());
    EXPECT_EQ(f.names(), (std::vector<std::string>{"config.dat", "mission3.dat"}));
    // Each wrote beside its target under the game's own hidden name.
    ASSERT_EQ(ops.temps.size(), 2u);
    for (const std::string &t : ops.temps) {
        const std::string name = fs::path(t).filename();
        EXPECT_TRUE(istempname(name)) << name;
        EXPECT_EQ(fs::path(t).parent_path(), f.dir.path().toStdString());
    }
    EXPECT_EQ(fs::path(ops.temps[0]).filename().string().rfind(".config.dat.qvtmp-", 0), 0u);
    EXPECT_EQ(fs::path(ops.temps[1]).filename().string().rfind(".mission3.dat.qvtmp-", 0), 0u);
}

TEST(SafeWrite, ASuccessfulWriteReplacesTheFileAndLeavesNothingElse)
{
    folder f;
    f.put("town.sav", oddbytes());
    failingops ops;
    ASSERT_TRUE(writefilesafely(f.path("town.sav"), "new\r\n", ops).ok());
    EXPECT_EQ(f.contents("town.sav"), "new\r\n");
    EXPECT_EQ(f.names(), std::vector<std::string>{"town.sav"});
    const auto perms = fs::status(f.path("town.sav")).permissions();
    EXPECT_EQ(perms & fs::perms::all, fs::perms(0644));
    // The rename is flushed too, in the target's folder.
    EXPECT_EQ(ops.flushed, std::vector<std::string>{f.dir.path().toStdString()});

    // A folder that cannot be flushed does not undo a write already in place.
    failingops noflush;
    noflush.failing = step::fsyncfolder;
    EXPECT_TRUE(writefilesafely(f.path("town.sav"), "newer\r\n", noflush).ok());
    EXPECT_EQ(f.contents("town.sav"), "newer\r\n");
}

TEST(SafeWrite, AReplacedFileKeepsItsPermissions)
{
    folder f;
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
        f.put("town.sav", "old\r\n");
        fs::permissions(f.path("town.sav"), mode);
        ASSERT_TRUE(writefilesafely(f.path("town.sav"), "new\r\n").ok());
        EXPECT_EQ(f.contents("town.sav"), "new\r\n");
        EXPECT_EQ(fs::status(f.path("town.sav")).permissions() & fs::perms::all, mode);
    }
}

TEST(SafeWrite, ANameAsLongAsTheFileSystemTakesStillSaves)
{
    // The temporary name is longer than its target's; it must still fit.
    folder f;
    const std::string name = std::string(251, 'n') + gamestate::extension;
    ASSERT_TRUE(checksavename(std::string(251, 'n')).ok);
    failingops ops;
    const safewriteoutcome w = writefilesafely(f.path(name), "a game\r\n", ops);
    ASSERT_TRUE(w.ok()) << w.reason();
    EXPECT_EQ(f.contents(name), "a game\r\n");
    ASSERT_EQ(ops.temps.size(), 1u);
    EXPECT_TRUE(istempname(fs::path(ops.temps[0]).filename().string()));
}

TEST(SafeWrite, AKilledWriteLeavesOnlyAHiddenTemporaryFileThatTheNextStartRemoves)
{
    folder f;
    f.put("config.dat", "2,0,0,0,0,0,0,0,0,0,0,0\r\n");
    failingops ops;
    ops.failing = step::rename; // the process ends just before the rename
    ops.dies = true;
    EXPECT_FALSE(writeprogress(f.path("config.dat"), progress{}, ops).ok);
    EXPECT_EQ(f.contents("config.dat"), "2,0,0,0,0,0,0,0,0,0,0,0\r\n");
    const auto left = f.names();
    ASSERT_EQ(left.size(), 2u);
    const std::string temp = left[0];
    EXPECT_TRUE(istempname(temp)) << temp;

    // A start right after the kill leaves it: it could be another copy's write.
    EXPECT_EQ(removestaletemps(f.dir.path().toStdString()), 0);
    f.age(temp, std::chrono::minutes(2));
    EXPECT_EQ(removestaletemps(f.dir.path().toStdString()), 1);
    EXPECT_EQ(f.names(), std::vector<std::string>{"config.dat"});
}

TEST(SafeWrite, TheStartRemovesStaleTemporaryFilesOfTheGameAndNothingElse)
{
    folder f;
    const std::vector<std::string> stale = {".config.dat.qvtmp-a1B2c3", ".My town.sav.qvtmp-ZZZZZZ",
                                            ".mission2.dat.qvtmp-000000"};
    const std::vector<std::string> kept = {
        "config.dat",
        "config.dat.qvtmp-a1B2c3",    // not hidden: the player's
        ".config.dat.qvtmp-a1B2c",    // five characters
        ".config.dat.qvtmp-a1B2c34",  // seven characters
        ".config.dat.qvtmp-a1B2c!",   // not a letter or digit
        "..qvtmp-a1B2c3",             // no name before the mark
        ".config.dat.qvtemp-a1B2c3",  // another mark
        "config.dat.Ab12Cd",          // a name others may use
        ".qvsave-Ab12Cd",
        "town.sav",
    };
    for (const auto &n : stale) f.put(n, "half");
    for (const auto &n : kept) f.put(n, "mine");
    // A folder and a link with a temporary name are not the game's either.
    fs::create_directory(f.path(".saves.qvtmp-abcdef"));
    fs::create_symlink(f.path("town.sav"), f.path(".link.sav.qvtmp-abcdef"));
    // A fresh one may be another running copy's write in progress.
    f.put(".town.sav.qvtmp-fresh1", "writing");
    for (const auto &n : f.names())
        if (n != ".town.sav.qvtmp-fresh1") f.age(n, std::chrono::hours(3));

    EXPECT_EQ(removestaletemps(f.dir.path().toStdString()), int(stale.size()));

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".saves.qvtmp-abcdef", ".link.sav.qvtmp-abcdef", ".town.sav.qvtmp-fresh1"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(f.names(), expected);
    EXPECT_EQ(f.contents("town.sav"), "mine");
    // A folder that is not there is no error.
    EXPECT_EQ(removestaletemps(f.path("gone")), 0);
}

TEST(SafeWrite, TheStartLeavesAnotherUsersTemporaryFiles)
{
    // In a folder shared by several players, another one's game may be
    // writing: its temporary files are not this game's to remove.
    folder f;
    f.put(".town.sav.qvtmp-a1B2c3", "theirs");
    f.age(".town.sav.qvtmp-a1B2c3", std::chrono::hours(3));
    EXPECT_EQ(removestaletemps(f.dir.path().toStdString(), std::chrono::seconds(60), ::geteuid() + 1), 0);
    EXPECT_EQ(f.contents(".town.sav.qvtmp-a1B2c3"), "theirs");
    EXPECT_EQ(removestaletemps(f.dir.path().toStdString()), 1);
}
