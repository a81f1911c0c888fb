// The real desktop layer: Qt's dialogs in Portuguese with their exact
// titles, and the opener that starts the user's program without waiting for it.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gmock/gmock.h>
#include <csignal>
#include <optional>
#include <sys/stat.h>

#include "platform/abridor.h"
#include "platform/plataforma.h"
#include "tests/apoio.h"

namespace ct {
namespace {

using ::testing::Contains;

// The texts of every button and label of a window.
QStringList Textos(const QWidget* janela)
{
    QStringList textos;
    for (const auto* b : janela->findChildren<QAbstractButton*>())
        textos << b->text().remove(QLatin1Char('&'));
    for (const auto* l : janela->findChildren<QLabel*>())
        textos << l->text().remove(QLatin1Char('&'));
    return textos;
}

// Runs acao on the modal window that shows next, once it is up.
void QuandoAbrir(std::function<void(QWidget*)> acao)
{
    QTimer::singleShot(0, qApp, [acao] {
        QWidget* modal = nullptr;
        (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 10000);
        if (modal)
            acao(modal);
    });
}

// The translations the program installs at start, removed again after each test.
class PortugueseDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineTituloAplicacao(QStringLiteral("Cartulo"));
        traducao = InstalaTraducoes(*qApp);
        ASSERT_NE(traducao, nullptr) << "qt6-translations-l10n is not installed";
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(traducao);
        delete traducao;
        QLocale::setDefault(QLocale::c());
    }
    QTranslator* traducao = nullptr;
};

TEST_F(PortugueseDialogs, StandardButtonsReadPortuguese)
{
    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No |
                            QDialogButtonBox::Save);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Salvar"));
    // The kind of a folder in the file dialog's list, which Qt's own translations lack.
    QTemporaryDir pasta;
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(pasta.path())), QStringLiteral("Pasta"));
}

TEST_F(PortugueseDialogs, NoWindowTitleGetsTheApplicationsNameAppended)
{
    // Qt appends the application display name to every window title once
    // one is set; the viewer's title is its own and sets none.
    EXPECT_EQ(TituloAplicacao(), QStringLiteral("Cartulo"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(PortugueseDialogs, SaveDialogHasItsExactTitleAndAsksInPortugueseBeforeReplacing)
{
    QTemporaryDir pasta;
    const QString existente = pasta.path() + QStringLiteral("/velho.rtf");
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QString titulo;
    QStringList textosDialogo;
    QString pergunta;
    QStringList botoesPergunta;
    QuandoAbrir([&](QWidget* dialogo) {
        titulo = dialogo->windowTitle();
        textosDialogo = Textos(dialogo);
        auto* arquivo = qobject_cast<QFileDialog*>(dialogo);
        if (!arquivo) {
            dialogo->close();
            return;
        }
        arquivo->setDirectory(pasta.path());
        // The replace question, answered "Não": back to the dialog, which is then cancelled.
        QuandoAbrir([&, arquivo](QWidget* caixa) {
            if (auto* m = qobject_cast<QMessageBox*>(caixa)) {
                pergunta = m->text();
                for (auto* b : m->buttons())
                    botoesPergunta << b->text().remove(QLatin1Char('&'));
                m->button(QMessageBox::No)->click();
            }
            QTimer::singleShot(0, arquivo, &QDialog::reject);
        });
        arquivo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("velho.rtf"));
        QMetaObject::invokeMethod(arquivo, "accept");
    });
    PlataformaQt plataforma;
    EXPECT_EQ(plataforma.EscolheArquivoRTF(nullptr), QString());

    EXPECT_EQ(titulo, QStringLiteral("Salvar modelo de Contrato"));
    EXPECT_THAT(textosDialogo, Contains(QStringLiteral("Procurar em:")));
    EXPECT_THAT(textosDialogo, Contains(QStringLiteral("Nome do arquivo:")));
    EXPECT_THAT(textosDialogo, Contains(QStringLiteral("Salvar")));
    EXPECT_THAT(textosDialogo, Contains(QStringLiteral("Cancelar")));
    EXPECT_EQ(pergunta, QStringLiteral("velho.rtf já existe.\nDeseja substituí-lo?"));
    EXPECT_THAT(botoesPergunta, ::testing::UnorderedElementsAre(QStringLiteral("Sim"), QStringLiteral("Não")));
}

// A home folder of the test's own, with its documents folder when asked.
struct Casa {
    explicit Casa(bool comDocumentos)
    {
        if (comDocumentos)
            QDir(pasta.path()).mkdir(QStringLiteral("Documents"));
    }
    QString Documentos() const { return pasta.path() + QStringLiteral("/Documents"); }
    QTemporaryDir pasta;
    QTemporaryDir configuracao;  // no user-dirs.dirs: the documents folder is ~/Documents
    teste::Variavel home{"HOME", pasta.path().toLocal8Bit().constData()};
    teste::Variavel xdg{"XDG_CONFIG_HOME", configuracao.path().toLocal8Bit().constData()};
};

TEST_F(PortugueseDialogs, PrintDialogReadsPortugueseOffersNoPageRangeAndProposesTheTitleAsAPdf)
{
    QStringList textos;
    QString titulo;
    bool faixaAMostra = true;
    QStringList escolhasDePaginas;
    QString arquivoProposto;
    QuandoAbrir([&](QWidget* dialogo) {
        titulo = dialogo->windowTitle();
        textos = Textos(dialogo);
        // The options open below the printer, the range among them in Qt's dialog.
        for (auto* b : dialogo->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("Opções >>"))
                b->click();
        const auto* faixa = dialogo->findChild<QWidget*>(QStringLiteral("gbPrintRange"));
        faixaAMostra = !faixa || faixa->isVisibleTo(dialogo);
        for (const auto* b : dialogo->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(dialogo) && b->text().contains(QStringLiteral("Página"), Qt::CaseInsensitive))
                escolhasDePaginas << b->text();
        if (const auto* arquivo = dialogo->findChild<QLineEdit*>(QStringLiteral("filename")))
            arquivoProposto = arquivo->text();
        dialogo->close();
    });
    Casa casa(true);
    PlataformaQt plataforma;
    QPrinter impressora;
    EXPECT_FALSE(plataforma.EscolheImpressora(nullptr, impressora, QStringLiteral("Compra e venda c/ reserva")));
    EXPECT_EQ(titulo, QStringLiteral("Imprimir"));
    EXPECT_THAT(textos, Contains(QStringLiteral("Imprimir")));
    EXPECT_THAT(textos, Contains(QStringLiteral("Cancelar")));
    EXPECT_THAT(textos, Contains(QStringLiteral("Opções >>")));
    EXPECT_FALSE(faixaAMostra);
    EXPECT_THAT(escolhasDePaginas, ::testing::IsEmpty());
    EXPECT_EQ(arquivoProposto, casa.Documentos() + QStringLiteral("/Compra e venda c- reserva.pdf"));
}

// The folder the save dialog shows when it opens, after which it is cancelled
// or, with a name, accepted.
QString PastaDoDialogo(PlataformaQt& plataforma, const QString& aceitar = QString())
{
    QString pasta;
    QuandoAbrir([&](QWidget* dialogo) {
        auto* arquivo = qobject_cast<QFileDialog*>(dialogo);
        if (arquivo)
            pasta = arquivo->directory().absolutePath();
        if (arquivo && !aceitar.isEmpty()) {
            arquivo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(aceitar);
            QMetaObject::invokeMethod(arquivo, "accept");
        } else {
            dialogo->close();
        }
    });
    EXPECT_EQ(plataforma.EscolheArquivoRTF(nullptr), aceitar);
    return pasta;
}

TEST_F(PortugueseDialogs, SaveDialogStartsInTheDocumentsFolderThenWhereTheLastFileWent)
{
    {
        Casa semDocumentos(false);
        PlataformaQt plataforma;
        EXPECT_EQ(PastaDoDialogo(plataforma), semDocumentos.pasta.path());
    }
    Casa casa(true);
    PlataformaQt plataforma;
    EXPECT_EQ(PastaDoDialogo(plataforma), casa.Documentos());
    EXPECT_EQ(PastaDoDialogo(plataforma), casa.Documentos());  // a cancelled dialog moves nothing
    const QString outra = casa.pasta.path() + QStringLiteral("/Contratos assinados");
    ASSERT_TRUE(QDir().mkdir(outra));
    EXPECT_EQ(PastaDoDialogo(plataforma, outra + QStringLiteral("/locacao.rtf")), casa.Documentos());
    EXPECT_EQ(PastaDoDialogo(plataforma), outra);
}

TEST_F(PortugueseDialogs, SaveDialogWritesSizesWithADecimalComma)
{
    Casa casa(true);
    QFile arquivo(casa.Documentos() + QStringLiteral("/antigo.rtf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(4946, 'x'));  // 4.83 KiB
    arquivo.close();

    QString tamanho;
    QuandoAbrir([&](QWidget* dialogo) {
        if (const auto* modelo = dialogo->findChild<QFileSystemModel*>()) {
            // The dialog reads its folder on a thread of its own.
            (void)QTest::qWaitFor([&] {
                tamanho = modelo->index(arquivo.fileName(), 1).data().toString();
                return !tamanho.isEmpty();
            }, 10000);
        }
        dialogo->close();
    });
    PlataformaQt plataforma;
    plataforma.EscolheArquivoRTF(nullptr);
    EXPECT_EQ(tamanho, QStringLiteral("4,83 KiB"));
}

// xdg-open with stand-ins first in PATH: it alone decides how to open, and
// only a failure within the wait is reported.
class Opener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sh and its built-ins stay reachable for the stand-ins; no program is.
        caminho = std::make_unique<teste::Variavel>("PATH", (bin.path() + QStringLiteral(":/nonexistent")).toLocal8Bit().constData());
        // A desktop whose default programs know no type at all.
        teste::EscreveScript(bin.path() + QStringLiteral("/xdg-mime"), QStringLiteral("#!/bin/sh\nexit 0\n"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(Liberacao()).constData(), 0600), 0);
    }
    void TearDown() override
    {
        if (aberto && aberto->Processo() > 0)
            ::kill(aberto->Processo(), SIGKILL);
    }

    QString Registro() const { return bin.path() + QStringLiteral("/args"); }
    QString Liberacao() const { return bin.path() + QStringLiteral("/fim"); }

    // An xdg-open that records its arguments, then waits for the test to let
    // it end, and ends with the given status.
    void XdgOpen(int estado, bool esperaLiberacao)
    {
        QString script = QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1'\n").arg(Registro());
        if (esperaLiberacao)
            script += QStringLiteral("read linha < '%1'\n").arg(Liberacao());
        script += QStringLiteral("exit %1\n").arg(estado);
        teste::EscreveScript(bin.path() + QStringLiteral("/xdg-open"), script);
    }

    void Abre(const QString& alvo)
    {
        aberto = Abridor::Abre(alvo, [this](bool ok) { resultados.push_back(ok); });
    }

    // Lets a waiting stand-in end.
    void Libera()
    {
        QFile fim(Liberacao());
        ASSERT_TRUE(fim.open(QIODevice::WriteOnly));
        fim.write("\n");
    }

    // xdg-open has ended and has been reaped: nothing more can come of it.
    bool Terminado() { return QTest::qWaitFor([&] { return aberto.isNull(); }, 30000); }

    QString Lido() const
    {
        QFile f(Registro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir bin;
    std::unique_ptr<teste::Variavel> caminho;
    QPointer<Abridor> aberto;
    std::vector<bool> resultados;
};

const QString kAlvo = QStringLiteral("/tmp/a b; rm -rf x $(echo y) 'z'.rtf");

TEST_F(Opener, ReportsWhatEndsWithinTheWaitAndNothingAfterIt)
{
    struct Caso {
        const char* nome;
        bool existe;           // xdg-open is there
        int estado;            // its exit status
        bool depoisDaEspera;   // it ends only after the wait
        bool aberto;           // what is reported
    };
    const Caso casos[] = {
        {"no program for the type", true, 3, false, false},
        {"xdg-open missing", false, 0, false, false},
        {"opened by a route xdg-mime does not know", true, 0, false, true},
        {"an editor that fails long after", true, 1, true, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Registro());
        QFile::remove(bin.path() + QStringLiteral("/xdg-open"));
        resultados.clear();
        if (caso.existe)
            XdgOpen(caso.estado, caso.depoisDaEspera);
        Abre(kAlvo);
        if (caso.depoisDaEspera) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Lido().isEmpty(); }, 30000));
            ASSERT_FALSE(aberto.isNull());
            EXPECT_TRUE(aberto->Esperando());
            EXPECT_TRUE(aberto->Espera().isActive());
            EXPECT_EQ(aberto->Espera().intervalAsDuration(), std::chrono::milliseconds(2000));
            EXPECT_TRUE(resultados.empty());
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
            aberto->FimDaEspera();
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            Libera();
        }
        ASSERT_TRUE(Terminado());
        EXPECT_EQ(resultados, std::vector<bool>{caso.aberto});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Started once, with the target as its one argument, or not at all.
        EXPECT_EQ(Lido(), caso.existe ? QStringLiteral("1|") + kAlvo + QStringLiteral("|") : QString());
    }
}

TEST_F(Opener, TheDesktopLayerOpensFilesAndAddressesThroughIt)
{
    XdgOpen(0, false);
    PlataformaQt plataforma;
    for (const QString& alvo : {kAlvo, QStringLiteral("https://www.orvessa.example/")}) {
        QFile::remove(Registro());
        std::optional<bool> resultado;
        plataforma.Abre(alvo, [&](bool ok) { resultado = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return resultado.has_value() && !Lido().isEmpty(); }, 30000));
        EXPECT_TRUE(*resultado);
        EXPECT_EQ(Lido(), QStringLiteral("1|") + alvo + QStringLiteral("|"));
    }
}

}  // namespace
}  // namespace ct

