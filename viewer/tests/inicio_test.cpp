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

TEST(StartUp, LoadFailureShowsTheDataErrorAndClosesTheStatusWindow)
{
    QTemporaryDir pasta;
    teste::PlataformaFalsa plataforma;
    Status status;
    Biblioteca biblioteca;
    EXPECT_FALSE(InicializacaoUteis(biblioteca, status, plataforma, pasta.path() + QStringLiteral("/contratos")));
    ASSERT_EQ(plataforma.mensagens.size(), 1u);
    EXPECT_EQ(plataforma.mensagens[0].texto, QStringLiteral("Erro ao abrir arquivos de dados"));
    EXPECT_EQ(plataforma.mensagens[0].dono, nullptr);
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

// Points this process's runtime folder somewhere else for one test.
class PastaDeExecucao {
public:
    explicit PastaDeExecucao(const QString& pasta) : antiga_(qgetenv("XDG_RUNTIME_DIR")), tinha_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    }
    ~PastaDeExecucao()
    {
        if (tinha_)
            qputenv("XDG_RUNTIME_DIR", antiga_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray antiga_;
    bool tinha_;
};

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
    PastaDeExecucao aqui(runtime.path());
    TravaInstancia nova(QStringLiteral("CartuloMaralune"));
    EXPECT_TRUE(nova.Adquire());
}

TEST(SingleInstance, ACopyStartedWhileThisProcessHoldsTheLockEnds)
{
    QTemporaryDir runtime;
    PastaDeExecucao pasta(runtime.path());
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

}  // namespace
}  // namespace ct
