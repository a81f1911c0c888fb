/*
 * Reports the pointer's screen position through Qt.
 */
#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace qv {

int qtpointer::GetCursorPos(std::int32_t &x, std::int32_t &y)
{
    // With no GUI application it returns 0, leaving x and y untouched.
    if (!qGuiApp)
        return 0;
    const QPoint p = QCursor::pos();
    x = p.x();
    y = p.y();
    return 1;
}

} // namespace qv
