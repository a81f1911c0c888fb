// The small stay-on-top window that shows a one-line wait message while the
// library loads, a template prints or a search runs.
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

namespace ct {

class TformStatus : public QWidget {
    Q_OBJECT
public:
    TformStatus();
    QLabel* lStatus;

private:
    void FormCreate();
};

class Status {
public:
    // Shows the message in a new status window, waits until the window is on
    // the screen (a window manager puts it there a moment later) and paints
    // it, then lets the pending window messages run once. User input stays
    // queued: nothing typed or clicked meanwhile can start another operation
    // inside this one.
    void MostraStatus(const QString& mensagem);
    void FechaStatus();
    // Takes the status window off the screen until it is closed.
    void EscondeStatus();
    TformStatus* formStatus() const { return formStatus_.get(); }

private:
    std::unique_ptr<TformStatus> formStatus_;
};

}  // namespace ct
