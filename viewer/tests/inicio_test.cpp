// Start-up: the load behind the status window, its failure, the title, one
// running copy across processes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

#include "platform/trava.h"
#include "store/contratos_uteis.h"
#include "store/formstatus.h"
#include "tests/apoio.h"
#include "windows/inicio.h"

namespace ct {
namespace {

using ::testing::ElementsAre;

TEST(StartUp, DefaultTitleIsTheProgramNameUpToItsFirstDot)
{
    EXPECT_EQ(TituloPadrao(QStringLiteral("/opt/x/contratos")), QStringLiteral("contratos"));
    EXPECT_EQ(TituloPadrao(QStringLiteral("/opt/x/CONTRATOS.viewer.bin")), QStringLiteral("Contratos"));
}

TEST(StartUp, LoadFailureShowsTheDataErrorUncoveredThenClosesTheStatusWindow)
{
    // What the screen holds while the box waits for its answer.
    struct Desktop : teste::PlataformaFalsa {
        const Status* status = nullptr;
        bool statusAMostra = false;
        bool statusExiste = false;
        void MensagemErro(QWidget* dono, const QString& texto) override
        {
            statusExiste = status->formStatus() != nullptr;
            statusAMostra = statusExiste && status->formStatus()->isVisible();
            PlataformaFalsa::MensagemErro(dono, texto);
        }
    } plataforma;
    QTemporaryDir pasta;
    Status status;
    plataforma.status = &status;
    Biblioteca biblioteca;
    EXPECT_FALSE(InicializacaoUteis(biblioteca, status, plataforma, pasta.path() + QStringLiteral("/contratos")));
    ASSERT_EQ(plataforma.mensagens.size(), 1u);
    EXPECT_EQ(plataforma.mensagens[0].texto, QStringLiteral("Erro ao abrir arquivos de dados"));
    EXPECT_EQ(plataforma.mensagens[0].dono, nullptr);
    // The stay-on-top status window is not over the box; it is closed after it.
    EXPECT_TRUE(plataforma.statusExiste);
    EXPECT_FALSE(plataforma.statusAMostra);
    EXPECT_EQ(status.formStatus(), nullptr);
}

TEST(StartUp, LoadsTheLibraryBesideTheProgram)
{
    teste::PastaDados dados("==A\r\nx\r\n", "==A\r\nx\r\n", "[[x]]corpo", "[[x]]rtf");
    teste::PlataformaFalsa plataforma;
    Status status;
    Biblioteca biblioteca;
    ASSERT_TRUE(InicializacaoUteis(biblioteca, status, plataforma, dados.pasta.path() + QStringLiteral("/contratos")));
    EXPECT_EQ(biblioteca.CaminhoApp, dados.CaminhoApp());
    EXPECT_EQ(biblioteca.TextoContrato("x"), "corpo");
    EXPECT_TRUE(plataforma.mensagens.empty());
    EXPECT_EQ(status.formStatus(), nullptr);
}

QProcessEnvironment AmbienteIsolado(const QString& runtime)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ambiente;
}

TEST(SingleInstance, ASecondCopyEndsSilentlyWhileTheFirstRuns)
{
    QTemporaryDir runtime;  // made private to the user, as the runtime folder must be
    const QString trava = runtime.path() + QStringLiteral("/CartuloMaralune.lock");

    QProcess primeira;
    primeira.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    primeira.start(QStringLiteral(CONTRATOS_EXE), {});
    ASSERT_TRUE(primeira.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(trava) || primeira.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(primeira.state(), QProcess::Running) << primeira.readAllStandardError().toStdString();

    QProcess segunda;
    segunda.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    segunda.start(QStringLiteral(CONTRATOS_EXE), {});
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.exitCode(), 0);
    EXPECT_EQ(primeira.state(), QProcess::Running);

    // A killed copy leaves no lock that keeps the next one out.
    primeira.kill();
    primeira.waitForFinished();
    teste::Variavel aqui("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    TravaInstancia nova(QStringLiteral("CartuloMaralune"));
    EXPECT_TRUE(nova.Adquire());
}

TEST(SingleInstance, ACopyStartedWhileThisProcessHoldsTheLockEnds)
{
    QTemporaryDir runtime;
    teste::Variavel pasta("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    TravaInstancia aqui(QStringLiteral("CartuloMaralune"));
    ASSERT_TRUE(aqui.Adquire());
    TravaInstancia outraAqui(QStringLiteral("CartuloMaralune"));
    EXPECT_FALSE(outraAqui.Adquire());

    QProcess outra;
    outra.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    outra.start(QStringLiteral(CONTRATOS_EXE), {});
    ASSERT_TRUE(outra.waitForFinished(60000));
    EXPECT_EQ(outra.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(outra.exitCode(), 0);
}

// A display number that no X server here holds.
QString TelaVazia()
{
    for (int n = 71;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

TEST(NoDisplay, ThePlainProgramSaysSoInOneLineAndEndsWithOne)
{
    const QString vazia = TelaVazia();
    struct Caso {
        QString tela;  // empty: DISPLAY unset
        QString frase;
    };
    const Caso casos[] = {
        {vazia, QStringLiteral("contratos needs an X display: cannot open '%1'\n").arg(vazia)},
        {QString(), QStringLiteral("contratos needs an X display: DISPLAY is not set\n")},
    };
    for (const Caso& caso : casos) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* nome : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
            ambiente.remove(QString::fromLatin1(nome));
        if (!caso.tela.isEmpty())
            ambiente.insert(QStringLiteral("DISPLAY"), caso.tela);
        QProcess contratos;
        contratos.setProcessEnvironment(ambiente);
        contratos.start(QStringLiteral(CONTRATOS_EXE), {});
        ASSERT_TRUE(contratos.waitForFinished(60000)) << caso.tela.toStdString();
        EXPECT_EQ(contratos.exitStatus(), QProcess::NormalExit) << caso.tela.toStdString();  // no abort, no core
        EXPECT_EQ(contratos.exitCode(), 1) << caso.tela.toStdString();
        EXPECT_EQ(QString::fromUtf8(contratos.readAllStandardError()), caso.frase);
        EXPECT_TRUE(contratos.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace ct
