// config.dat read from its text and from the file: the two readers agree,
// also where the first line is longer than the file reader takes.
#include "rules/progressfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace qv;

TEST(ProgressReaders, TheTextAndTheFileReaderAgreeOnALineLongerThanTheReaderTakes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("config.dat")).toStdString();
    const std::string sound = "1,0,0,0,0,0,0,0,0,0,0,1";
    const std::string cases[] = {
        // The twelfth item runs across the end of what is read: "1" there, "1 ... 5" beyond.
        sound + std::string(4096 - sound.size(), ' ') + "5\r\n",
        sound + std::string(5000, ' ') + "\r\n",
        std::string(4095, ' ') + "\r\n",
    };
    for (const std::string &text : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        const progressread fromtext = parseprogress(text);
        const progressread fromfile = readprogress(path);
        EXPECT_EQ(fromtext.state, fromfile.state);
        EXPECT_EQ(fromtext.items, fromfile.items);
        EXPECT_EQ(fromtext.problem, fromfile.problem);
    }
}
