#include "platform/abridor.h"

#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ct {
namespace {

// How often a kernel without process descriptors is asked whether xdg-open
// has ended.
constexpr std::chrono::milliseconds kSondagem{100};

// xdg-open in a session of its own, with the signals as a fresh program has
// them and no input: the program it starts lives on, untouched by the
// viewer's end or by its terminal. Its output goes where the viewer's goes.
pid_t Inicia(const QString& alvo)
{
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t nenhum;
    sigemptyset(&nenhum);
    sigset_t todos;
    sigfillset(&todos);
    posix_spawnattr_setsigmask(&atributos, &nenhum);
    posix_spawnattr_setsigdefault(&atributos, &todos);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t arquivos;
    posix_spawn_file_actions_init(&arquivos);
    posix_spawn_file_actions_addopen(&arquivos, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // The target is the one argument: no shell ever reads it.
    QByteArray programa("xdg-open");
    QByteArray argumento = alvo.startsWith(QLatin1Char('/')) ? QFile::encodeName(alvo) : alvo.toUtf8();
    char* argv[] = {programa.data(), argumento.data(), nullptr};
    pid_t processo = 0;
    const int erro = posix_spawnp(&processo, argv[0], &arquivos, &atributos, argv, environ);
    posix_spawn_file_actions_destroy(&arquivos);
    posix_spawnattr_destroy(&atributos);
    return erro == 0 ? processo : 0;
}

}  // namespace

Abridor* Abridor::Abre(const QString& alvo, std::function<void(bool)> resultado)
{
    const pid_t processo = Inicia(alvo);
    if (processo <= 0) {
        resultado(false);
        return nullptr;
    }
    return new Abridor(processo, std::move(resultado));
}

Abridor::Abridor(pid_t processo, std::function<void(bool)> resultado)
    : QObject(QCoreApplication::instance()), processo_(processo), resultado_(std::move(resultado))
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

    espera_.setSingleShot(true);
    espera_.setInterval(kEspera);
    connect(&espera_, &QTimer::timeout, this, &Abridor::FimDaEspera);
    espera_.start();

    // The process descriptor turns readable when xdg-open ends, however
    // late: the viewer then reaps it without polling.
    descritor_ = static_cast<int>(::syscall(SYS_pidfd_open, processo_, 0));
    if (descritor_ >= 0) {
        ::fcntl(descritor_, F_SETFD, FD_CLOEXEC);
        aviso_ = std::make_unique<QSocketNotifier>(descritor_, QSocketNotifier::Read);
        connect(aviso_.get(), &QSocketNotifier::activated, this, &Abridor::Verifica);
    } else {
        sondagem_.setInterval(kSondagem);
        connect(&sondagem_, &QTimer::timeout, this, &Abridor::Verifica);
        sondagem_.start();
    }
}

Abridor::~Abridor()
{
    // Left behind at the program's end, xdg-open runs on; only the pointer
    // is given back.
    if (Esperando() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    aviso_.reset();
    if (descritor_ >= 0)
        ::close(descritor_);
}

void Abridor::FimDaEspera()
{
    if (Esperando())
        Responde(true);
}

void Abridor::Verifica()
{
    if (processo_ <= 0)
        return;
    int estado = 0;
    const pid_t fim = ::waitpid(processo_, &estado, WNOHANG);
    if (fim == 0 || (fim < 0 && errno == EINTR))
        return;
    // Ended (a process that is no longer this one's child to wait for has
    // ended too, its status unknown: nothing to report against it).
    processo_ = 0;
    if (aviso_)
        aviso_->setEnabled(false);
    sondagem_.stop();
    const bool falhou = fim > 0 && !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    deleteLater();
    if (Esperando())
        Responde(!falhou);
}

void Abridor::Responde(bool aberto)
{
    espera_.stop();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    // Taken out first: the answer may show a modal box, whose event loop
    // must find the outcome settled.
    const auto resultado = std::move(resultado_);
    resultado_ = nullptr;
    resultado(aberto);
}

}  // namespace ct
