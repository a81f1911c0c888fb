// The generated pictures as the picture tests read them, and the scenery of
// one map size put together on the board the way the game ORs it in.
#pragma once

#include "assets/picturefiles.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace qvtest {

inline QString picturePath(const char *file)
{
    return QString(QV_ASSET_DIR) + "/" + qv::assets::picturesubfolder + "/" + file;
}

inline QImage loadPicture(const char *file)
{
    QImage img(picturePath(file));
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

inline constexpr QRgb white = 0xffffffff, black = 0xff000000;
inline QRgb rgb(QRgb c) { return c | 0xff000000; }
inline double luma(QRgb c) { return 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c); }

// Where the board ORs each scenery picture: (file, left, top, map size of the
// missions that show it). The pictures of one map size are shown together.
struct Placed {
    const char *file;
    int left, top, size;
};
inline constexpr Placed sceneryPlaces[] = {
    {"48b.png", 73, 29, 18},  {"48a.png", 983, 67, 22}, {"22b.png", 455, 202, 22},
    {"53a.png", 821, 19, 22}, {"53b.png", 699, 80, 22}, {"53b.png", 577, 141, 22},
    {"53b.png", 333, 263, 22}, {"53b.png", 211, 324, 22}, {"53b.png", 89, 385, 22},
    {"62a.png", 508, 254, 12},
};
inline constexpr int boardWidth = 1984, boardHeight = 1056;

// The first and last cell of the playable square of a map size.
inline int squareMargin(int size) { return (30 - size) / 2; }
inline int squareEnd(int size) { return squareMargin(size) + size; }

// The left and top of a cell's flat piece on the board.
inline int cellLeft(int x, int y) { return 32 * (x - y) + 960; }
inline int cellTop(int x, int y) { return 16 * (x + y) + 32; }

// Board pixels on the playable square of a map size.
inline bool onSquare(int X, int Y, int size)
{
    const int m = squareMargin(size), e = squareEnd(size);
    for (int cy = m; cy <= e; ++cy)
        for (int cx = m; cx <= e; ++cx)
            if (qv::assets::insidediamond(X - cellLeft(cx, cy), Y - cellTop(cx, cy)))
                return true;
    return false;
}

// The scenery of one map size ORed onto a black board, with how many
// pictures cover each pixel and how many pixels two pictures paint in
// different colours (which the OR would garble).
struct Composite {
    QImage board{boardWidth, boardHeight, QImage::Format_RGB32};
    std::vector<int> cover = std::vector<int>(size_t(boardWidth) * boardHeight);
    int clashes = 0;
    bool covered(int X, int Y) const
    {
        return X >= 0 && Y >= 0 && X < boardWidth && Y < boardHeight && cover[size_t(Y) * boardWidth + X] > 0;
    }
};

inline Composite composeScenery(int size)
{
    Composite c;
    c.board.fill(Qt::black);
    for (const Placed &p : sceneryPlaces) {
        if (p.size != size)
            continue;
        const QImage img = loadPicture(p.file);
        EXPECT_FALSE(img.isNull()) << p.file;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int X = p.left + x, Y = p.top + y;
                if (X >= boardWidth || Y >= boardHeight)
                    continue;
                const QRgb was = rgb(c.board.pixel(X, Y)), add = rgb(img.pixel(x, y));
                if (was != black && add != black && was != add)
                    ++c.clashes;
                c.board.setPixel(X, Y, was | add);
                ++c.cover[size_t(Y) * boardWidth + X];
            }
    }
    return c;
}

}  // namespace qvtest
