// The viewer's pictures, drawn at start: the banner, the logo, the button
// bar's background and the pointing-hand cursor "MAO".
#pragma once

#include <QCursor>
#include <QPixmap>

namespace ct {

QPixmap FiguraBanner(int largura = 620, int altura = 124);
QPixmap FiguraLogo();       // 148 by 91
QPixmap FiguraBarra(int largura = 620, int altura = 36);
QCursor CursorMao();

}  // namespace ct
