#include "rules/safewrite.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

int fileops::mkstemp(char *pattern) const { return ::mkostemp(pattern, O_CLOEXEC); }
ssize_t fileops::write(int fd, const void *data, std::size_t size) const { return ::write(fd, data, size); }
int fileops::fchmod(int fd, mode_t mode) const { return ::fchmod(fd, mode); }
int fileops::fsync(int fd) const { return ::fsync(fd); }
int fileops::close(int fd) const { return ::close(fd); }
int fileops::rename(const char *from, const char *to) const { return std::rename(from, to); }
int fileops::unlink(const char *path) const { return ::unlink(path); }
int fileops::fsyncfolder(const char *folder) const
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int r = ::fsync(fd);
    ::close(fd);
    return r;
}

const fileops &systemfileops()
{
    static const fileops ops;
    return ops;
}

std::string safewriteoutcome::reason() const { return std::strerror(error); }

namespace {

// Six letters or digits: what mkstemp puts in place of its XXXXXX.
constexpr std::size_t uniquelength = 6;
// The longest file name the file systems of the game's machines take.
constexpr std::size_t longestname = 255;

std::string folderof(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string filenameof(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temppattern(const std::string &path)
{
    std::string name = filenameof(path);
    const std::size_t room = longestname - 1 - tempmark.size() - uniquelength;
    if (name.size() > room) name.resize(room);
    return folderof(path) + "/." + name + std::string(tempmark) + std::string(uniquelength, 'X');
}

} // namespace

safewriteoutcome writefilesafely(const std::string &path, std::string_view content, const fileops &ops)
{
    // The temporary file lies beside the target, so that the rename stays
    // within one file system.
    std::string temp = temppattern(path);
    const int fd = ops.mkstemp(temp.data());
    if (fd < 0) return {errno ? errno : EIO};
    // Every failure from here on takes the temporary file away again; the
    // target has not been touched.
    const auto abandon = [&](int err, bool open) {
        if (open) ops.close(fd);
        ops.unlink(temp.c_str());
        return safewriteoutcome{err ? err : EIO};
    };
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ops.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing would loop for ever: the disk is full.
        if (n <= 0) return abandon(n == 0 ? ENOSPC : errno, true);
        done += std::size_t(n);
    }
    // A file that is replaced keeps its permissions (a saved game the player
    // keeps private stays private); a new one is readable by everyone.
    mode_t mode = 0644;
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
    if (ops.fchmod(fd, mode) != 0) return abandon(errno, true);
    // The new content is on the disk before it takes the old file's place.
    if (ops.fsync(fd) != 0) return abandon(errno, true);
    // A failed close may mean a lost write (network file systems report late).
    if (ops.close(fd) != 0) return abandon(errno, false);
    if (ops.rename(temp.c_str(), path.c_str()) != 0) return abandon(errno, false);
    // The rename itself is on the disk only once the folder is: done when
    // possible, but a folder that cannot be flushed does not undo a write
    // that has already taken the file's place.
    ops.fsyncfolder(folderof(path).c_str());
    return {};
}

bool istempname(std::string_view filename)
{
    // At least one character of the target's name between the point and the mark.
    if (filename.size() < 2 + tempmark.size() + uniquelength || filename.front() != '.') return false;
    const std::string_view tail = filename.substr(filename.size() - uniquelength);
    const std::string_view mark = filename.substr(filename.size() - uniquelength - tempmark.size(), tempmark.size());
    if (mark != tempmark) return false;
    for (char c : tail)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int removestaletemps(const std::string &folder, std::chrono::seconds age, uid_t user)
{
    DIR *d = ::opendir(folder.c_str());
    if (!d) return 0;
    const int dfd = ::dirfd(d);
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent *e = ::readdir(d)) {
        if (!istempname(e->d_name)) continue;
        // Only plain files: a link or a folder of that name is not ours.
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // Another user's game may be writing in a shared folder.
        if (st.st_uid != user) continue;
        if (now - st.st_mtime <= age.count()) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

} // namespace qv
