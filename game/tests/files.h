// Whole files as the tests write and read them: the bytes as they are, with no
// translation of line ends. A file that cannot be read reads as empty.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace qvtest {

inline void writefile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readfile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace qvtest
