#include "windows/controles.h"

#include <QMouseEvent>

namespace ct {

BotaoCor::BotaoCor(const QString& legenda, QWidget* pai, QColor cor) : QPushButton(legenda, pai)
{
    const QString fundo = cor.name();
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #7f7f7f;"
                                 " border-bottom-color: #404040; border-right-color: #404040; padding: 2px; }"
                                 "QPushButton:hover { background-color: #f3f6fb; }"
                                 "QPushButton:pressed { background-color: #dde3ec; border-color: #404040; }"
                                 "QPushButton:focus { border: 2px solid #1f3a5f; }")
                      .arg(fundo));
}

AreaClicavel::AreaClicavel(QWidget* pai) : QWidget(pai)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void AreaClicavel::mousePressEvent(QMouseEvent* evento)
{
    pressionado_ = evento->button() == Qt::LeftButton;
}

void AreaClicavel::mouseReleaseEvent(QMouseEvent* evento)
{
    const bool clique = pressionado_ && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
    pressionado_ = false;
    if (clique)
        emit clicado();
}

}  // namespace ct
