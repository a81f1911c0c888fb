// The real program as its user first meets it, on an X server of the test's
// own, driven with the pointer and the keyboard: it starts, it tells of
// missing data, it saves a template and opens it, it ends. A failing case
// leaves a screenshot in the build folder (capturas/).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <iostream>

#include "tests/apoio.h"
#include "tests/telax.h"

namespace ct {
namespace {

using teste::JanelaX;

// Places inside the main window's 622 by 366 client area.
constexpr QPoint kSalvar{8 + 72, 328 + 8 + 12};
constexpr QPoint kSair{469 + 72, 328 + 8 + 12};
constexpr QSize kStatus{269, 51};

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Iniciado()) << "Xvfb did not start (scripts/setup installs xvfb)"; }

    void TearDown() override
    {
        if (HasFailure()) {
            const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString pasta = QStringLiteral(CONTRATOS_CAPTURAS);
            QDir().mkpath(pasta);
            const QString arquivo = pasta + QLatin1Char('/') + QString::fromLatin1(teste->name()) + QStringLiteral(".png");
            x.Captura(arquivo);
            std::cerr << "screenshot: " << arquivo.toStdString() << "\ncontratos said: "
                      << contratos.readAllStandardError().toStdString() << "\n";
        }
        if (contratos.state() != QProcess::NotRunning) {
            contratos.kill();
            contratos.waitForFinished(10000);
        }
    }

    // Starts the program on the test's screen, in a home of the test's own.
    void Inicia(const QString& programa, const QString& caminho = QString())
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        ambiente.insert(QStringLiteral("DISPLAY"), x.Nome());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao.path());
        // No session bus here: without an address the D-Bus library would try
        // to start one.
        ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
        // The toolkit's libraries leave allocations at exit: the exit status
        // checked is the program's, not the leak report's.
        const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
        ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                        (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        if (!caminho.isEmpty())
            ambiente.insert(QStringLiteral("PATH"), caminho);
        contratos.setProcessEnvironment(ambiente);
        contratos.start(programa, {});
        ASSERT_TRUE(contratos.waitForStarted(30000));
    }

    // Polls the screen until a window shows that cond accepts.
    template <class F>
    JanelaX Espera(F cond)
    {
        JanelaX achada{0, {}, {}};
        (void)QTest::qWaitFor(
            [&] {
                for (const JanelaX& j : x.Janelas())
                    if (cond(j))
                        achada = j;
                return achada.id != 0;
            },
            60000);
        return achada;
    }

    JanelaX EsperaPrincipal()
    {
        return Espera([](const JanelaX& j) { return j.titulo == QLatin1String("Cartulo"); });
    }

    // The program has ended with this exit code (and not by a signal).
    void EsperaFim(int codigo)
    {
        ASSERT_TRUE(contratos.waitForFinished(60000)) << "contratos still runs";
        EXPECT_EQ(contratos.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(contratos.exitCode(), codigo);
    }

    teste::ServidorX x;
    QTemporaryDir runtime, casa, configuracao;
    QProcess contratos;
};

TEST_F(RealProgram, StartsOnTheMainWindowAndSairEndsIt)
{
    Inicia(QStringLiteral(CONTRATOS_EXE));
    const JanelaX principal = EsperaPrincipal();
    ASSERT_NE(principal.id, 0u) << "the main window did not show";
    EXPECT_EQ(principal.lugar.size(), QSize(622, 366));
    // The loading window has gone.
    EXPECT_EQ(x.Janelas().size(), 1u);
    ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSair));
    EsperaFim(0);
}

TEST_F(RealProgram, WithoutItsDataTheErrorBoxStandsAloneAndItsOkEndsTheProgram)
{
    // The program alone in a folder, with no dados/ beside it.
    QTemporaryDir pasta;
    const QString programa = pasta.path() + QStringLiteral("/contratos");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONTRATOS_EXE), programa));
    Inicia(programa);
    // The box has the default title (the program's name); the loading
    // window, which bears it too, is smaller.
    const JanelaX caixa =
        Espera([](const JanelaX& j) { return j.titulo == QLatin1String("contratos") && j.lugar.size() != kStatus; });
    ASSERT_NE(caixa.id, 0u) << "the error box did not show";
    // Nothing else on the screen: neither over the box nor under it.
    const auto janelas = x.Janelas();
    ASSERT_EQ(janelas.size(), 1u);
    EXPECT_EQ(janelas.back().id, caixa.id);
    // Its OK button is the default one: Enter answers the box.
    ASSERT_TRUE(x.DaTeclado(caixa)) << "the box does not take the keyboard";
    ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EsperaFim(1);
}

TEST_F(RealProgram, SavesTheTemplateInTheDocumentsFolderAndOpensItWithTheDesktopsProgram)
{
    ASSERT_TRUE(QDir(casa.path()).mkdir(QStringLiteral("Documents")));
    // An xdg-open first in PATH that writes down its process and arguments
    // and succeeds at once.
    QTemporaryDir bin;
    const QString registro = bin.path() + QStringLiteral("/aberto");
    teste::EscreveScript(bin.path() + QStringLiteral("/xdg-open"),
                         QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$$\" \"$#\" \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                             .arg(registro));
    Inicia(QStringLiteral(CONTRATOS_EXE), bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    const JanelaX principal = EsperaPrincipal();
    ASSERT_NE(principal.id, 0u) << "the main window did not show";

    ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSalvar));
    const JanelaX dialogo = Espera([](const JanelaX& j) { return j.titulo == QLatin1String("Salvar modelo de Contrato"); });
    ASSERT_NE(dialogo.id, 0u) << "the save dialog did not show";
    // The name goes into the dialog's name field, which has the focus.
    ASSERT_TRUE(x.DaTeclado(dialogo)) << "the save dialog does not take the keyboard";
    ASSERT_TRUE(x.Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                           QStringLiteral("contrato de teste")}));
    ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(registro); }, 60000)) << "xdg-open was not started";
    QFile lido(registro);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(lido.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    const QString salvo = casa.path() + QStringLiteral("/Documents/contrato de teste.rtf");
    EXPECT_EQ(linhas[1], QStringLiteral("1"));
    EXPECT_EQ(linhas[2], salvo);
    QFile rtf(salvo);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray conteudo = rtf.readAll();
    EXPECT_TRUE(conteudo.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046"));
    EXPECT_TRUE(conteudo.endsWith("}"));

    // Once the program has reaped xdg-open, its outcome is settled: a failure
    // would have put up its box, modal, and the main window would take no
    // click; "Sair do Programa" ends the program.
    const QString processo = QStringLiteral("/proc/") + linhas[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(processo); }, 60000)) << "xdg-open was not reaped";
    ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSair));
    EsperaFim(0);
}

}  // namespace
}  // namespace ct
