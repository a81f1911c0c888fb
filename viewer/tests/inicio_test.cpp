// Start-up: the load behind the status window, its failure, the title, one
// running copy across processes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/processo.h"
#include "platform/tela.h"
#include "platform/trava.h"
#include "store/contratos_uteis.h"
#include "store/formstatus.h"
#include "tests/apoio.h"
#include "windows/inicio.h"

namespace ct {
namespace {

using ::testing::ElementsAre;

// Only the last part of the path counts, and it is cut at its first dot. For
// "CONTRATOS.viewer.bin" the expected title also changes letter case, while an all-lowercase name
// is expected back unchanged.
TEST(StartUp, DefaultTitleIsTheProgramNameUpToItsFirstDot)
{
    EXPECT_EQ(TituloPadrao(QStringLiteral("/opt/x/contratos")), QStringLiteral("contratos"));
    EXPECT_EQ(TituloPadrao(QStringLiteral("/opt/x/CONTRATOS.viewer.bin")), QStringLiteral("Contratos"));
}

// The data folder is an empty temporary folder, so the load has to fail. The fake desktop records
// the status window's state at the moment the error box is raised, not afterwards.
TEST(StartUp, LoadFailureShowsTheDataErrorUncoveredThenClosesTheStatusWindow)
{
    // What the screen holds while the box waits for its answer.
    struct Desktop : teste::PlataformaFalsa {
        const Status* status = nullptr;
        bool statusAMostra = false;
        bool statusExiste = false;
        // Runs while the error box would be up. It reads whether the status window exists and is
        // visible before passing the text to the base fake, which stores it in mensagens.
        void MensagemErro(QWidget* dono, const QString& texto) override
        {
            // status has to point at the Status under test before any message can arrive; it is
            // set below, before InicializacaoUteis runs.
            statusExiste = status->formStatus() != nullptr;
            statusAMostra = statusExiste && status->formStatus()->isVisible();
            PlataformaFalsa::MensagemErro(dono, texto);
        }
    } plataforma;
    QTemporaryDir pasta;
    Status status;
    plataforma.status = &status;
    Biblioteca biblioteca;
    // The program path names a file inside the empty folder, so no data files sit beside it and
    // the load returns false.
    EXPECT_FALSE(InicializacaoUteis(biblioteca, status, plataforma, pasta.path() + QStringLiteral("/contratos")));
    ASSERT_EQ(plataforma.mensagens.size(), 1u);
    EXPECT_EQ(plataforma.mensagens[0].texto, QStringLiteral("Erro ao abrir arquivos de dados"));
    // The box is raised with no owner widget.
    EXPECT_EQ(plataforma.mensagens[0].dono, nullptr);
    // The stay-on-top status window is not over the box; it is closed after it.
    EXPECT_TRUE(plataforma.statusExiste);
    EXPECT_FALSE(plataforma.statusAMostra);
    // After the failure the status window is gone (formStatus is null), not merely hidden.
    EXPECT_EQ(status.formStatus(), nullptr);
}

// The four texts are, in order, the index, the RTF index, the HTML bodies and the RTF bodies, as
// the main-window fixture passes them. Here both indexes hold category A with the single key x.
TEST(StartUp, LoadsTheLibraryBesideTheProgram)
{
    teste::PastaDados dados("==A\r\nx\r\n", "==A\r\nx\r\n", "[[x]]corpo", "[[x]]rtf");
    teste::PlataformaFalsa plataforma;
    Status status;
    Biblioteca biblioteca;
    ASSERT_TRUE(InicializacaoUteis(biblioteca, status, plataforma, dados.pasta.path() + QStringLiteral("/contratos")));
    // CaminhoApp is taken from the given program path, so the library reads its files from the
    // folder beside the program.
    EXPECT_EQ(biblioteca.CaminhoApp, dados.CaminhoApp());
    EXPECT_EQ(biblioteca.TextoContrato("x"), "corpo");
    EXPECT_TRUE(plataforma.mensagens.empty());
    // A successful load also leaves no status window behind.
    EXPECT_EQ(status.formStatus(), nullptr);
}

// Copies this process's environment and points the runtime folder at the test's own folder, so the
// lock file of each child lands there. It also forces the offscreen platform, so the child needs
// no real display.
QProcessEnvironment AmbienteIsolado(const QString& runtime)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ambiente;
}

// The first copy must create its lock file in the private runtime folder before the second copy is
// started; otherwise both could race for it.
TEST(SingleInstance, ASecondCopyEndsSilentlyWhileTheFirstRuns)
{
    QTemporaryDir runtime;  // made private to the user, as the runtime folder must be
    const QString trava = runtime.path() + QStringLiteral("/CartuloMaralune.lock");

    QProcess primeira;
    primeira.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    primeira.start(QStringLiteral(CONTRATOS_EXE), {});
    ASSERT_TRUE(primeira.waitForStarted());
    // Waits up to 60 s until either the lock file appears or the first copy has already died; the
    // check below tells these two apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(trava) || primeira.state() == QProcess::NotRunning; }, 60000));
    // If the first copy died, its standard error is printed to show why.
    ASSERT_EQ(primeira.state(), QProcess::Running) << primeira.readAllStandardError().toStdString();

    QProcess segunda;
    segunda.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    segunda.start(QStringLiteral(CONTRATOS_EXE), {});
    // The second copy must end by itself within 60 s with code 0, and the first copy must still be
    // running.
    ASSERT_TRUE(segunda.waitForFinished(60000));
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.exitCode(), 0);
    EXPECT_EQ(primeira.state(), QProcess::Running);

    // A killed copy leaves no lock that keeps the next one out.
    primeira.kill();
    primeira.waitForFinished();
    // Sets XDG_RUNTIME_DIR in this process, so the lock below is looked up in the same runtime
    // folder the children used.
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
    // A second lock object in the same process is refused too: the lock excludes other holders in
    // this process as well as in other processes.
    TravaInstancia outraAqui(QStringLiteral("CartuloMaralune"));
    EXPECT_FALSE(outraAqui.Adquire());

    QProcess outra;
    outra.setProcessEnvironment(AmbienteIsolado(runtime.path()));
    // The child finds the lock held by this process and ends with code 0.
    outra.start(QStringLiteral(CONTRATOS_EXE), {});
    ASSERT_TRUE(outra.waitForFinished(60000));
    EXPECT_EQ(outra.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(outra.exitCode(), 0);
}

// A display number that no X server here holds.
QString TelaVazia()
{
    // Counts up from 71 and returns the first number that has neither an X lock file nor an X
    // socket. The loop has no upper bound.
    for (int n = 71;; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

TEST(NoDisplay, ThePlainProgramSaysSoInOneLineAndEndsWithOne)
{
    const QString vazia = TelaVazia();
    struct Caso {
        QString tela;     // empty: DISPLAY unset
        QString wayland;  // empty: WAYLAND_DISPLAY unset
        QString frase;
    };
    // Each case gives the X display (empty means unset), the Wayland display (empty means unset)
    // and the exact line expected on standard error.
    const Caso casos[] = {
        {vazia, QString(), QStringLiteral("contratos needs an X display: cannot open '%1'\n").arg(vazia)},
        {QString(), QString(), QStringLiteral("contratos needs an X display: DISPLAY is not set\n")},
        // A Wayland display that the toolkit cannot reach (no compositor
        // answers there) is no display either.
        {QString(), QStringLiteral("wayland-0"), QStringLiteral("contratos needs an X display: DISPLAY is not set\n")},
    };
    QTemporaryDir runtime;
    for (const Caso& caso : casos) {
        SCOPED_TRACE((caso.tela + QLatin1Char('/') + caso.wayland).toStdString());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Every display setting is removed first, so each case sees only the variables it sets
        // itself.
        for (const char* nome : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
            ambiente.remove(QString::fromLatin1(nome));
        // The empty temporary runtime folder means a relative Wayland name such as "wayland-0" is
        // looked for there, where nothing listens.
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!caso.tela.isEmpty())
            ambiente.insert(QStringLiteral("DISPLAY"), caso.tela);
        if (!caso.wayland.isEmpty())
            ambiente.insert(QStringLiteral("WAYLAND_DISPLAY"), caso.wayland);
        QProcess contratos;
        contratos.setProcessEnvironment(ambiente);
        contratos.start(QStringLiteral(CONTRATOS_EXE), {});
        ASSERT_TRUE(contratos.waitForFinished(60000));
        EXPECT_EQ(contratos.exitStatus(), QProcess::NormalExit);  // no abort, no core
        // Code 1, the one expected line on standard error and nothing on standard output.
        EXPECT_EQ(contratos.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(contratos.readAllStandardError()), caso.frase);
        EXPECT_TRUE(contratos.readAllStandardOutput().isEmpty());
    }
}

// A Unix socket that accepts connections at a path while it lives.
class Soquete {
public:
    // The socket is made close-on-exec, so child processes started during the test do not inherit
    // it.
    explicit Soquete(const QString& caminho) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray nome = QFile::encodeName(caminho);
        // ouve_ stays false if socket() failed or if the path does not fit in sun_path with room
        // left for the terminating zero. Because endereco was zeroed, the copy below is always
        // terminated.
        if (fd_ < 0 || nome.size() >= static_cast<qsizetype>(sizeof endereco.sun_path))
            return;
        std::copy(nome.begin(), nome.end(), endereco.sun_path);
        // Backlog of 4; ouve_ is true only when both bind and listen succeed.
        ouve_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0 && ::listen(fd_, 4) == 0;
    }
    ~Soquete()
    {
        // fd_ is negative when socket() failed, so there is nothing to close.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Soquete(const Soquete&) = delete;
    Soquete& operator=(const Soquete&) = delete;
    bool Ouve() const { return ouve_; }

private:
    int fd_;
    bool ouve_ = false;
};

// Where the toolkit has its Wayland platform and a compositor answers at
// WAYLAND_DISPLAY, it runs there and needs no X display; where either is
// missing it falls back to X.
TEST(NoDisplay, AWaylandDisplayCountsOnlyWhereTheToolkitCanRunOnIt)
{
    // An empty file with the Wayland plugin's name is placed in the plugin path; FaltaTela is
    // expected to count this as the platform being present.
    QTemporaryDir plugins;
    QFile plugin(plugins.path() + QStringLiteral("/libqwayland-generic.so"));
    ASSERT_TRUE(plugin.open(QIODevice::WriteOnly));
    plugin.close();
    QTemporaryDir runtime;
    // The socket listening at wayland-7 in the runtime folder is what answers at WAYLAND_DISPLAY
    // in the first two cases.
    Soquete compositor(runtime.path() + QStringLiteral("/wayland-7"));
    ASSERT_TRUE(compositor.Ouve());

    // Unsetting the platform choice and DISPLAY leaves the Wayland check as the only thing that
    // decides.
    teste::Variavel semPlataforma("QT_QPA_PLATFORM", nullptr);
    teste::Variavel semX("DISPLAY", nullptr);
    teste::Variavel pasta("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    teste::Variavel comPlugin("QT_QPA_PLATFORM_PLUGIN_PATH", plugins.path().toLocal8Bit().constData());
    char programa[] = "contratos";
    char* argv[] = {programa, nullptr};
    const std::string semTela = "contratos needs an X display: DISPLAY is not set";
    {
        teste::Variavel wayland("WAYLAND_DISPLAY", "wayland-7");
        // An empty string means a usable display was found; the bare name is resolved inside the
        // runtime folder.
        EXPECT_EQ(FaltaTela(1, argv), "");
    }
    {
        const QByteArray absoluto = (runtime.path() + QStringLiteral("/wayland-7")).toLocal8Bit();
        teste::Variavel wayland("WAYLAND_DISPLAY", absoluto.constData());
        // An absolute path to the same socket is accepted as it stands.
        EXPECT_EQ(FaltaTela(1, argv), "");
    }
    {
        teste::Variavel wayland("WAYLAND_DISPLAY", "wayland-8");
        // Nothing listens at wayland-8, so the X rule applies, and with DISPLAY unset that gives
        // the missing-variable message.
        EXPECT_EQ(FaltaTela(1, argv), semTela);
    }
}

// The libraries that look for a session bus are pointed at the user's bus,
// or at none: never left to start one.
TEST(SessionBus, TheNamedBusElseTheUsersElseOneThatFailsAtOnce)
{
    // Three runtime folders: one where "bus" is a listening socket, one with no "bus", and one
    // where "bus" is a plain file.
    QTemporaryDir comBus, semBus, comArquivo;
    Soquete bus(comBus.path() + QStringLiteral("/bus"));
    ASSERT_TRUE(bus.Ouve());
    QFile arquivo(comArquivo.path() + QStringLiteral("/bus"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The address used when no bus is found. It names a path expected not to exist, so a
    // connection attempt fails at once.
    const std::string nenhum = "unix:path=/nonexistent/contratos/no-session-bus";
    struct Caso {
        const char* endereco;  // null: not set
        QString runtime;       // empty: not set
        std::string esperado;
    };
    // A non-empty address is kept as given. An unset or empty address falls back to the runtime
    // folder's bus only if a socket listens there. An empty folder, a plain file named bus, or no
    // runtime folder all give nenhum.
    const Caso casos[] = {
        {"unix:path=/run/user/1000/bus", comBus.path(), "unix:path=/run/user/1000/bus"},
        {nullptr, comBus.path(), "unix:path=" + comBus.path().toStdString() + "/bus"},
        {"", comBus.path(), "unix:path=" + comBus.path().toStdString() + "/bus"},
        {nullptr, semBus.path(), nenhum},
        {"", comArquivo.path(), nenhum},
        {nullptr, QString(), nenhum},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        teste::Variavel endereco("DBUS_SESSION_BUS_ADDRESS", caso.endereco);
        const QByteArray runtime = caso.runtime.toLocal8Bit();
        // An empty runtime path means the variable is unset; runtime keeps the bytes alive while
        // the variable points at them.
        teste::Variavel pasta("XDG_RUNTIME_DIR", caso.runtime.isEmpty() ? nullptr : runtime.constData());
        EXPECT_EQ(EnderecoDoBarramento(), caso.esperado);
    }
}

}  // namespace
}  // namespace ct
