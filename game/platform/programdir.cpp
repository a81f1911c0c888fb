/*
 * Joins file names onto the program folder, which is taken from the executable's directory or
 * given; an empty folder leaves the name unchanged.
 */
#include "platform/programdir.h"

#include <QCoreApplication>
#include <QDir>

namespace qv {

programfolder::programfolder() : dir_(QCoreApplication::applicationDirPath().toStdString()) {}

programfolder::programfolder(std::string dir) : dir_(std::move(dir)) {}

std::string programfolder::file(const std::string &name) const
{
    if (dir_.empty())
        return name;
    const char sep = QDir::separator().toLatin1();
    // A folder that already ends in the separator gets no second one: "/opt/q/" and "a.wav" give
    // "/opt/q/a.wav".
    if (dir_.back() == sep)
        return dir_ + name;
    return dir_ + sep + name;
}

} // namespace qv
