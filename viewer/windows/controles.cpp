/*
 * Implements the command-bar button and the clickable link area, which share one helper that
 * recognises a plain Enter press. BotaoCor styles itself from a single colour and turns Enter into
 * a click. AreaClicavel turns a left press released inside it, Enter or Space into Ativa and
 * paints only a focus frame. Its first construction registers an accessibility factory, so screen
 * readers get a pressable link whose press action also calls Ativa.
 */
#include "windows/controles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace ct {
namespace {

bool EhEnter(const QKeyEvent* evento)
{
    // Return and keypad Enter both count. The keypad modifier is masked off because keypad Enter
    // carries it, so any other modifier, such as Shift+Enter, is refused.
    return (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
           (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The clickable area as screen readers see it: a link with a press action.
class AcessoArea : public QAccessibleWidget {
public:
    explicit AcessoArea(AreaClicavel* area) : QAccessibleWidget(area, QAccessible::Link) {}

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction())
            static_cast<AreaClicavel*>(widget())->Ativa();
        else
            QAccessibleWidget::doAction(acao);
    }
};

// Qt asks each installed factory for an interface by class name; returning null for other classes
// leaves them to the default interfaces.
QAccessibleInterface* FabricaAcesso(const QString& classe, QObject* objeto)
{
    if (classe == QLatin1String(AreaClicavel::staticMetaObject.className()))
        if (auto* area = qobject_cast<AreaClicavel*>(objeto))
            return new AcessoArea(area);
    return nullptr;
}

}  // namespace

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

void BotaoCor::keyPressEvent(QKeyEvent* evento)
{
    // Outside a dialog a push button takes only Space.
    if (EhEnter(evento) && !evento->isAutoRepeat()) {
        // Auto-repeat is skipped above, so holding Enter down fires one click, not a stream of
        // them.
        click();
        return;
    }
    QPushButton::keyPressEvent(evento);
}

AreaClicavel::AreaClicavel(QWidget* pai) : QWidget(pai)
{
    // The function-local static runs installFactory once per process, on the first area built,
    // however many areas follow.
    static const bool fabricaInstalada = (QAccessible::installFactory(&FabricaAcesso), true);
    (void)fabricaInstalada;
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
}

void AreaClicavel::mousePressEvent(QMouseEvent* evento)
{
    // A release counts as a click only after a left press on this widget; a press with any other
    // button clears the flag.
    pressionado_ = evento->button() == Qt::LeftButton;
}

void AreaClicavel::mouseReleaseEvent(QMouseEvent* evento)
{
    // Releasing outside the rect cancels the click, as on a button when the pointer is dragged off
    // before letting go.
    const bool clique = pressionado_ && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
    pressionado_ = false;
    if (clique)
        Ativa();
}

void AreaClicavel::keyPressEvent(QKeyEvent* evento)
{
    if ((EhEnter(evento) || (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier)) &&
        !evento->isAutoRepeat()) {
        Ativa();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void AreaClicavel::paintEvent(QPaintEvent*)
{
    // Without focus nothing is drawn, so the area stays invisible and the translucent background
    // lets the logo show through.
    if (!hasFocus())
        return;
    QStylePainter pintor(this);
    QStyleOptionFocusRect opcao;
    opcao.initFrom(this);
    opcao.backgroundColor = Qt::white;
    pintor.drawPrimitive(QStyle::PE_FrameFocusRect, opcao);
}

}  // namespace ct
