// The real program as its user first meets it, on an X server of the test's
// own, driven with the pointer and the keyboard: it starts, it tells of
// missing data, it saves a template and opens it, it ends. A failing case
// leaves a screenshot in the build folder (capturas/).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gmock/gmock.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>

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
            const QString arquivo = pasta + QLatin1Char('/') + QString::fromLatin1(teste->name()).replace(QLatin1Char('/'), QLatin1Char('-')) +
                                    QStringLiteral(".png");
            x.Captura(arquivo);
            std::cerr << "screenshot: " << arquivo.toStdString() << "\ncontratos said: "
                      << contratos.readAllStandardError().toStdString() << "\n";
        }
        if (contratos.state() != QProcess::NotRunning) {
            // A tool that runs the viewer leaves it running when it is
            // killed: its children go first.
            const QString filhos = QStringLiteral("/proc/%1/task/%1/children").arg(contratos.processId());
            QFile lista(filhos);
            if (lista.open(QIODevice::ReadOnly))
                for (const QByteArray& filho : lista.readAll().split(' '))
                    if (const pid_t pid = filho.trimmed().toInt(); pid > 0)
                        ::kill(pid, SIGKILL);
            contratos.kill();
            contratos.waitForFinished(10000);
        }
    }

    // The environment of a start on the test's screen, in a home of the test's own.
    QProcessEnvironment Ambiente(const QString& caminho = QString())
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
        return ambiente;
    }

    // Starts the program on the test's screen, in a home of the test's own.
    void Inicia(const QString& programa, const QString& caminho = QString()) { IniciaCom(Ambiente(caminho), programa); }

    // Starts a program (the viewer, or a tool that runs it) in this environment.
    void IniciaCom(const QProcessEnvironment& ambiente, const QString& programa, const QStringList& argumentos = {})
    {
        contratos.setProcessEnvironment(ambiente);
        contratos.start(programa, argumentos);
        ASSERT_TRUE(contratos.waitForStarted(30000));
    }

    // From the main window through the save dialog, which takes this name
    // and is left in dialogo.
    void SalvaComo(const JanelaX& principal, const QString& nome, JanelaX& dialogo)
    {
        ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSalvar));
        dialogo = Espera([](const JanelaX& j) { return j.titulo == QLatin1String("Salvar modelo de Contrato"); });
        ASSERT_NE(dialogo.id, 0u) << "the save dialog did not show";
        // The name goes into the dialog's name field, which has the focus.
        ASSERT_TRUE(x.DaTeclado(dialogo)) << "the save dialog does not take the keyboard";
        ASSERT_TRUE(x.Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), nome}));
        ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    }

    // strace with these options, running the viewer.
    void IniciaSobStrace(const QProcessEnvironment& ambiente, QStringList opcoes)
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            << "strace is not installed (scripts/setup installs it)";
        opcoes << QStringLiteral(CONTRATOS_EXE);
        IniciaCom(ambiente, QStringLiteral("strace"), opcoes);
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

    JanelaX dialogo{0, {}, {}};
    ASSERT_NO_FATAL_FAILURE(SalvaComo(principal, QStringLiteral("contrato de teste"), dialogo));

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

// The program in a folder of its own with a copy of the library beside it.
QString CopiaDoPrograma(const QTemporaryDir& pasta)
{
    const QString programa = pasta.path() + QStringLiteral("/contratos");
    if (!QFile::copy(QStringLiteral(CONTRATOS_EXE), programa) || !QDir(pasta.path()).mkdir(QStringLiteral("dados")))
        return {};
    for (const char* nome : {"indice.dat", "indicer.dat", "contratos.h", "contratos.r"})
        if (!QFile::copy(QStringLiteral(CONTRATOS_DADOS "/") + QString::fromLatin1(nome),
                         pasta.path() + QStringLiteral("/dados/") + QString::fromLatin1(nome)))
            return {};
    return programa;
}

TEST_F(RealProgram, ASaveBeyondTheFileSizeLimitSaysSoKeepsTheOldFileAndLeavesNoTemporary)
{
    // The program runs under a file-size limit far below a template's size;
    // the file it would replace is older and smaller.
    const QString documentos = casa.path() + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(documentos));
    const QString salvo = documentos + QStringLiteral("/contrato.rtf");
    const QByteArray antigo = "{\\rtf1 o contrato que o usu\\'e1rio j\\'e1 editou}";
    {
        QFile f(salvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(antigo), antigo.size());
    }
    QTemporaryDir bin;
    const QString registro = bin.path() + QStringLiteral("/aberto");
    teste::EscreveScript(bin.path() + QStringLiteral("/xdg-open"), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(registro));
    contratos.setChildProcessModifier([] {
        const rlimit limite{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    });
    Inicia(QStringLiteral(CONTRATOS_EXE), bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    const JanelaX principal = EsperaPrincipal();
    ASSERT_NE(principal.id, 0u) << "the main window did not show";

    JanelaX dialogo{0, {}, {}};
    ASSERT_NO_FATAL_FAILURE(SalvaComo(principal, QStringLiteral("contrato"), dialogo));
    // The dialog asks before it replaces the file; "Sim" answers yes.
    const JanelaX pergunta = Espera([&](const JanelaX& j) {
        return j.titulo == QLatin1String("Salvar modelo de Contrato") && j.id != dialogo.id;
    });
    ASSERT_NE(pergunta.id, 0u) << "the dialog did not ask before replacing";
    ASSERT_TRUE(x.DaTeclado(pergunta));
    ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("s")}));

    // The box over the main window says the save failed; the program runs on.
    const JanelaX caixa =
        Espera([&](const JanelaX& j) { return j.titulo == QLatin1String("Cartulo") && j.id != principal.id; });
    ASSERT_NE(caixa.id, 0u) << "no box said the save failed";
    EXPECT_EQ(contratos.state(), QProcess::Running);
    QFile f(salvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
    EXPECT_EQ(QDir(documentos).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("contrato.rtf")}));
    EXPECT_FALSE(QFile::exists(registro)) << "the file was opened";

    ASSERT_TRUE(x.DaTeclado(caixa));
    ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto janelas = x.Janelas();
        return std::none_of(janelas.begin(), janelas.end(), [&](const JanelaX& j) { return j.id == caixa.id; });
    }, 30000));
    ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSair));
    EsperaFim(0);
}

// A data file that is not a plain file: the box of a data error, and the
// program ends.
struct ArquivoEstranho {
    const char* nome;
    // Turns the library beside the copied program into the odd one.
    std::function<bool(const QString& dados)> prepara;
};

void PrintTo(const ArquivoEstranho& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class RealProgramWithOddData : public RealProgram, public ::testing::WithParamInterface<ArquivoEstranho> {};

TEST_P(RealProgramWithOddData, SaysItCannotOpenItsDataAndEnds)
{
    QTemporaryDir pasta;
    const QString programa = CopiaDoPrograma(pasta);
    ASSERT_FALSE(programa.isEmpty());
    ASSERT_TRUE(GetParam().prepara(pasta.path() + QStringLiteral("/dados/")));
    Inicia(programa);
    const JanelaX caixa =
        Espera([](const JanelaX& j) { return j.titulo == QLatin1String("contratos") && j.lugar.size() != kStatus; });
    ASSERT_NE(caixa.id, 0u) << "the data error did not show";
    ASSERT_TRUE(x.DaTeclado(caixa)) << "the box does not take the keyboard";
    ASSERT_TRUE(x.Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EsperaFim(1);
}

INSTANTIATE_TEST_SUITE_P(
    , RealProgramWithOddData,
    ::testing::Values(
        ArquivoEstranho{"namedPipe",
                        [](const QString& dados) {
                            const QByteArray indice = QFile::encodeName(dados + QStringLiteral("indice.dat"));
                            return QFile::remove(dados + QStringLiteral("indice.dat")) &&
                                   ::mkfifo(indice.constData(), 0600) == 0;
                        }},
        ArquivoEstranho{"linkToAnEndlessDevice",
                        [](const QString& dados) {
                            return QFile::remove(dados + QStringLiteral("contratos.h")) &&
                                   QFile::link(QStringLiteral("/dev/zero"), dados + QStringLiteral("contratos.h"));
                        }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RealProgram, StartsNoSessionBusOfItsOwnWhenNoneIsNamed)
{
    // With no bus address, or an empty one, the D-Bus library would start a
    // bus with dbus-launch from a thread of the toolkit. Every program the
    // viewer and its libraries run is written down.
    for (const char* endereco : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(endereco ? "empty address" : "no address");
        QTemporaryDir pasta;
        const QString registro = pasta.path() + QStringLiteral("/programas");
        QProcessEnvironment ambiente = Ambiente();
        if (endereco)
            ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(endereco));
        else
            ambiente.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        IniciaSobStrace(ambiente, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                                   QStringLiteral("trace=execve"), QStringLiteral("-o"), registro});
        const JanelaX principal = EsperaPrincipal();
        ASSERT_NE(principal.id, 0u) << "the main window did not show";
        ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSair));
        EsperaFim(0);
        QFile lido(registro);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        const QByteArray programas = lido.readAll();
        EXPECT_TRUE(programas.contains("contratos")) << programas.toStdString();
        EXPECT_FALSE(programas.contains("dbus-launch")) << programas.toStdString();
    }
}

// Dark glyphs on a light face: the loading window's message as it paints.
bool MostraMensagem(const QImage& imagem)
{
    if (imagem.isNull())
        return false;
    int claros = 0, escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const int luz = qGray(imagem.pixel(x, y));
            claros += luz > 200;
            escuros += luz < 100;
        }
    return claros > imagem.width() * imagem.height() / 2 && escuros > 20;
}

TEST_F(RealProgram, UnderAWindowManagerTheLoadingWindowShowsItsMessageWhileTheDataLoad)
{
    ASSERT_TRUE(x.IniciaGerenciador()) << "openbox did not take the screen (scripts/setup installs openbox)";
    // The opening of the first data file is held for five seconds: the load
    // has begun, and the loading window shows its message all the while.
    IniciaSobStrace(Ambiente(), {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                 QStringLiteral("-P"), QStringLiteral(CONTRATOS_DADOS "/indice.dat"), QStringLiteral("-e"),
                                 QStringLiteral("trace=openat"), QStringLiteral("-e"),
                                 QStringLiteral("inject=openat:delay_enter=5000000")});
    JanelaX status{0, {}, {}};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const JanelaX& j : x.Clientes())
                if (j.titulo == QLatin1String("contratos") && j.lugar.size() == kStatus)
                    status = j;
            return status.id != 0;
        },
        60000))
        << "the loading window did not show";
    EXPECT_TRUE(QTest::qWaitFor([&] { return MostraMensagem(x.Imagem(status)); }, 4000))
        << "the loading window stays unpainted";

    JanelaX principal{0, {}, {}};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const JanelaX& j : x.Clientes())
                if (j.titulo == QLatin1String("Cartulo"))
                    principal = j;
            return principal.id != 0;
        },
        60000))
        << "the main window did not show";
    ASSERT_TRUE(x.Clica(principal.lugar.topLeft() + kSair));
    EsperaFim(0);
}

}  // namespace
}  // namespace ct
