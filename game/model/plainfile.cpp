/*
 * Reads a whole file into memory only when it is a regular file within the caller's byte bound,
 * and otherwise says why not. readplainfile looks with stat before opening, opens without
 * blocking, checks again through the descriptor with fstat, then reads in 64 KiB chunks while
 * holding the content to the bound. plainfilecheck does only the first look. judge and failedlook
 * turn stat results and error numbers into a plainfilestate, which reason turns back into words.
 */
#include "model/plainfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

plainfile refused(plainfilestate state, int error = 0) { return {state, error, {}}; }

plainfilestate judge(const struct stat &st, std::size_t largest)
{
    if (!S_ISREG(st.st_mode)) return plainfilestate::notafile;
    // A negative size counts as too large; a size of exactly largest passes.
    if (st.st_size < 0 || std::size_t(st.st_size) > largest) return plainfilestate::toolarge;
    return plainfilestate::ok;
}

// Only ENOENT counts as missing; any other error number, such as EACCES, is unreadable.
plainfilestate failedlook(int error) { return error == ENOENT ? plainfilestate::missing : plainfilestate::unreadable; }

} // namespace

std::string plainfile::reason() const
{
    switch (state) {
    case plainfilestate::ok: return {};
    case plainfilestate::notafile: return "it is not a file";
    case plainfilestate::toolarge: return "it is far too large";
    case plainfilestate::missing:
    case plainfilestate::unreadable: return std::strerror(error);
    }
    // Reached only when state holds a value outside the enumerators.
    return {};
}

plainfilestate plainfilecheck(const std::string &path, std::size_t largest)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failedlook(errno);
    return judge(st, largest);
}

plainfile readplainfile(const std::string &path, std::size_t largest)
{
    // A look first, so that no device is even opened (opening some has
    // effects of its own).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return refused(failedlook(errno), errno);
    if (const plainfilestate s = judge(st, largest); s != plainfilestate::ok) return refused(s);

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(failedlook(errno), errno);
    // Every return after a successful open goes through this, so the descriptor is closed once on
    // each path.
    const auto closed = [fd](plainfile r) {
        ::close(fd);
        return r;
    };
    // The second look at the opened descriptor catches a pipe or device put in the file's place
    // between stat and open.
    if (::fstat(fd, &st) != 0) return closed(refused(plainfilestate::unreadable, errno));
    if (const plainfilestate s = judge(st, largest); s != plainfilestate::ok) return closed(refused(s));

    plainfile r;
    // The reservation uses the size seen by fstat; growth past it is caught in the loop.
    r.content.reserve(std::size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // An interrupted read is simply tried again.
            if (errno == EINTR) continue;
            return closed(refused(plainfilestate::unreadable, errno));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (r.content.size() + std::size_t(n) > largest) return closed(refused(plainfilestate::toolarge));
        r.content.append(buf, std::size_t(n));
    }
    return closed(std::move(r));
}

} // namespace qv
