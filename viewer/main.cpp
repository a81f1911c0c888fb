// contratos: start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(630, 400);
    w.show();
    return app.exec();
}
