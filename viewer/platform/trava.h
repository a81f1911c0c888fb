// One running copy at a time: a lock file named after the viewer in the
// user's runtime folder. A killed copy leaves no lock behind.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace ct {

class TravaInstancia {
public:
    explicit TravaInstancia(const QString& nome);
    // False when another copy holds the lock. A folder where no lock can be
    // made does not keep the user out.
    bool Adquire();

private:
    std::unique_ptr<QLockFile> trava_;
};

}  // namespace ct
