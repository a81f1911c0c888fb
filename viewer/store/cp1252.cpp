/*
 * Converts between single Windows-1252 bytes and Unicode characters: only bytes 0x80 to 0x9F go
 * through kFaixa80, and every other byte equals its code point.
 */
#include "store/cp1252.h"

#include <array>

namespace ct {
namespace {

// 0x80 to 0x9F; everything else is the byte's own value.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t CaractereCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kFaixa80[byte - 0x80];
    return byte;
}

std::optional<unsigned char> ByteCp1252(char32_t caractere)
{
    // Code points 0x80 to 0x9F are not passed straight through. They are found only as table
    // entries, so a C1 control maps back only where the table lists it.
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF))
        return static_cast<unsigned char>(caractere);
    for (unsigned i = 0; i < kFaixa80.size(); ++i)
        if (kFaixa80[i] == caractere)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace ct
