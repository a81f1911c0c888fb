// The generated assets beside the executable: every picture at its size and
// on its background, walkers that leave road behind them, scenery that stays
// off the playable square, short clean sounds and themes that end in time.
#include "assets/picturefiles.h"
#include "pictures.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace qv::assets;
using qvtest::black;
using qvtest::rgb;
using qvtest::white;

namespace {

QString assetPath(const char *file) { return QString(QV_ASSET_DIR) + "/" + file; }
QImage load(const char *file) { return qvtest::loadPicture(file); }

// Counts the pixels where the two pictures of a pair disagree about the
// silhouette (first: not white, second: not black) or about the colour.
struct PairCheck {
    int silhouetteMismatch = 0, colourMismatch = 0, inside = 0;
};

PairCheck comparePair(const QImage &a, const QImage &b)
{
    PairCheck r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = rgb(a.pixel(x, y)), pb = rgb(b.pixel(x, y));
            const bool inA = pa != white, inB = pb != black;
            if (inA != inB)
                ++r.silhouetteMismatch;
            else if (inA && pa != pb)
                ++r.colourMismatch;
            r.inside += inA;
        }
    return r;
}

// Pixels of the cell diamond (rows `top` to `top` + 31) that the piece leaves empty.
int holesInDiamond(const QImage &a, int top)
{
    int holes = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if (insidediamond(x, y) && x < a.width() && rgb(a.pixel(x, y + top)) == white)
                ++holes;
    return holes;
}

// Whether a pixel of a piece lands where the board lets that piece draw: a
// flat piece (and an apartment side, drawn as one) only on its own diamond; a
// tall piece may rise over the cells behind it, but below its diamond's side
// corners only on its own diamond: the flat cells beside and in front of it
// are drawn before the tall pass and never again after it.
bool mayCover(picturerole role, int x, int y)
{
    switch (role) {
    case picturerole::flat:
    case picturerole::overlay:
    case picturerole::side:
    case picturerole::offmap:
        return insidediamond(x, y);
    case picturerole::tall:
        return y < 48 || insidediamond(x, y - 32);
    case picturerole::walker:
    case picturerole::patch:
    case picturerole::scenery:
        return true;
    }
    return false;
}

// Painted pixels of a picture (not `background`) where its role may not draw.
int paintedOutsideItsArea(const QImage &img, picturerole role, QRgb background)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!mayCover(role, x, y) && rgb(img.pixel(x, y)) != background)
                ++n;
    return n;
}

// The size each board picture must have, first and second, by its index; an
// invalid size where the index has no such picture. Flat pieces and overlays
// are 64 by 32, tall pieces 64 by 64, the apartment's sides 63 by 33, walker
// frames and road patches 12 by 17; 21 (the walker buffer) and 27 have no file.
std::map<int, std::pair<QSize, QSize>> boardpicturesizes()
{
    const QSize flat(64, 32), tall(64, 64), side(63, 33), walker(12, 17), none;
    std::map<int, std::pair<QSize, QSize>> sizes;
    for (int i : {0, 1, 2, 4, 7, 11, 13, 15, 16, 17, 19, 20, 28, 29, 30, 33, 34, 35, 37, 47, 49, 50, 51, 52, 54, 55, 58})
        sizes[i] = {flat, flat};
    for (int i : {3, 8, 9, 10, 12, 14, 18, 25, 26, 31, 32, 44, 45, 46, 59, 60, 61}) sizes[i] = {tall, tall};
    for (int i : {5, 6}) sizes[i] = {side, side};
    for (int i : {23, 24, 36, 38, 39, 40, 41, 42, 43}) sizes[i] = {walker, none};
    for (int i : {56, 57}) sizes[i] = {walker, walker};
    sizes[22] = {walker, QSize(288, 144)};            // a walker frame, and the pier
    sizes[48] = {QSize(1000, 460), QSize(1800, 500)}; // the hills beside the river, and the hills
    sizes[53] = {QSize(288, 144), QSize(288, 144)};   // the river mouth, and the sea
    sizes[62] = {QSize(965, 293), none};              // the city wall
    return sizes;
}

}  // namespace

TEST(Assets, EveryBoardPictureHasItsSizeBackgroundAndSilhouette)
{
    std::map<int, std::pair<QSize, QSize>> sizes = boardpicturesizes();
    for (const boardpiecefile &bp : boardpieces) {
        SCOPED_TRACE(std::string(bp.name) + " (" + std::to_string(bp.index) + ")");
        const auto want = sizes.find(bp.index);
        ASSERT_NE(want, sizes.end()) << "a picture the game was not expected to have";
        const auto [firstsize, secondsize] = want->second;
        sizes.erase(want);
        QImage a, b;
        EXPECT_EQ(bp.first != nullptr, firstsize.isValid());
        EXPECT_EQ(bp.second != nullptr, secondsize.isValid());
        if (bp.first) {
            a = load(bp.first);
            ASSERT_FALSE(a.isNull()) << bp.first;
            EXPECT_EQ(a.size(), firstsize);
        }
        if (bp.second) {
            b = load(bp.second);
            ASSERT_FALSE(b.isNull()) << bp.second;
            EXPECT_EQ(b.size(), secondsize);
        }
        switch (bp.role) {
        case picturerole::flat:
        case picturerole::overlay:
        case picturerole::side: {
            const PairCheck c = comparePair(a, b);
            EXPECT_EQ(c.silhouetteMismatch, 0);
            EXPECT_EQ(c.colourMismatch, 0);
            EXPECT_EQ(holesInDiamond(a, 0), 0) << "a flat piece fills its diamond";
            break;
        }
        case picturerole::tall: {
            const PairCheck c = comparePair(a, b);
            EXPECT_EQ(c.silhouetteMismatch, 0);
            EXPECT_EQ(c.colourMismatch, 0);
            EXPECT_EQ(holesInDiamond(a, 32), 0) << "the lower half covers the cell's own diamond";
            EXPECT_GT(c.inside, 1024) << "a tall piece rises above its diamond";
            break;
        }
        case picturerole::offmap:
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) {
                    ASSERT_EQ(rgb(a.pixel(x, y)), insidediamond(x, y) ? black : white) << x << "," << y;
                    ASSERT_EQ(rgb(b.pixel(x, y)), black) << x << "," << y;
                }
            break;
        case picturerole::walker:
        case picturerole::patch: {
            // What a moving walker leaves behind (its two outer columns and
            // its outer rows) is plain lane.
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 12; ++x)
                    if (x < 2 || x > 9 || y == 0 || y == 16 || bp.role == picturerole::patch) {
                        ASSERT_EQ(rgb(a.pixel(x, y)), rgb(lanecolour)) << x << "," << y;
                    }
            if (bp.role == picturerole::patch) {
                EXPECT_EQ(a, b);
            } else {
                int figure = 0;
                for (int y = 0; y < 17; ++y)
                    for (int x = 0; x < 12; ++x)
                        figure += rgb(a.pixel(x, y)) != rgb(lanecolour);
                EXPECT_GT(figure, 25) << "a walker shows a figure";
            }
            break;
        }
        case picturerole::scenery:
            break;  // checked against the board below
        }
    }
    for (const auto &[index, size] : sizes) ADD_FAILURE() << "picture " << index << " is not written";
}

TEST(Assets, EveryBoardPieceStaysInsideTheAreaItMayCover)
{
    for (const boardpiecefile &bp : boardpieces) {
        if (bp.role == picturerole::walker || bp.role == picturerole::patch || bp.role == picturerole::scenery)
            continue;  // opaque frames and patches fill their blocks; scenery is checked against the square
        SCOPED_TRACE(std::string(bp.name) + " (" + std::to_string(bp.index) + ")");
        const QImage a = load(bp.first), b = load(bp.second);
        ASSERT_FALSE(a.isNull());
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(paintedOutsideItsArea(a, bp.role, white), 0) << bp.first;
        if (bp.role != picturerole::offmap) {  // the off-map second picture is black throughout
            EXPECT_EQ(paintedOutsideItsArea(b, bp.role, black), 0) << bp.second;
        }
    }
}

TEST(Assets, GrassPiecesAreEvenAcrossTheCellSoAFieldShowsNoLattice)
{
    // The same piece lies on many cells side by side: a clump, a bush or a
    // bright spot anywhere in it would repeat at the cell pitch. Each quarter
    // of the diamond has the brightness of the whole, and few pixels stand
    // out from it. The three pieces differ a little in their hearts (the
    // middle of the cell), so patches still show.
    using qvtest::luma;
    double hearts[3];
    int k = 0;
    for (const char *file : {"0a.png", "28a.png", "29a.png"}) {
        SCOPED_TRACE(file);
        const QImage a = load(file);
        ASSERT_FALSE(a.isNull());
        double sum = 0, quarter[4] = {}, count[4] = {}, heart = 0;
        int n = 0, inHeart = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (insidediamond(x, y)) {
                    const double l = luma(a.pixel(x, y));
                    const int q = (x < 32 ? 0 : 1) + (y < 16 ? 0 : 2);
                    sum += l, ++n, quarter[q] += l, ++count[q];
                    const int s = x + 2 * y, t = x - 2 * y;
                    if (s >= 47 && s <= 78 && t >= -15 && t <= 16)
                        heart += l, ++inHeart;
                }
        const double mean = sum / n;
        for (int q = 0; q < 4; ++q)
            EXPECT_NEAR(quarter[q] / count[q], mean, 3.0) << "quarter " << q;
        int standOut = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                standOut += insidediamond(x, y) && std::abs(luma(a.pixel(x, y)) - mean) > 30;
        EXPECT_LT(standOut, n / 50) << "pixels that stand out of " << n;
        hearts[k++] = heart / inHeart;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            EXPECT_GT(std::abs(hearts[i] - hearts[j]), 1.5) << "pieces " << i << " and " << j << " look alike";
            EXPECT_LT(std::abs(hearts[i] - hearts[j]), 20.0) << "pieces " << i << " and " << j << " clash";
        }
}

TEST(Assets, WalkersOnAStraightRoadOnlyEverCoverLane)
{
    // A walker's block starts 20 across and 6 down (north-south) or 24 across
    // and 2 down (west-east) from the piece's corner and moves 2 across and 1
    // along per tick: every pixel it covers on its own cell must be lane.
    struct Lane { const char *file; int x0, y0, dy; };
    for (const Lane &l : {Lane{"1a.png", 20, 6, -1}, Lane{"2a.png", 24, 2, 1}}) {
        SCOPED_TRACE(l.file);
        const QImage road = load(l.file);
        ASSERT_FALSE(road.isNull());
        int covered = 0;
        for (int t = -20; t <= 20; ++t)
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 12; ++x) {
                    const int px = l.x0 + 2 * t + x, py = l.y0 + l.dy * t + y;
                    if (px < 0 || py < 0 || px >= 64 || py >= 32 || !insidediamond(px, py))
                        continue;
                    ASSERT_EQ(rgb(road.pixel(px, py)), rgb(lanecolour)) << px << "," << py;
                    ++covered;
                }
        EXPECT_GT(covered, 300);
    }
}

using qvtest::Composite;
using qvtest::Placed;
using qvtest::composeScenery;
using qvtest::onSquare;
using qvtest::sceneryPlaces;
constexpr int boardWidth = qvtest::boardWidth, boardHeight = qvtest::boardHeight;

TEST(Assets, SceneryPicturesAgreeWhereverTheyOverlap)
{
    for (int size : {18, 22, 12}) {
        SCOPED_TRACE("map size " + std::to_string(size));
        EXPECT_EQ(composeScenery(size).clashes, 0);
    }
}

TEST(Assets, SceneryFadesOutWhereNoPictureContinuesIt)
{
    // Every lit pixel of the scenery beside a board pixel that no picture
    // covers (and that is not the playable square, which the board draws)
    // has faded almost to black: no straight cut, notch or ragged edge.
    for (int size : {18, 22, 12}) {
        SCOPED_TRACE("map size " + std::to_string(size));
        const Composite c = composeScenery(size);
        int bright = 0;
        for (int Y = 0; Y < boardHeight; ++Y)
            for (int X = 0; X < boardWidth; ++X) {
                const QRgb px = rgb(c.board.pixel(X, Y));
                if (!c.covered(X, Y) || std::max({qRed(px), qGreen(px), qBlue(px)}) <= 48)
                    continue;
                bool open = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    open = open || (!c.covered(X + dx, Y + dy) && !onSquare(X + dx, Y + dy, size));
                if (open) {
                    ++bright;
                    if (bright <= 5)
                        ADD_FAILURE() << "lit at the open edge: " << X << "," << Y;
                }
            }
        EXPECT_EQ(bright, 0);
    }
}

TEST(Assets, SceneryIsBlackOverThePlayableSquareOfItsMap)
{
    for (const Placed &p : sceneryPlaces) {
        SCOPED_TRACE(std::string(p.file) + " at " + std::to_string(p.left) + "," + std::to_string(p.top));
        const QImage img = load(p.file);
        ASSERT_FALSE(img.isNull());
        const int m = (30 - p.size) / 2, e = m + p.size;
        int onSquare = 0, lit = 0;
        for (int cy = m; cy <= e; ++cy)
            for (int cx = m; cx <= e; ++cx) {
                const int left = 32 * (cx - cy) + 960, top = 16 * (cx + cy) + 32;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const int ix = left + x - p.left, iy = top + y - p.top;
                        if (!insidediamond(x, y) || ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height())
                            continue;
                        ++onSquare;
                        if (rgb(img.pixel(ix, iy)) != black)
                            ++lit;
                    }
            }
        EXPECT_EQ(lit, 0) << "of " << onSquare << " pixels over the square";
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += rgb(img.pixel(x, y)) != black;
        EXPECT_GT(painted, img.width() * img.height() / 20) << "the scenery shows something";
    }
}

TEST(Assets, PanelPicturesHaveTheirSizes)
{
    std::map<std::string, QSize> sizes = {
        {"frmMain-Frame14.png", {623, 37}},         {"frmMain-Frame16.png", {145, 55}},
        {"frmMain-Image11.png", {145, 80}},         {"frmMain-Image5.png", {145, 34}},
        {"frmMain-Frame2.png", {145, 34}},          {"frmMain-Image6.png", {145, 258}},
        {"frmMain-Frame9.png", {145, 34}},          {"frmMain-Image7.png", {145, 34}},
        {"frmMain-Image2.png", {141, 157}},         {"frmMain-Image8.png", {178, 37}},
        {"firstmenu-background.png", {800, 600}},   {"firstmenu-menubutton.png", {155, 33}},
        {"firstmenu-Picture22.png", {279, 24}},     {"firstmenu-Picture20.png", {12, 10}},
        {"firstmenu-Picture21.png", {7, 7}},
    };
    for (const panelpicturefile &pp : panelpictures) {
        SCOPED_TRACE(pp.file);
        const auto want = sizes.find(pp.file);
        ASSERT_NE(want, sizes.end()) << "a picture the game was not expected to have";
        const QImage img = load(pp.file);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), want->second);
        sizes.erase(want);
    }
    for (const auto &[file, size] : sizes) ADD_FAILURE() << file << " is not written";
}

namespace {

uint32_t le32(const QByteArray &d, int at)
{
    return uint8_t(d[at]) | uint8_t(d[at + 1]) << 8 | uint8_t(d[at + 2]) << 16 | uint32_t(uint8_t(d[at + 3])) << 24;
}
uint16_t le16(const QByteArray &d, int at) { return uint16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8); }
uint32_t be32(const QByteArray &d, int at)
{
    return uint32_t(uint8_t(d[at])) << 24 | uint8_t(d[at + 1]) << 16 | uint8_t(d[at + 2]) << 8 | uint8_t(d[at + 3]);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Assets, SoundEffectsAreShortCleanSixteenBitWaves)
{
    for (const char *file : soundfiles) {
        SCOPED_TRACE(file);
        const QByteArray d = readAll(assetPath(file));
        ASSERT_GE(d.size(), 44);
        ASSERT_EQ(d.left(4), "RIFF");
        ASSERT_EQ(d.mid(8, 4), "WAVE");
        ASSERT_EQ(int(le32(d, 4)), d.size() - 8);
        // walk the chunks for fmt and data
        int at = 12, rate = 0, channels = 0, bits = 0, format = 0;
        QByteArray samples;
        while (at + 8 <= d.size()) {
            const QByteArray id = d.mid(at, 4);
            const int len = int(le32(d, at + 4));
            ASSERT_LE(at + 8 + len, d.size());
            if (id == "fmt ") {
                format = le16(d, at + 8);
                channels = le16(d, at + 10);
                rate = int(le32(d, at + 12));
                bits = le16(d, at + 22);
            } else if (id == "data")
                samples = d.mid(at + 8, len);
            at += 8 + len + (len & 1);
        }
        EXPECT_EQ(format, 1);
        EXPECT_EQ(bits, 16);
        ASSERT_GT(rate, 0);
        ASSERT_GT(channels, 0);
        const double seconds = samples.size() / 2.0 / channels / rate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.0);
        int peak = 0;
        for (int i = 0; i + 1 < samples.size(); i += 2)
            peak = std::max(peak, std::abs(int(int16_t(le16(samples, i)))));
        EXPECT_LT(peak, 32000) << "not clipped";
        EXPECT_GT(peak, 3000) << "audible";
    }
}

namespace {

// Reads a Standard MIDI File: its length in seconds (following the tempo
// map), the channels that play notes and the number of notes.
struct MidiSummary {
    bool ok = false;
    double seconds = 0;
    int notes = 0;
    std::map<int, int> notesPerChannel;
};

MidiSummary readMidi(const QByteArray &d)
{
    MidiSummary s;
    if (d.size() < 14 || d.left(4) != "MThd" || be32(d, 4) != 6)
        return s;
    const int tracks = uint8_t(d[10]) << 8 | uint8_t(d[11]);
    const int division = uint8_t(d[12]) << 8 | uint8_t(d[13]);
    if (division <= 0 || division & 0x8000)
        return s;
    std::map<long, double> tempo{{0, 500000}};  // tick -> microseconds per quarter
    long lastTick = 0;
    int at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > d.size() || d.mid(at, 4) != "MTrk")
            return s;
        const int end = at + 8 + int(be32(d, at + 4));
        if (end > d.size())
            return s;
        int p = at + 8;
        long tick = 0;
        int status = 0;
        bool ended = false;
        while (p < end && !ended) {
            long delta = 0;
            for (int i = 0; i < 4; ++i) {
                const int c = uint8_t(d[p++]);
                delta = (delta << 7) | (c & 0x7f);
                if (!(c & 0x80))
                    break;
            }
            tick += delta;
            int c = uint8_t(d[p]);
            if (c & 0x80) {
                status = c;
                ++p;
            }
            if (status == 0xff) {
                const int type = uint8_t(d[p++]);
                const int len = uint8_t(d[p++]);
                if (type == 0x51 && len == 3)
                    tempo[tick] = uint8_t(d[p]) << 16 | uint8_t(d[p + 1]) << 8 | uint8_t(d[p + 2]);
                if (type == 0x2f)
                    ended = true;
                p += len;
            } else if ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) {
                p += 1;
            } else {
                if ((status & 0xf0) == 0x90 && uint8_t(d[p + 1]) > 0) {
                    ++s.notes;
                    ++s.notesPerChannel[status & 0x0f];
                }
                p += 2;
            }
            lastTick = std::max(lastTick, tick);
        }
        if (!ended)
            return s;
        at = end;
    }
    // seconds up to the last event, through the tempo map
    double us = 0;
    long prev = 0;
    double cur = tempo.begin()->second;
    for (auto [tk, tp] : tempo) {
        if (tk >= lastTick)
            break;
        us += (tk - prev) * cur / division;
        prev = tk;
        cur = tp;
    }
    us += (lastTick - prev) * cur / division;
    s.seconds = us / 1e6;
    s.ok = true;
    return s;
}

}  // namespace

TEST(Assets, ThemesAreMidiFilesThatEndBeforeTheScheduleRestartsThem)
{
    for (size_t i = 0; i < themefiles.size(); ++i) {
        SCOPED_TRACE(themefiles[i]);
        const MidiSummary m = readMidi(readAll(assetPath(themefiles[i])));
        ASSERT_TRUE(m.ok);
        EXPECT_LT(m.seconds, themeendseconds[i]);
        EXPECT_GT(m.seconds, themeendseconds[i] * 0.6) << "a full piece, not a fragment";
        EXPECT_GE(m.notesPerChannel.size(), 3u) << "melody, harmony and bass";
        EXPECT_GT(m.notes, 300);
    }
}

TEST(Assets, TheShippedProgressFileIsAPlayerWhoHasWonNothing)
{
    EXPECT_EQ(readAll(assetPath(configfile)), QByteArray("1,0,0,0,0,0,0,0,0,0,0,0\r\n"));
}
