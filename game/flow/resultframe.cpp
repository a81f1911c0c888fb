/*
 * Builds the hidden result frame, with one caption button filling it, and shows it with a given
 * caption.
 */
#include "flow/resultframe.h"

namespace qv {

resultframe::resultframe(QWidget *window)
{
    // Laid out beyond the window; a result brings it in.
    mscompfrm = ui::makeplainframe(window, QRect(824, 200, 257, 121), qRgb(188, 158, 250));
    mscompfrm->setObjectName(QStringLiteral("mscompfrm"));
    Command4 = new ui::flatbutton(QStringLiteral("MISSION COMPLETED"), mscompfrm, qRgb(192, 192, 255),
                                  ui::gamefont(ui::pt::p1425));
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(0, 0, 257, 121);
    mscompfrm->hide();
}

void resultframe::showresult(const char *caption)
{
    Command4->setText(QString::fromLatin1(caption));
    mscompfrm->move(200, 200);
    mscompfrm->show();
    mscompfrm->raise();
}

} // namespace qv
