// The start's list of the game's files that are missing: what the game's
// readers would refuse counts as missing, so the notice names every file the
// game goes on without.
#include "flow/gamefiles.h"

#include "assets/picturefiles.h"
#include "tests/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace qv;

namespace fs = std::filesystem;

TEST(GameFiles, APipeAFolderOrAHugeFileInAFilesPlaceCountsAsMissing)
{
    QTemporaryDir dir;
    const programfolder folder(dir.path().toStdString());
    const fs::path build(QV_ASSET_DIR);
    fs::create_symlink(build / assets::picturesubfolder, folder.file(assets::picturesubfolder));
    for (const char *f : assets::soundfiles) fs::create_symlink(build / f, folder.file(f));
    for (const char *f : assets::themefiles) fs::create_symlink(build / f, folder.file(f));
    ASSERT_TRUE(missinggamefiles(folder).empty());

    for (const char *f : {"sound1.wav", "sound3.wav", "theme2.Mid"}) fs::remove(folder.file(f));
    ASSERT_EQ(mkfifo(folder.file("sound1.wav").c_str(), 0644), 0);
    qvtest::writefile(folder.file("sound3.wav"), "");
    fs::resize_file(folder.file("sound3.wav"), std::uintmax_t(1) << 30); // sparse
    fs::create_directory(folder.file("theme2.Mid"));
    EXPECT_EQ(missinggamefiles(folder), (std::vector<std::string>{"sound1.wav", "sound3.wav", "theme2.Mid"}));
}
