// The board renderer: the first full paint, the flat pass, the tall pass and
// the mission scenery, all drawn into the off-screen board picture with masked
// pairs of block transfers. The board picture is presented once per tall pass.
#pragma once

#include "model/citystate.h"
#include "platform/picture.h"
#include "view/pictures.h"

#include <utility>
#include <vector>

namespace qv {

// Where the board picture lives on screen: the picture box `picScroll`.
class boardsurface {
public:
    virtual ~boardsurface() = default;
    virtual picture &canvas() = 0;
    // Sizes the board picture (its content becomes black) and places it.
    virtual void placeboard(int left, int top, int width, int height) = 0;
    // Client area of the window the board lies in.
    virtual int clientwidth() const = 0;
    virtual int clientheight() const = 0;
    // Shows what the board picture holds now.
    virtual void present() = 0;
};

class renderer {
public:
    renderer(citystate &cs, const gamesetup &gs, const picturestore &pictures, boardsurface &board)
        : cs_(cs), gs_(gs), pics_(pictures), board_(board)
    {
    }

    void DrawTiles(int lngTileWidth, int lngTileHeight, int offsety, int lngBoardSize);
    void DrawTiles32(int lngTileWidth, int lngTileHeight, int offsety, int lngBoardSize);
    void DrawTiles2(int lngTileWidth, int lngTileHeight, int offsety, int lngBoardSize);
    void DrawTiles3(int lngTileWidth, int lngTileHeight, int offsety, int lngBoardSize);
    // The scenery of `gamemode`, ORed onto the board picture; it presents the
    // board after the last piece only when `present` is true (the start-up).
    void drawscenery(bool present = false);

    // The place of a cell's piece on the board picture.
    static int leftof(int x, int y, int w, int s);
    static int talltopof(int x, int y, int h, int o);
    static int flattopof(int x, int y, int h, int o);

private:
    // A scenery picture's rows as runs of pixels that are not black. ORing
    // black changes nothing, and most of each scenery picture is the black
    // around its land, so the scenery is ORed run by run.
    struct sceneryruns {
        const picture *source = nullptr;
        qint64 key = 0; // the picture's content when the runs were taken
        std::vector<int> rowstart; // index of each row's first run; one more at the end
        std::vector<std::pair<int, int>> runs; // left, width
    };
    const sceneryruns &runsof(const picture &source);
    int orscenery(picture &board, int left, int top, int w, int h, const picture &source);

    void maskedpair(int index, int left, int top, int w, int h, bool scaled);
    void tallpass(int w, int h, int o, int s);

    citystate &cs_;
    const gamesetup &gs_;
    const picturestore &pics_;
    boardsurface &board_;
    std::vector<sceneryruns> runs_;
    // The board picture and the scenery pictures (with their content) of the
    // last OR.
    std::vector<std::pair<const picture *, qint64>> ored_;
};

} // namespace qv
