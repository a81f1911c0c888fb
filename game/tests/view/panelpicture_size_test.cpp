// Panel pictures fill their places exactly: a file of another size shows the
// panel's plain colour, as a missing one does.
#include "view/controls.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;

TEST(PanelPictureSize, APictureOfAnotherSizeThanItsPlaceShowsThePlainColour)
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(0x336699);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    QWidget parent;
    const QRect place(0, 0, 145, 34);
    QLabel *fits = ui::makepicture(&parent, write("fits.png", place.size()), place, 0x123456);
    QLabel *huge = ui::makepicture(&parent, write("huge.png", QSize(2000, 2000)), place, 0x123456);
    QLabel *missing = ui::makepicture(&parent, dir.filePath(QStringLiteral("none.png")), place, 0x123456);

    EXPECT_EQ(fits->pixmap().size(), place.size());
    for (QLabel *plain : {huge, missing}) {
        EXPECT_TRUE(plain->pixmap().isNull());
        EXPECT_TRUE(plain->autoFillBackground());
        EXPECT_EQ(plain->palette().color(QPalette::Window), QColor(0x123456));
    }
}
