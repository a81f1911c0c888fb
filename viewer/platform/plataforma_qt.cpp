#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>
#include <memory>

#include "platform/plataforma.h"

namespace ct {

namespace {

QString& Titulo()
{
    static QString titulo;
    return titulo;
}

// The types whose default program xdg-open would start for the target: a
// web address by its scheme, a file by its content type and that type's
// other names (a program may list only "application/rtf" for "text/rtf").
QStringList TiposDoAlvo(const QString& alvo)
{
    if (!alvo.startsWith(QLatin1Char('/'))) {
        const QUrl url(alvo);
        if (!url.scheme().isEmpty() && !url.isLocalFile())
            return {QStringLiteral("x-scheme-handler/") + url.scheme().toLower()};
    }
    const QString arquivo = alvo.startsWith(QLatin1Char('/')) ? alvo : QUrl(alvo).toLocalFile();
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(arquivo);
    return QStringList{tipo.name()} + tipo.aliases();
}

// Asks xdg-mime, type by type, for the desktop's default program; fim gets
// whether one is set for any of them. xdg-mime missing counts as none.
void ProcuraPrograma(QStringList tipos, std::function<void(bool)> fim)
{
    if (tipos.isEmpty()) {
        fim(false);
        return;
    }
    auto* consulta = new QProcess(qApp);
    consulta->setProgram(QStringLiteral("xdg-mime"));
    consulta->setArguments({QStringLiteral("query"), QStringLiteral("default"), tipos.takeFirst()});
    consulta->setStandardInputFile(QProcess::nullDevice());
    consulta->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(consulta, &QProcess::errorOccurred, consulta, [consulta, fim](QProcess::ProcessError erro) {
        if (erro == QProcess::FailedToStart) {
            consulta->deleteLater();
            fim(false);
        }
    });
    QObject::connect(consulta, &QProcess::finished, consulta, [consulta, tipos, fim](int codigo, QProcess::ExitStatus estado) {
        consulta->deleteLater();
        const bool achou = estado == QProcess::NormalExit && codigo == 0 && !consulta->readAllStandardOutput().trimmed().isEmpty();
        if (achou)
            fim(true);
        else
            ProcuraPrograma(tipos, fim);
    });
    consulta->start();
}

// xdg-open opens a web address without a registered program too: it tries
// $BROWSER and then the system's browser (Debian's x-www-browser or
// www-browser).
bool TemNavegadorDoSistema()
{
    return !qEnvironmentVariableIsEmpty("BROWSER") ||
           !QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty() ||
           !QStandardPaths::findExecutable(QStringLiteral("www-browser")).isEmpty();
}

bool EnderecoWeb(const QStringList& tipos)
{
    return tipos.size() == 1 && (tipos.front() == QLatin1String("x-scheme-handler/http") ||
                                 tipos.front() == QLatin1String("x-scheme-handler/https"));
}

}  // namespace

QString TituloAplicacao()
{
    return Titulo();
}

void DefineTituloAplicacao(const QString& titulo)
{
    Titulo() = titulo;
}

void PreparaDatasBrasileiras()
{
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "pt_BR.UTF-8");
}

namespace {

// Qt's own translations, with the few words the file dialog shows that they
// lack (the kinds of entry in its list).
class TraducaoPortugues : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override
    {
        QString t = QTranslator::translate(contexto, texto, desambiguacao, n);
        if (!t.isEmpty() || qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return t;
        static constexpr std::pair<const char*, const char*> kFaltantes[] = {
            {"Folder", "Pasta"}, {"Drive", "Unidade"}, {"Shortcut", "Atalho"}, {"Unknown", "Desconhecido"}};
        for (const auto& [ingles, portugues] : kFaltantes)
            if (qstrcmp(texto, ingles) == 0)
                return QString::fromUtf8(portugues);
        return t;
    }
};

}  // namespace

QTranslator* InstalaTraducoes(QCoreApplication& aplicacao)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    // load() tries pt_BR first, then plain pt.
    auto* traducao = new TraducaoPortugues(&aplicacao);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traducao)) {
        delete traducao;
        return nullptr;
    }
    return traducao;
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
    // Without a desktop session xdg-open runs the program itself and waits
    // for it, so its exit code is the editor's, minutes later. What can fail
    // is known before: whether the desktop has a program for the target, and
    // whether xdg-open starts. It then runs on its own; the viewer does not
    // wait for it nor look at how it ends.
    const QStringList tipos = TiposDoAlvo(alvo);
    const bool web = EnderecoWeb(tipos);
    ProcuraPrograma(tipos, [alvo, resultado, web](bool temPrograma) {
        if (!temPrograma && !(web && TemNavegadorDoSistema())) {
            resultado(false);
            return;
        }
        // xdg-open gets the target as its one argument: no shell ever sees it.
        QProcess abridor;
        abridor.setProgram(QStringLiteral("xdg-open"));
        abridor.setArguments({alvo});
        abridor.setStandardInputFile(QProcess::nullDevice());
        abridor.setStandardOutputFile(QProcess::nullDevice());
        abridor.setStandardErrorFile(QProcess::nullDevice());
        resultado(abridor.startDetached());
    });
}

}  // namespace ct
