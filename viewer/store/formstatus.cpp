#include "store/formstatus.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/plataforma.h"

namespace ct {

TformStatus::TformStatus() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("formStatus"));
    setFixedSize(269, 51);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(11);
    setFont(fonte);
    lStatus = new QLabel(this);
    lStatus->setObjectName(QStringLiteral("lStatus"));
    lStatus->setGeometry(0, 0, 269, 51);
    lStatus->setAlignment(Qt::AlignCenter);
    lStatus->setWordWrap(true);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    FormCreate();
}

void TformStatus::FormCreate()
{
    setWindowTitle(TituloAplicacao());
}

namespace {

// How long a window manager may take to put the window on the screen.
constexpr int kEsperaPeloGerenciadorMs = 2000;

// Ends a wait once the window is on the screen.
class FimDaEspera : public QObject {
public:
    FimDaEspera(QWindow& janela, QEventLoop& laco) : janela_(janela), laco_(laco) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && janela_.isExposed())
            laco_.quit();
        return false;
    }

private:
    QWindow& janela_;
    QEventLoop& laco_;
};

// A window shown is on the screen only once a window manager, where there
// is one, has framed and mapped it; until then nothing it paints shows, and
// the long operation that follows would keep it black to its end.
void EsperaEstarNaTela(QWidget& janela)
{
    QWindow* w = janela.windowHandle();
    if (!w || w->isExposed())
        return;
    QEventLoop laco;
    FimDaEspera fim(*w, laco);
    w->installEventFilter(&fim);
    QTimer::singleShot(kEsperaPeloGerenciadorMs, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    w->removeEventFilter(&fim);
}

}  // namespace

void Status::MostraStatus(const QString& mensagem)
{
    formStatus_ = std::make_unique<TformStatus>();
    formStatus_->lStatus->setText(mensagem);
    formStatus_->show();
    EsperaEstarNaTela(*formStatus_);
    // Painted now, before the operation it announces holds the program.
    formStatus_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Status::EscondeStatus()
{
    if (formStatus_)
        formStatus_->hide();
}

void Status::FechaStatus()
{
    formStatus_.reset();
}

}  // namespace ct
