// Writing a whole file so that no failure and no crash loses it.
//
// The new content goes to a temporary file beside the target, is flushed to
// the disk, and only then renamed over the target; a failure at any step
// removes the temporary file and leaves the old file as it was, byte for
// byte. A write killed in the middle leaves the old file too, plus a hidden
// temporary file of a name only this game uses (".config.dat.qvtmp-a1B2c3"),
// which the next start removes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include <sys/types.h>
#include <unistd.h>

namespace qv {

// The system calls a write goes through, one by one, so that tests can make
// any single step fail. Each returns what the system call returns and leaves
// the reason in errno.
class fileops {
public:
    virtual ~fileops() = default;
    virtual int mkstemp(char *pattern) const;
    virtual ssize_t write(int fd, const void *data, std::size_t size) const;
    virtual int fchmod(int fd, mode_t mode) const;
    virtual int fsync(int fd) const;
    virtual int close(int fd) const;
    virtual int rename(const char *from, const char *to) const;
    virtual int unlink(const char *path) const;
    // Flushes a folder's entries (a rename) to the disk.
    virtual int fsyncfolder(const char *folder) const;
};

// The real system calls.
const fileops &systemfileops();

// What a safe write came to: `error` is 0 when the file was replaced, else
// the errno of the step that failed.
struct safewriteoutcome {
    int error = 0;
    bool ok() const { return error == 0; }
    // The system's sentence for the error ("No space left on device").
    std::string reason() const;
};

// Replaces the file at `path` with `content` (see the top of this file). A
// replaced file keeps its permissions; a new one is readable by everyone and
// writable by its owner.
safewriteoutcome writefilesafely(const std::string &path, std::string_view content,
                                 const fileops &ops = systemfileops());

// The temporary files of this game are hidden and named after their target:
// "." + name + ".qvtmp-" + six letters or digits. A very long name is cut so
// the temporary name still fits the file system.
inline constexpr std::string_view tempmark = ".qvtmp-";
bool istempname(std::string_view filename);

// Removes from `folder` the temporary files that a killed write left behind:
// plain files of the user's own with a temporary name, last written more
// than `age` ago (a younger one may belong to a write of another running
// copy of the game). `user` is the user whose files they are: the one the
// game runs as. Nothing else is touched. Returns how many were removed.
int removestaletemps(const std::string &folder, std::chrono::seconds age = std::chrono::seconds(60),
                     uid_t user = ::geteuid());

} // namespace qv
