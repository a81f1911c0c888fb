// Panel and menu pictures: the top bar, the side panel's boxes, the build and
// info panels, the demonstration banner, and the main menu's background,
// button, strip and puzzle marks. One look with the board: the side panel's
// blue, the panels' light and pale blues, a gold line, soft bevels.
#include "assets/picturefiles.h"
#include "gen/art.h"
#include "gen/canvas.h"
#include "gen/town.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace qv::gen {

namespace {

// The palette every picture here draws from. Each canvas is filled with one of these before any
// plate goes over it.
const QColor sideblue(140, 179, 242), lightblue(192, 192, 255), paleblue(203, 221, 241);
const QColor navy(34, 52, 104), deepblue(52, 84, 160), goldline(212, 172, 72), goldlight(246, 220, 140);

// The base of every picture: w by h pixels in a format with no alpha channel, so none of these
// pictures carries transparency.
QImage canvas(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// A raised plate: vertical gradient, light upper-left edge, dark lower-right
// edge and a thin gold line inside.
void plate(QPainter &p, QRect r, QColor top, QColor bottom, bool gold = true)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    // The edges go on after the gradient so they sit on the outermost pixel rows and columns:
    // lighter on the top and left, darker on the bottom and right.
    p.setPen(top.lighter(125));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottom.darker(160));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (gold) {
        p.setPen(goldline);
        // A stroked QRect covers one pixel past its right and bottom, hence -3 on those sides. For
        // 145 by 34 the gold line covers x 2 to 142 and y 2 to 31, two pixels in on every side.
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

// A recessed field where a label sits: dark upper-left edge, light lower-right.
void well(QPainter &p, QRect r, QColor fill)
{
    // The gradient runs dark to light, the reverse of plate, and so do the edges, so the field
    // reads as sunk into the plate around it.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.darker(108));
    g.setColorAt(1, fill.lighter(104));
    p.fillRect(r, g);
    p.setPen(fill.darker(150));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(fill.lighter(118));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A filled rhombus with half-width rx and half-height ry about c. With no pen its outline comes
// from the fill alone.
void diamond(QPainter &p, QPointF c, double rx, double ry, QColor fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - ry), QPointF(c.x() + rx, c.y()), QPointF(c.x(), c.y() + ry),
                             QPointF(c.x() - rx, c.y())}));
}

// A five-point crown scaled by s about `at`, spanning 14 s across. At s = 1.2 in the logo that is
// about 17 pixels, with a red jewel at its foot.
void crown(QPainter &p, QPointF at, double s)
{
    QPainterPath path;
    path.moveTo(at.x() - 6 * s, at.y() + 3 * s);
    path.lineTo(at.x() - 7 * s, at.y() - 4 * s);
    path.lineTo(at.x() - 3 * s, at.y() - 0.5 * s);
    path.lineTo(at.x(), at.y() - 6 * s);
    path.lineTo(at.x() + 3 * s, at.y() - 0.5 * s);
    path.lineTo(at.x() + 7 * s, at.y() - 4 * s);
    path.lineTo(at.x() + 6 * s, at.y() + 3 * s);
    path.closeSubpath();
    p.setPen(QPen(QColor(120, 84, 20), 1));
    p.setBrush(goldlight);
    p.drawPath(path);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(at.x(), at.y() + 0.5 * s), 1.2 * s, 1.2 * s);
}

QImage topbar()
{
    QImage img = canvas(623, 37, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 623, 37), deepblue.lighter(130), navy);
    // Four sunk fields with 15-pixel gaps between them. Each diamond sits at the middle of a gap:
    // the first field ends at 153 and the next starts at 168, so the centre is 160.5.
    const QRect fields[] = {{8, 6, 145, 25}, {168, 6, 137, 25}, {320, 6, 137, 25}, {472, 6, 145, 25}};
    for (const QRect &r : fields)
        well(p, r, paleblue);
    for (int x : {160, 312, 464})
        diamond(p, QPointF(x + 0.5, 18.5), 3, 5, goldlight);
    return img;
}

QImage logo()
{
    QImage img = canvas(145, 55, sideblue);
    QPainter p(&img);
    // Only the logo is antialiased, for its curved text and jewel. Every other picture keeps hard
    // pixel edges.
    p.setRenderHint(QPainter::Antialiasing);
    plate(p, QRect(0, 0, 145, 55), deepblue.lighter(120), navy);
    crown(p, QPointF(72.5, 13), 1.2);
    QFont f("Liberation Serif", 15, QFont::Bold);
    p.setFont(f);
    // The title is drawn twice. A dark copy one pixel right and one down makes a shadow, and the
    // gold copy goes over it.
    p.setPen(QColor(20, 30, 60));
    p.drawText(QRect(1, 21, 145, 26), Qt::AlignCenter, "QUORVALE");
    p.setPen(goldlight);
    p.drawText(QRect(0, 20, 145, 26), Qt::AlignCenter, "QUORVALE");
    p.setPen(goldline);
    // A gold rule from 24 to 121 under the title, with a diamond at its middle, (24 + 121) / 2 =
    // 72.5.
    p.drawLine(24, 47, 121, 47);
    diamond(p, QPointF(72.5, 47.5), 3, 2, goldlight);
    return img;
}

QImage button34()
{
    QImage img = canvas(145, 34, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 145, 34), paleblue.lighter(106), lightblue.darker(108));
    // Two diamonds mirrored about the centre line x = 72.5, one at 9.5 and one at 135.5.
    diamond(p, QPointF(9.5, 17), 2.5, 4, goldline);
    diamond(p, QPointF(135.5, 17), 2.5, 4, goldline);
    return img;
}

QImage viewbox()
{
    QImage img = canvas(145, 80, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 145, 80), paleblue.lighter(106), lightblue.darker(105));
    well(p, QRect(8, 31, 129, 20), paleblue);
    // the six view buttons: one plate each, tinted like the overlays they call up
    const QColor tints[6] = {paleblue, QColor(236, 208, 150), QColor(214, 160, 150), QColor(210, 190, 150),
                             QColor(196, 196, 214), QColor(180, 214, 196)};
    // The plates are 25 wide but stepped by 24, so neighbours share an edge pixel that the later
    // plate redraws. The sixth spans 120 to 144, the picture's last column. These plates have no
    // gold line.
    for (int i = 0; i < 6; ++i)
        plate(p, QRect(24 * i, 56, 25, 24), tints[i].lighter(108), tints[i].darker(112), false);
    return img;
}

QImage buildpanel()
{
    QImage img = canvas(145, 258, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 145, 258), paleblue.lighter(106), lightblue.darker(104));
    well(p, QRect(6, 30, 133, 222), paleblue);
    for (int x : {10, 134})
        diamond(p, QPointF(x + 0.5, 16), 2.5, 4, goldline);
    return img;
}

QImage infopanel()
{
    QImage img = canvas(141, 157, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 141, 157), paleblue.lighter(106), lightblue.darker(104));
    well(p, QRect(5, 5, 131, 147), paleblue.lighter(103));
    return img;
}

QImage demobanner()
{
    QImage img = canvas(178, 37, sideblue);
    QPainter p(&img);
    // A warm gold plate instead of the blues. The red frame covers x 4 to 173 and y 4 to 32, four
    // pixels in from every side.
    plate(p, QRect(0, 0, 178, 37), QColor(250, 236, 190), QColor(226, 196, 120));
    p.setPen(QColor(150, 40, 40));
    p.drawRect(QRect(4, 4, 169, 28));
    return img;
}

QImage menubutton()
{
    QImage img = canvas(155, 33, sideblue);
    QPainter p(&img);
    plate(p, QRect(0, 0, 155, 33), QColor(196, 208, 228), QColor(128, 146, 180));
    // A pale highlight on row 3, just inside the gold line on row 2, which covers x 2 to 152.
    p.setPen(QColor(236, 242, 250));
    p.drawLine(3, 3, 151, 3);
    return img;
}

QImage strip(const picturesource &pics)
{
    QImage img = canvas(279, 24, navy);
    QPainter p(&img);
    plate(p, QRect(0, 0, 279, 24), deepblue, navy);
    // a row of little houses and towers, cut from the board's own pictures
    const int picks[] = {61, 12, 3, 25, 14, 44, 8, 12, 61};
    // Nine 22-pixel pieces stepped by 30, starting at 6. The last starts at 246 and ends at 267,
    // inside the 279-pixel strip.
    int x = 6;
    for (int idx : picks) {
        const QImage first = pics(idx, false), second = pics(idx, true);
        // FastTransformation picks nearest pixels rather than blending them. The `piece` copy
        // decides which pixels are drawn: its white pixels are skipped. The `mask` copy supplies
        // their colours. Rows go to y + 1, centring 22 rows in 24.
        QImage piece = first.copy(0, 0, 64, 64).scaled(22, 22, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage mask = second.copy(0, 0, 64, 64).scaled(22, 22, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < 22; ++y)
            for (int i = 0; i < 22; ++i)
                if ((piece.pixel(i, y) & 0xffffff) != 0xffffff && y + 1 < 24 && x + i < 279)
                    img.setPixel(x + i, y + 1, mask.pixel(i, y));
        x += 30;
    }
    return img;
}

QImage solvedmark()
{
    QImage img = canvas(12, 10, QColor(207, 223, 239));
    const QRgb green = qRgb(111, 208, 0);
    // a tick: short stroke down, long stroke up
    const int pts[][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}, {10, 2}, {11, 1}};
    for (auto &q : pts) {
        img.setPixel(q[0], q[1], green);
        if (q[1] + 1 < 10)
            img.setPixel(q[0], q[1] + 1, green);
    }
    return img;
}

QImage unsolvedmark()
{
    QImage img = canvas(7, 7, QColor(207, 223, 239));
    // A disc about (3, 3) with squared radius 5. The four corners (±2, ±2) fall outside at 8,
    // leaving 21 black pixels.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if ((x - 3) * (x - 3) + (y - 3) * (y - 3) <= 5)
                img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

// The main menu: a view over a town at dusk, darker where the title stands.
QImage menubackground(const picturesource &pics)
{
    const QImage town = composetown(pics, townscenery::hills, true);
    // An 800 by 600 window of the town picture, starting at (592, 180).
    QImage img = town.copy(592, 180, 800, 600);
    QPainter p(&img);
    // dusk: a blue wash that deepens toward the top, and a vignette
    QLinearGradient wash(0, 0, 0, 600);
    // Alpha runs from 235 at the top, to 150 at 0.28 (row 168), down to 60 at 0.7 (row 420), then
    // back to 150 at the bottom, so the title band is darkest.
    wash.setColorAt(0, QColor(10, 16, 48, 235));
    wash.setColorAt(0.28, QColor(16, 28, 72, 150));
    wash.setColorAt(0.7, QColor(20, 34, 80, 60));
    wash.setColorAt(1, QColor(10, 16, 40, 150));
    p.fillRect(img.rect(), wash);
    // The vignette is clear within 286 pixels (0.55 × 520) of (400, 330) and reaches alpha 190 at
    // 520. That distance is about the distance to the corners, which lie near 519.
    QRadialGradient vignette(QPointF(400, 330), 520);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 190));
    p.fillRect(img.rect(), vignette);
    // stars in the dark band behind the title
    for (int i = 0; i < 70; ++i) {
        // Stars land only in the top 110 rows. Their brightness runs from 150 to about 250, with
        // blue raised by 20 and capped at 255 for a cool tint.
        const int x = int(hashunit(i, 1, 301) * 800), y = int(hashunit(i, 2, 301) * 110);
        const int b = 150 + int(hashunit(i, 3, 301) * 100);
        img.setPixel(x, y, qRgb(b, b, std::min(255, b + 20)));
    }
    return img;
}

}  // namespace

// Maps each picture file name to its painted picture. Four names get separate copies of the same
// button plate. Only the menu background and the strip need `pics`.
std::map<QString, QImage> paintpanels(const picturesource &pics)
{
    std::map<QString, QImage> m;
    m["frmMain-Frame14.png"] = topbar();
    m["frmMain-Frame16.png"] = logo();
    m["frmMain-Image11.png"] = viewbox();
    m["frmMain-Image5.png"] = button34();
    m["frmMain-Frame2.png"] = button34();
    m["frmMain-Image6.png"] = buildpanel();
    m["frmMain-Frame9.png"] = button34();
    m["frmMain-Image7.png"] = button34();
    m["frmMain-Image2.png"] = infopanel();
    m["frmMain-Image8.png"] = demobanner();
    m["firstmenu-background.png"] = menubackground(pics);
    m["firstmenu-menubutton.png"] = menubutton();
    m["firstmenu-Picture22.png"] = strip(pics);
    m["firstmenu-Picture20.png"] = solvedmark();
    m["firstmenu-Picture21.png"] = unsolvedmark();
    return m;
}

}  // namespace qv::gen
