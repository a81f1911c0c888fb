// What the game and its display guardian say to each other. The guardian
// gets its end of a stream socket as descriptor `fd`; the game holds the
// other end and nothing else does, so the guardian reads end-of-file as soon
// as the game ends, however it ends, and the game sees end-of-file when the
// guardian is gone.
//
// The guardian is started as `quorvale-guardian DISPLAY WIDTHxHEIGHT
// [OUTPUT:MODE...]`, with the size that the screen is to get back and the
// modes that the game has put on outputs' lists so far (a guardian that
// takes over from one that went). It answers `ready` once it is connected to
// the display. From then on the game tells it, one line each:
//   "s"                 the screen runs in a size of the game's
//   "R"                 the screen is back at the size to give back, and no
//                       mode of the game's is listed any more
//   "+ OUTPUT MODE"     the game put the mode MODE on the output OUTPUT's list
//   "- OUTPUT MODE"     the game took it off again
// (the ids in decimal). When the link ends without a last "R", the guardian
// puts the size back and takes off the modes that the game added and did not
// take off, and nothing else.
#pragma once

#include <cstdio>
#include <string>

namespace qv::guardianlink {

constexpr int fd = 3;
// Guardian to game: connected to the display, switching is safe.
constexpr char ready = 'r';
// Game to guardian: the first character of each line.
constexpr char switched = 's';
constexpr char restored = 'R';
constexpr char modeadded = '+';
constexpr char moderemoved = '-';

// The line that tells of a mode put on (`modeadded`) or taken off an output.
inline std::string modeline(char word, unsigned long output, unsigned long mode)
{
    return std::string(1, word) + ' ' + std::to_string(output) + ' ' + std::to_string(mode) + '\n';
}

// The guardian's size argument, "WIDTHxHEIGHT".
inline std::string sizeargument(int width, int height)
{
    return std::to_string(width) + 'x' + std::to_string(height);
}

// The argument that names an added mode, "OUTPUT:MODE".
inline std::string modeargument(unsigned long output, unsigned long mode)
{
    return std::to_string(output) + ':' + std::to_string(mode);
}

inline bool readmode(const char *text, unsigned long &output, unsigned long &mode)
{
    char end = 0;
    return std::sscanf(text, "%lu:%lu%c", &output, &mode, &end) == 2;
}

inline bool readsize(const char *text, int &width, int &height)
{
    char end = 0;
    return std::sscanf(text, "%dx%d%c", &width, &height, &end) == 2 && width > 0 && height > 0;
}

} // namespace qv::guardianlink
