// The real desktop layer: Qt's dialogs in Portuguese with their exact
// titles, and the opener that starts the user's program without waiting for it.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gmock/gmock.h>
#include <optional>

#include "platform/plataforma.h"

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
    EXPECT_THAT(pergunta.toStdString(), ::testing::HasSubstr("já existe"));
    EXPECT_THAT(botoesPergunta, ::testing::UnorderedElementsAre(QStringLiteral("Sim"), QStringLiteral("Não")));
}

TEST_F(PortugueseDialogs, PrintDialogReadsPortuguese)
{
    QStringList textos;
    QString titulo;
    QuandoAbrir([&](QWidget* dialogo) {
        titulo = dialogo->windowTitle();
        textos = Textos(dialogo);
        dialogo->close();
    });
    PlataformaQt plataforma;
    QPrinter impressora;
    EXPECT_FALSE(plataforma.EscolheImpressora(nullptr, impressora));
    EXPECT_EQ(titulo, QStringLiteral("Imprimir"));
    EXPECT_THAT(textos, Contains(QStringLiteral("Imprimir")));
    EXPECT_THAT(textos, Contains(QStringLiteral("Cancelar")));
    EXPECT_THAT(textos, Contains(QStringLiteral("Opções >>")));
}

// The real desktop opener, with stand-ins for xdg-mime and xdg-open first in PATH.
class RealOpener : public ::testing::Test {
protected:
    void SetUp() override { caminhoAntigo = qgetenv("PATH"); }
    void TearDown() override { qputenv("PATH", caminhoAntigo); }

    void Programa(const char* nome, const QString& script)
    {
        QFile f(bin.path() + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // sh and printf stay reachable for the stand-ins; nothing else is.
        qputenv("PATH", (bin.path() + QStringLiteral(":/nonexistent")).toLocal8Bit());
    }

    // A desktop whose default program for each type is listed in the table
    // "type=program", one a line (xdg-mime prints nothing for other types).
    void Padroes(const QString& tabela)
    {
        const QString arquivo = bin.path() + QStringLiteral("/padroes");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tabela.toUtf8());
        f.close();
        Programa("xdg-mime", QStringLiteral("#!/bin/sh\n"
                                            "[ \"$1 $2\" = 'query default' ] || exit 1\n"
                                            "while IFS='=' read -r t p; do [ \"$t\" = \"$3\" ] && echo \"$p\"; done < '%1'\n"
                                            "exit 0\n")
                                 .arg(arquivo));
    }

    // An xdg-open that records its arguments, then behaves as one that waits
    // for an editor which ends in failure long after.
    QString XdgOpenQueEspera()
    {
        const QString registro = bin.path() + QStringLiteral("/args");
        Programa("xdg-open", QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1'\n/bin/sleep 30\nexit 4\n").arg(registro));
        return registro;
    }

    // The outcome reported for a target, or nothing when none came in time.
    std::optional<bool> Abre(const QString& alvo)
    {
        PlataformaQt plataforma;
        std::optional<bool> resultado;
        plataforma.Abre(alvo, [&](bool ok) { resultado = ok; });
        (void)QTest::qWaitFor([&] { return resultado.has_value(); }, 15000);
        return resultado;
    }

    QString Lido(const QString& caminho)
    {
        QFile f(caminho);
        (void)QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 10000);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QByteArray caminhoAntigo;
    QTemporaryDir bin;
};

TEST_F(RealOpener, StartsTheProgramWithTheTargetAsOneArgumentWithoutWaitingForIt)
{
    // The program is registered under the type's other name only.
    Padroes(QStringLiteral("application/rtf=editor.desktop\n"));
    const QString registro = XdgOpenQueEspera();
    const QString alvo = QStringLiteral("/tmp/a b; rm -rf x $(echo y).rtf");
    EXPECT_EQ(Abre(alvo), std::optional<bool>(true));
    EXPECT_EQ(Lido(registro), QStringLiteral("1|") + alvo + QStringLiteral("|"));
}

TEST_F(RealOpener, AWebAddressGoesToItsSchemesProgram)
{
    Padroes(QStringLiteral("x-scheme-handler/https=navegador.desktop\n"));
    const QString registro = XdgOpenQueEspera();
    EXPECT_EQ(Abre(QStringLiteral("https://exemplo.com.br/")), std::optional<bool>(true));
    EXPECT_EQ(Lido(registro), QStringLiteral("1|https://exemplo.com.br/|"));
    EXPECT_EQ(Abre(QStringLiteral("mailto:a@b.c")), std::optional<bool>(false));
}

TEST_F(RealOpener, AWebAddressWithoutASchemeProgramGoesToTheSystemBrowser)
{
    const QByteArray navegadorAntigo = qgetenv("BROWSER");
    qunsetenv("BROWSER");
    Padroes(QString());
    const QString registro = XdgOpenQueEspera();
    EXPECT_EQ(Abre(QStringLiteral("https://exemplo.com.br/")), std::optional<bool>(false));
    Programa("x-www-browser", QStringLiteral("#!/bin/sh\nexit 0\n"));
    EXPECT_EQ(Abre(QStringLiteral("https://exemplo.com.br/")), std::optional<bool>(true));
    EXPECT_EQ(Lido(registro), QStringLiteral("1|https://exemplo.com.br/|"));
    if (!navegadorAntigo.isNull())
        qputenv("BROWSER", navegadorAntigo);
}

TEST_F(RealOpener, ReportsFailureWhenNoProgramIsSetForTheType)
{
    Padroes(QStringLiteral("text/html=navegador.desktop\n"));
    const QString registro = XdgOpenQueEspera();
    EXPECT_EQ(Abre(QStringLiteral("/tmp/x.rtf")), std::optional<bool>(false));
    EXPECT_FALSE(QFile::exists(registro));
}

TEST_F(RealOpener, ReportsFailureWhenXdgOpenOrXdgMimeIsMissing)
{
    Padroes(QStringLiteral("text/rtf=editor.desktop\n"));
    EXPECT_EQ(Abre(QStringLiteral("/tmp/x.rtf")), std::optional<bool>(false));  // no xdg-open

    QFile::remove(bin.path() + QStringLiteral("/xdg-mime"));
    XdgOpenQueEspera();
    EXPECT_EQ(Abre(QStringLiteral("/tmp/x.rtf")), std::optional<bool>(false));
}

}  // namespace
}  // namespace ct
