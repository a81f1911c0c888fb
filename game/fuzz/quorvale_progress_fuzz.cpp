// config.dat on any bytes: the file reader says what the text reader says of
// the same bytes, and what either reads is written back as a sound file.
#include "rules/progressfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

[[noreturn]] void broken(const char *rule)
{
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}

// One file for every run of this process, removed at its end.
const std::string &scratchfile()
{
    static const std::string path = [] {
        char folder[] = "/tmp/qvfuzz-progress-XXXXXX";
        if (!::mkdtemp(folder)) broken("no scratch folder");
        return std::string(folder) + "/config.dat";
    }();
    static const struct cleanup {
        ~cleanup()
        {
            ::unlink(path.c_str());
            ::rmdir(path.substr(0, path.rfind('/')).c_str());
        }
    } atend;
    return path;
}

// The writes go to a scratch file that nobody needs after a crash: they
// skip the flush to the disk, which would cost more than all the rest.
struct noflush : qv::fileops {
    int fsync(int) const override { return 0; }
    int fsyncfolder(const char *) const override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string &path = scratchfile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        if (!out) broken("the scratch file cannot be written");
    }
    const qv::progressread fromtext = qv::parseprogress(text);
    const qv::progressread fromfile = qv::readprogress(path);
    if (fromtext.state != fromfile.state || !(fromtext.items == fromfile.items) ||
        fromtext.problem != fromfile.problem)
        broken("the file reader and the text reader disagree");
    if (fromtext.ok() != fromtext.problem.empty()) broken("a problem without a damaged file, or the reverse");

    // What was read, written again, is a sound file that reads back the same.
    if (!qv::writeprogress(path, fromfile.items, noflush()).ok) broken("the progress cannot be written");
    const qv::progressread again = qv::readprogress(path);
    if (!again.ok() || !(again.items == fromfile.items)) broken("a written file reads back otherwise");
    return 0;
}
