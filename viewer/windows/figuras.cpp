/*
 * Paints the window's artwork in code: the banner across the top bar, the logo with the two link
 * marks, the gradient of the button bar and the hand cursor. The banner and bar take the size they
 * must fill, so the caller redraws them when the width changes. The logo and cursor have fixed
 * sizes. File-scope constants hold the shared colours.
 */
#include "windows/figuras.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ct {
namespace {

const QColor kTinta(0x1f, 0x3a, 0x5f);    // deep blue of the titles
const QColor kOuro(0xc8, 0x9b, 0x3c);     // the seal's gold
const QColor kPapel(0xfb, 0xf8, 0xf1);    // warm paper

// Translating to the centre, rotating and translating back turns the sheet in place. save and
// restore keep the rotation out of later drawing.
void DesenhaFolha(QPainter& p, QRectF r, qreal angulo)
{
    p.save();
    p.translate(r.center());
    p.rotate(angulo);
    p.translate(-r.center());
    p.setPen(QPen(QColor(0x9a, 0x8f, 0x7a), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0xb9, 0xc3, 0xd0), 1.2));
    // Lines are 6 apart, from 10 below the top to 12 above the bottom. For QRectF(14, 10, 44, 58)
    // that gives y = 20, 26, 32, 38, 44, 50. Each of these leaves 2 when divided by 3, so every
    // line ends 8 px short of the right inset.
    for (qreal y = r.top() + 10; y < r.bottom() - 12; y += 6)
        p.drawLine(QPointF(r.left() + 7, y), QPointF(r.right() - 7 - (int(y) % 3) * 4, y));
    p.restore();
}

}  // namespace

QPixmap FiguraBanner(int largura, int altura)
{
    // The pixmap is not filled first; the gradient fillRect covers every pixel, so its
    // uninitialised content never shows.
    QPixmap figura(largura, altura);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, altura);
    fundo.setColorAt(0, kPapel);
    fundo.setColorAt(1, QColor(0xe9, 0xe2, 0xd2));
    p.fillRect(figura.rect(), fundo);

    // A fine gold rule under the title and two sheets of paper with a seal.
    DesenhaFolha(p, QRectF(14, 10, 44, 58), -8);
    DesenhaFolha(p, QRectF(24, 12, 44, 58), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kOuro);
    p.drawEllipse(QPointF(58, 58), 9, 9);
    p.setBrush(QColor(0xa3, 0x2b, 0x2b));
    p.drawEllipse(QPointF(58, 58), 5.5, 5.5);

    QFont titulo(QStringLiteral("Times New Roman"));
    titulo.setPixelSize(38);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(kTinta);
    p.drawText(QRectF(84, 6, 360, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cartulo"));
    QFont sub(QStringLiteral("Times New Roman"));
    sub.setPixelSize(15);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(0x55, 0x4a, 0x3a));
    p.drawText(QRectF(86, 48, 380, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Modelos de contratos prontos para usar"));
    p.setPen(QPen(kOuro, 2));
    p.drawLine(QPointF(86, 72), QPointF(440, 72));
    p.setPen(QPen(QColor(0xd8, 0xcf, 0xbb), 1));
    // Row altura - 1 is the last row, so this rule marks the banner's lower edge.
    p.drawLine(QPointF(0, altura - 1), QPointF(largura, altura - 1));
    return figura;
}

QPixmap FiguraLogo()
{
    // The mark and plate rects match the click areas placed over the logo. Image1 sits at (470, 3)
    // at the smallest size, so the mark at (50, 10) lands at (520, 13) with size 92 by 36, as
    // Image2 does. The plate at (26, 53) lands at (496, 56) with size 117 by 36, as Image3 does.
    QPixmap figura(148, 91);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    // Upper part: the web site's mark; lower part: the publisher's plate,
    // behind the programmer's credit.
    QRectF marca(50, 10, 92, 36);
    p.setPen(QPen(kTinta, 1.5));
    p.setBrush(QColor(0xff, 0xff, 0xff, 200));
    p.drawRoundedRect(marca, 6, 6);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(17);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(kTinta);
    p.drawText(marca, Qt::AlignCenter, QStringLiteral("Orvessa"));
    QRectF placa(26, 53, 117, 36);
    p.setPen(QPen(kOuro, 1.2));
    p.setBrush(QColor(0xff, 0xfb, 0xee, 220));
    p.drawRoundedRect(placa, 5, 5);
    // The publisher's seal, right of the credit lines.
    const QPointF centro(129, 71);
    p.setPen(QPen(kOuro.darker(115), 1.2));
    p.setBrush(QColor(0xfb, 0xf1, 0xd6));
    p.drawEllipse(centro, 10, 10);
    QFont selo(QStringLiteral("Times New Roman"));
    selo.setPixelSize(13);
    selo.setBold(true);
    p.setFont(selo);
    p.setPen(kOuro.darker(150));
    p.drawText(QRectF(centro.x() - 10, centro.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("M"));
    return figura;
}

QPixmap FiguraBarra(int largura, int altura)
{
    // As in the banner, the gradient fillRect covers the unfilled pixmap entirely.
    QPixmap figura(largura, altura);
    QPainter p(&figura);
    QLinearGradient fundo(0, 0, 0, altura);
    fundo.setColorAt(0, QColor(0x2b, 0x4c, 0x78));
    fundo.setColorAt(1, kTinta);
    p.fillRect(figura.rect(), fundo);
    p.setPen(QPen(kOuro, 1));
    // The gold line runs along the top row, on the edge the bar shares with the document view.
    p.drawLine(0, 0, largura, 0);
    return figura;
}

QCursor CursorMao()
{
    // A pointing hand, the index finger up; the hot spot is its tip.
    QPixmap figura(32, 32);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath mao;
    mao.addRoundedRect(QRectF(9, 1, 5, 16), 2.5, 2.5);    // index finger
    mao.addRoundedRect(QRectF(14, 8, 4.5, 10), 2.2, 2.2); // middle
    mao.addRoundedRect(QRectF(18.5, 9.5, 4.5, 9), 2.2, 2.2);
    mao.addRoundedRect(QRectF(23, 11, 4, 8), 2, 2);       // little finger
    mao.addRoundedRect(QRectF(9, 13, 18, 13), 4, 4);      // palm
    QPainterPath polegar;
    polegar.moveTo(10, 21);
    polegar.cubicTo(6, 18, 3, 15, 4, 13.5);
    polegar.cubicTo(5.5, 12, 8, 14, 10, 16);
    // simplified merges the overlapping fingers, palm and thumb into one outline, so the black pen
    // traces only the outer edge and draws no seams where the parts overlap.
    mao = mao.united(polegar).simplified();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(mao);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
    p.drawLine(QPointF(14, 17), QPointF(14, 20));
    p.drawLine(QPointF(18.5, 17.5), QPointF(18.5, 20));
    p.drawLine(QPointF(23, 18), QPointF(23, 20));
    // The hot spot (11, 1) lies in the top of the index finger, whose rect spans x 9 to 14 from y
    // 1, so clicks register at the fingertip.
    return QCursor(figura, 11, 1);
}

}  // namespace ct
