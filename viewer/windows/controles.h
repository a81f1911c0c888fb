// Small controls of the main window: the white push button of the command
// bar and the invisible clickable areas over the logo.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace ct {

// A push button with a background colour (white here), its caption drawn as
// text and no picture.
class BotaoCor : public QPushButton {
    Q_OBJECT
public:
    BotaoCor(const QString& legenda, QWidget* pai, QColor cor = Qt::white);
};

// A picture without a picture: a transparent area that reacts to a click.
class AreaClicavel : public QWidget {
    Q_OBJECT
public:
    explicit AreaClicavel(QWidget* pai);

signals:
    void clicado();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool pressionado_ = false;
};

}  // namespace ct
