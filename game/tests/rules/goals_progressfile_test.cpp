// The progress file config.dat: its line, reading a sound, damaged or missing
// file, and replacing it without ever leaving it half written.
#include "rules/progressfile.h"
#include "tests/files.h"
#include "tests/pipes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <csignal>
#include <sys/resource.h>

using namespace qv;

namespace {

struct progressdir {
    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("config.dat")).toStdString();

    void put(const std::string &bytes) const { qvtest::writefile(path, bytes); }
    std::string contents(const std::string &file) const { return qvtest::readfile(file); }
    std::string contents() const { return contents(path); }
    int files() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path().toStdString())) ++n;
        return n;
    }
};

// The items back out of the launch settings, as setprogress put them in.
progress progressof(const gamesetup &gs)
{
    progress p;
    p.mission = whole(gs.gamemode);
    p.item2 = gs.configitem2.get();
    for (int k = 1; k <= 10; ++k) p.puzzlesolved[k - 1] = whole(gs.puzzlesolved(k));
    return p;
}

progress sample()
{
    progress p;
    p.mission = 3;
    p.item2 = -7;
    p.puzzlesolved[0] = 1;
    p.puzzlesolved[9] = 1;
    return p;
}

} // namespace

TEST(ProgressFile, TheLineHoldsTwelveItemsWithoutBlanksEndedByCrLf)
{
    EXPECT_EQ(progresstext(progress{}), "1,0,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(progresstext(sample()), "3,-7,1,0,0,0,0,0,0,0,0,1\r\n");
}

TEST(ProgressFile, ASoundFileReadsBackWhatWasWritten)
{
    progressdir d;
    ASSERT_TRUE(writeprogress(d.path, sample()).ok);
    EXPECT_EQ(d.contents(), "3,-7,1,0,0,0,0,0,0,0,0,1\r\n");
    const progressread r = readprogress(d.path);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.problem.empty());
    EXPECT_EQ(r.items, sample());
    EXPECT_EQ(d.files(), 1); // no temporary file left behind
}

TEST(ProgressFile, ReadersAcceptWhatTheFormatAllows)
{
    struct row {
        const char *text;
        std::int32_t mission, item2;
    } rows[] = {
        {"11,2147483647,1,1,1,1,1,1,1,1,1,1\r\n", 11, 2147483647},
        {"4,-2147483648,0,0,0,0,0,0,0,0,0,0", 4, -2147483647 - 1}, // no line end
        {"2,5,0,0,0,0,0,0,0,0,0,0\nrubbish on the next line", 2, 5},
        {"2,5,0,0,0,0,0,0,0,0,0,0,99,extra", 2, 5}, // items past the twelfth are not read
        {" 6 , 1 ,0,0,0,0,0,0,0,0,0,0\r\n", 6, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        const progressread got = parseprogress(r.text);
        EXPECT_TRUE(got.ok());
        EXPECT_EQ(got.items.mission, r.mission);
        EXPECT_EQ(got.items.item2, r.item2);
    }
}

TEST(ProgressFile, ADamagedFileKeepsTheItemsThatReadWellAndSaysSo)
{
    struct row {
        const char *text;
        progress expected;
    };
    progress flagsonly;
    flagsonly.puzzlesolved = {1, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    progress missionfive;
    missionfive.mission = 5;
    progress itemtwo;
    itemtwo.mission = 4;
    itemtwo.item2 = 9;
    const row rows[] = {
        {"", progress{}},
        {"5", missionfive},                                   // short
        {"5,0,0,0", missionfive},                             // short
        {"x,0,1,1,0,0,0,0,0,0,0,1\r\n", flagsonly},           // item 1 not a number
        {"0,0,1,1,0,0,0,0,0,0,0,1\r\n", flagsonly},           // item 1 out of range
        {"12,0,1,1,0,0,0,0,0,0,0,1\r\n", flagsonly},          // item 1 out of range
        {"4,9,2,0,0,0,0,0,0,0,0,0\r\n", itemtwo},             // a flag of 2
        {"4,9,0,-1,0,0,0,0,0,0,0,0\r\n", itemtwo},            // a flag of -1
        {"4,9,0,0,0,0,0,0,0,0,0,1.5\r\n", itemtwo},           // a fraction
        {"5,2147483648,0,0,0,0,0,0,0,0,0,0\r\n", missionfive}, // item 2 beyond 32 bits
        {"5,,0,0,0,0,0,0,0,0,0,0\r\n", missionfive},           // an empty item
        {"5,\"0\",0,0,0,0,0,0,0,0,0,0\r\n", missionfive},      // quotes
        {"\r\n5,0,0,0,0,0,0,0,0,0,0,0\r\n", progress{}},       // an empty first line
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        const progressread got = parseprogress(r.text);
        EXPECT_EQ(got.state, progressstate::damaged);
        EXPECT_NE(got.problem.find("config.dat is damaged"), std::string::npos);
        EXPECT_EQ(got.items, r.expected);
    }
}

TEST(ProgressFile, AMissingFileReadsAsAPlayerWhoHasWonNothing)
{
    progressdir d;
    const progressread r = readprogress(d.path);
    EXPECT_EQ(r.state, progressstate::missing);
    EXPECT_EQ(r.items, progress{});
    EXPECT_NE(r.problem.find("config.dat is missing"), std::string::npos);
    EXPECT_EQ(d.files(), 0); // reading creates nothing
}

TEST(ProgressFile, AFolderInPlaceOfTheFileIsUnreadable)
{
    progressdir d;
    std::filesystem::create_directory(d.path);
    const progressread r = readprogress(d.path);
    EXPECT_EQ(r.state, progressstate::unreadable);
    EXPECT_EQ(r.items, progress{});
    EXPECT_NE(r.problem.find("cannot be read"), std::string::npos);
}

// A pipe would hold the game's start for ever, a device never end; a file
// of gigabytes is no progress file either. None of them is read, nor copied.
TEST(ProgressFile, APipeADeviceOrAHugeFileIsUnreadableAndNeverWaitedOn)
{
    const std::string unreadable = "The progress file config.dat cannot be read (";
    const struct {
        const char *what;
        std::function<void(const std::string &)> make; // none: a watched pipe
        const char *reason;
    } cases[] = {
        {"pipe", nullptr, "it is not a file"},
        {"device", [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); }, "it is not a file"},
        {"huge",
         [](const std::string &p) {
             qvtest::writefile(p, "1,0,0,0,0,0,0,0,0,0,0,0\r\n");
             std::filesystem::resize_file(p, std::uintmax_t(1) << 30); // sparse
         },
         "it is far too large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        progressdir d;
        std::optional<qvtest::watchedpipe> pipe;
        if (c.make)
            c.make(d.path);
        else
            pipe.emplace(d.path);
        const progressread r = readprogress(d.path);
        EXPECT_EQ(r.state, progressstate::unreadable);
        EXPECT_EQ(r.items, progress{});
        EXPECT_EQ(r.problem, unreadable + c.reason + "): no mission or puzzle counts as won for now.");
        EXPECT_FALSE(keepdamagedcopy(d.path));
        EXPECT_FALSE(std::filesystem::exists(damagedcopypath(d.path)));
        EXPECT_FALSE(pipe && pipe->opened());
    }
}

TEST(ProgressFile, AFailedWriteLeavesTheOldFileAsItWasAndSaysWhy)
{
    progressdir d;
    d.put("7,1,0,0,0,0,0,0,0,0,0,0\r\n");
    // No file may grow past 0 bytes: the write of the new line fails, even for root.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit none = old;
    none.rlim_cur = 0;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &none);
    const progresswrite w = writeprogress(d.path, sample());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.problem.find("could not be saved in config.dat"), std::string::npos);
    EXPECT_EQ(d.contents(), "7,1,0,0,0,0,0,0,0,0,0,0\r\n");
    EXPECT_EQ(d.files(), 1); // the temporary file is gone again
}

TEST(ProgressFile, AWriteThatCannotTakeTheFilesPlaceLeavesNoTemporaryFile)
{
    progressdir d;
    // A missing folder: not even the temporary file can be made.
    progresswrite w = writeprogress(d.dir.filePath(QStringLiteral("gone/config.dat")).toStdString(), sample());
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.problem.empty());
    EXPECT_EQ(d.files(), 0);
    // A folder of that name with something in it: the rename fails.
    std::filesystem::create_directories(d.path + "/inside");
    w = writeprogress(d.path, sample());
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.problem.find("could not be saved in config.dat"), std::string::npos);
    EXPECT_EQ(d.files(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(d.path));
}

TEST(ProgressFile, ADamagedFileCanBeKeptBesideItBeforeItIsReplaced)
{
    progressdir d;
    d.put("garbage\r\n");
    ASSERT_TRUE(keepdamagedcopy(d.path));
    ASSERT_TRUE(writeprogress(d.path, sample()).ok);
    EXPECT_EQ(d.contents(damagedcopypath(d.path)), "garbage\r\n");
    EXPECT_EQ(d.contents(), progresstext(sample()));
}

TEST(ProgressFile, TheItemsTravelThroughTheLaunchSettings)
{
    gamesetup gs;
    setprogress(gs, sample());
    EXPECT_EQ(gs.gamemode, 3);
    EXPECT_EQ(gs.configitem2.get(), -7);
    EXPECT_EQ(gs.puzzlesolved(1), 1);
    EXPECT_EQ(gs.puzzlesolved(2), 0);
    EXPECT_EQ(gs.puzzlesolved(10), 1);
    EXPECT_EQ(progressof(gs), sample());
}
