// Windows-1252, the code page of the library's files and of the saved rich text.
// Latin-1 is not enough: the bytes 0x80 to 0x9F hold the euro sign, curly
// quotes, dashes and a few letters (Š, Œ, Ž, Ÿ) that Latin-1 lacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ct {

// The Unicode character of one byte. The five bytes the code page leaves
// unassigned map to the C1 control of the same value, as Windows does.
char16_t CaractereCp1252(unsigned char byte);

// The byte of a Unicode character, when the code page has it.
std::optional<unsigned char> ByteCp1252(char32_t caractere);

}  // namespace ct
