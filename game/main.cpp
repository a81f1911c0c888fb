// Quorvale: start-up.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

int main(int argc, char **argv)
{
    // The game needs X11 for the display mode and the global pointer.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.setGeometry(0, 0, 800, 600);
    w.show();
    return app.exec();
}
