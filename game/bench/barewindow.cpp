// The yardstick of the start-up benchmark: a bare borderless window of 800 by
// 600 at (0, 0), black like the game screen, that ends the process as soon
// as it has been painted once, as quorvale_firstpaint does.
#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

namespace {
class barewindow : public QWidget {
public:
    barewindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        setGeometry(0, 0, 800, 600);
    }

protected:
    bool event(QEvent *e) override
    {
        const bool r = QWidget::event(e);
        qvbench::endafterpaint(e);
        return r;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    barewindow w;
    w.show();
    return app.exec();
}
