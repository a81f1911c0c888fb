// Small controls of the main window: the white push button of the command
// bar and the invisible clickable areas over the logo.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace ct {

// A push button with a background colour (white here), its caption drawn as
// text and no picture. Enter presses it when it has the focus, as Space does.
class BotaoCor : public QPushButton {
    Q_OBJECT
public:
    BotaoCor(const QString& legenda, QWidget* pai, QColor cor = Qt::white);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// A picture without a picture: a transparent area that opens a web page when
// clicked. It is a link to the keyboard too: Tab reaches it (a dotted frame
// shows the focus), Enter or Space opens it; screen readers meet a link that
// can be pressed.
class AreaClicavel : public QWidget {
    Q_OBJECT
public:
    explicit AreaClicavel(QWidget* pai);

    // What a click does: runs the area's handler.
    void Ativa() { emit clicado(); }

signals:
    void clicado();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    bool pressionado_ = false;
};

}  // namespace ct
