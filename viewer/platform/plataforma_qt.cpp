#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <memory>

#include "platform/plataforma.h"

namespace ct {

QString TituloAplicacao()
{
    return QGuiApplication::applicationDisplayName();
}

void DefineTituloAplicacao(const QString& titulo)
{
    QGuiApplication::setApplicationDisplayName(titulo);
}

void PlataformaQt::MensagemErro(QWidget* dono, const QString& texto)
{
    QMessageBox caixa(QMessageBox::Critical, TituloAplicacao(), texto, QMessageBox::Ok, dono);
    caixa.setWindowModality(Qt::ApplicationModal);
    caixa.exec();
}

QString PlataformaQt::EscolheArquivoRTF(QWidget* dono)
{
    QFileDialog dialogo(dono, QStringLiteral("Salvar modelo de Contrato"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(QStringLiteral("Rich Text Format (*.rtf)"));
    dialogo.setDefaultSuffix(QStringLiteral("rtf"));
    dialogo.setSizeGripEnabled(true);
    // The dialog asks before an existing file is replaced (Qt's default). A
    // name typed into a folder that does not exist sends the user back to it.
    for (;;) {
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return {};
        const QString arquivo = dialogo.selectedFiles().constFirst();
        if (QFileInfo(arquivo).absoluteDir().exists())
            return arquivo;
        QMessageBox aviso(QMessageBox::Warning, dialogo.windowTitle(),
                          QStringLiteral("%1\nO caminho não existe.\nVerifique se o caminho correto foi fornecido.")
                              .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())),
                          QMessageBox::Ok, dono);
        aviso.exec();
    }
}

bool PlataformaQt::EscolheImpressora(QWidget* dono, QPrinter& impressora)
{
    QPrintDialog dialogo(&impressora, dono);
    // Every page is printed, so the dialog offers no page range.
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    return dialogo.exec() == QDialog::Accepted;
}

void PlataformaQt::Abre(const QString& alvo, std::function<void(bool)> resultado)
{
    // xdg-open gets the target as its one argument: no shell ever sees it.
    // It tells by its exit code whether a program took the target; with some
    // desktops it waits for that program, so the answer may come much later.
    auto* processo = new QProcess(qApp);
    processo->setProgram(QStringLiteral("xdg-open"));
    processo->setArguments({alvo});
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    processo->setStandardInputFile(QProcess::nullDevice());
    auto respondido = std::make_shared<bool>(false);
    auto responde = [resultado, respondido](bool ok) {
        if (!*respondido) {
            *respondido = true;
            resultado(ok);
        }
    };
    QObject::connect(processo, &QProcess::errorOccurred, processo, [processo, responde](QProcess::ProcessError erro) {
        if (erro == QProcess::FailedToStart) {
            responde(false);
            processo->deleteLater();
        }
    });
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, responde](int codigo, QProcess::ExitStatus estado) {
                         responde(estado == QProcess::NormalExit && codigo == 0);
                         processo->deleteLater();
                     });
    processo->start();
}

}  // namespace ct
