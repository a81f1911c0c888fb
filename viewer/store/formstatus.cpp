#include "store/formstatus.h"

#include <QApplication>
#include <QScreen>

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

void Status::MostraStatus(const QString& mensagem)
{
    formStatus_ = std::make_unique<TformStatus>();
    formStatus_->lStatus->setText(mensagem);
    formStatus_->show();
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
