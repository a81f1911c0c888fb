#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTranslator>

#include "platform/abridor.h"
#include "platform/plataforma.h"

namespace ct {

namespace {

QString& Titulo()
{
    static QString titulo;
    return titulo;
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

void PreparaFormasBrasileiras()
{
    if (qEnvironmentVariableIsEmpty("LC_ALL")) {
        qputenv("LC_TIME", "pt_BR.UTF-8");
        qputenv("LC_NUMERIC", "pt_BR.UTF-8");
    }
}

namespace {

// Qt's own translations, with the few words the file dialog shows that they
// lack (the kinds of entry in its list), and its replace question made to
// speak of a file ("arquivo" is masculine; Qt's text says "substituí-la").
class TraducaoPortugues : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override
    {
        struct Traducao {
            const char* contexto;
            const char* ingles;
            const char* portugues;
        };
        static constexpr Traducao kProprias[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
            {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 já existe.\nDeseja substituí-lo?"},
        };
        for (const Traducao& t : kProprias)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return QTranslator::translate(contexto, texto, desambiguacao, n);
    }
};

// The print dialog without the print range (Qt's dialog shows it whatever
// its options say, each time it is shown): the whole document prints.
class DialogoImpressao : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visivel) override
    {
        QPrintDialog::setVisible(visivel);
        if (auto* faixa = findChild<QWidget*>(QStringLiteral("gbPrintRange")); faixa && visivel)
            faixa->hide();
    }
};

// A name that stays one file name inside its folder.
QString NomeDeArquivo(QString nome)
{
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    nome = nome.trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("contrato");
    return nome;
}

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

QString PastaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

QString PlataformaQt::EscolheArquivoRTF(QWidget* dono)
{
    QFileDialog dialogo(dono, QStringLiteral("Salvar modelo de Contrato"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(QStringLiteral("Rich Text Format (*.rtf)"));
    dialogo.setDefaultSuffix(QStringLiteral("rtf"));
    dialogo.setSizeGripEnabled(true);
    if (pastaSalvar_.isEmpty() || !QFileInfo(pastaSalvar_).isDir())
        pastaSalvar_ = PastaDocumentos();
    dialogo.setDirectory(pastaSalvar_);
    // The dialog asks before an existing file is replaced (Qt's default). A
    // name typed into a folder that does not exist sends the user back to it.
    for (;;) {
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return {};
        const QString arquivo = dialogo.selectedFiles().constFirst();
        const QDir pasta = QFileInfo(arquivo).absoluteDir();
        if (pasta.exists()) {
            pastaSalvar_ = pasta.absolutePath();
            return arquivo;
        }
        QMessageBox aviso(QMessageBox::Warning, dialogo.windowTitle(),
                          QStringLiteral("%1\nO caminho não existe.\nVerifique se o caminho correto foi fornecido.")
                              .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())),
                          QMessageBox::Ok, dono);
        aviso.exec();
    }
}

bool PlataformaQt::EscolheImpressora(QWidget* dono, QPrinter& impressora, const QString& documento)
{
    const QString nome = NomeDeArquivo(documento);
    impressora.setDocName(nome);
    DialogoImpressao dialogo(&impressora, dono);
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    // Printing to a file proposes the document's name, in the folder of the
    // file printed last or else the documents folder.
    const QString anterior = impressora.outputFileName();
    const QString pasta = anterior.isEmpty() ? PastaDocumentos() : QFileInfo(anterior).absolutePath();
    if (auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename")))
        arquivo->setText(pasta + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
    return dialogo.exec() == QDialog::Accepted;
}

void PlataformaQt::Abre(const QString& alvo, std::function<void(bool)> resultado)
{
    Abridor::Abre(alvo, std::move(resultado));
}

}  // namespace ct
