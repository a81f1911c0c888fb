#include "platform/trava.h"

#include <QDir>
#include <QStandardPaths>

namespace ct {

TravaInstancia::TravaInstancia(const QString& nome)
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    trava_ = std::make_unique<QLockFile>(pasta + QLatin1Char('/') + nome + QStringLiteral(".lock"));
    // Only a dead holder makes the lock stale; its age says nothing, since a
    // copy may run for days.
    trava_->setStaleLockTime(0);
}

bool TravaInstancia::Adquire()
{
    if (trava_->tryLock(0))
        return true;
    return trava_->error() != QLockFile::LockFailedError;
}

}  // namespace ct
