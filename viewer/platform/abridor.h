// Opening a file or a web address with the user's program, through xdg-open.
//
// xdg-open alone knows every route the desktop offers (default programs,
// mailcap entries, $BROWSER, a desktop session's own opener), so the viewer
// leaves the choice to it and asks nothing beforehand. It is started in a
// session of its own and left to run: without a desktop session it runs the
// program itself and waits for it, so it may end hours later. What fails
// fails at once ("no program for this type", a tool it needs is missing): a
// failure status within kEspera is reported; once that wait is over nothing
// is, whatever the program does later. While the outcome is open the pointer
// shows that work goes on.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;

namespace ct {

class Abridor : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEspera{2000};

    // Starts xdg-open with alvo as its one argument. resultado runs once:
    // false when xdg-open cannot be started (at once, and then no opener is
    // returned) or ends with a failure status within kEspera, true when it
    // ends well or the wait is over first. The opener deletes itself once
    // xdg-open has ended and has been reaped.
    static Abridor* Abre(const QString& alvo, std::function<void(bool)> resultado);

    ~Abridor() override;

    // The end of the wait: the handler of its one-shot timer.
    void FimDaEspera();
    // Reaps xdg-open if it has ended, and reports a failure while the wait
    // lasts. Runs when its process descriptor turns readable (or, on a
    // kernel without one, at every tick of a polling timer).
    void Verifica();

    // True while the outcome is open.
    bool Esperando() const { return static_cast<bool>(resultado_); }
    pid_t Processo() const { return processo_; }
    const QTimer& Espera() const { return espera_; }

private:
    Abridor(pid_t processo, std::function<void(bool)> resultado);
    void Responde(bool aberto);

    pid_t processo_;
    std::function<void(bool)> resultado_;
    QTimer espera_;
    int descritor_ = -1;  // the process's pidfd
    std::unique_ptr<QSocketNotifier> aviso_;
    QTimer sondagem_;     // in place of the pidfd where the kernel has none
};

}  // namespace ct
