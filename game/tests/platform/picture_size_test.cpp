// Picture files of the wrong size: every picture of the game has a fixed
// size, and a file of another size is taken for a missing one.
#include "platform/picture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

using namespace qv;

namespace {

std::string writepng(const QTemporaryDir &dir, const char *name, int w, int h, QRgb colour,
                     const char *format = "PNG")
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
}

} // namespace

TEST(PictureSize, AFileOfAnotherSizeIsTakenForAMissingOne)
{
    QTemporaryDir dir;
    const std::string text = dir.filePath(QStringLiteral("text.png")).toStdString();
    {
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    const struct {
        const char *what;
        std::string path;
        bool loads;
    } cases[] = {
        {"its own size", writepng(dir, "fits.png", 64, 32, 0x336699), true},
        {"a huge one", writepng(dir, "huge.png", 2000, 2000, 0x336699), false},
        {"one column more", writepng(dir, "wide.png", 65, 32, 0x336699), false},
        {"one row less", writepng(dir, "low.png", 64, 31, 0x336699), false},
        {"width and height swapped", writepng(dir, "turned.png", 32, 64, 0x336699), false},
        {"no picture", text, false},
        // The suffix names the format to read first; the content decides.
        {"a BMP file named .png", writepng(dir, "bitmap.png", 64, 32, 0x336699, "BMP"), true},
        {"a PNG file named .bmp", writepng(dir, "png.bmp", 64, 32, 0x336699), true},
        {"a PNG file without suffix", writepng(dir, "bare", 64, 32, 0x336699), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        picture p;
        EXPECT_EQ(p.load(c.path, 64, 32, rgbwhite), c.loads);
        // Either way the board gets a piece of its size.
        EXPECT_EQ(p.width(), 64);
        EXPECT_EQ(p.height(), 32);
        EXPECT_EQ(p.pixel(10, 10), c.loads ? 0x336699u : rgbwhite);

        const QImage read = readpicturefile(c.path, 64, 32);
        EXPECT_EQ(read.isNull(), !c.loads);
    }
    // Without a size any picture is read.
    EXPECT_EQ(readpicturefile(cases[2].path, 0, 0).size(), QSize(65, 32));
}
