// The index of categories and template titles, read from indice.dat and
// indicer.dat.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

// An ordered list of categories; in each, element 0 is the category's name
// and elements 1 to n are its titles in file order. All strings are bytes
// in the library's code page.
using TIndice = std::vector<std::vector<std::string>>;

// Reads an index file's text. Lines end at CR LF, CR or LF, and a NUL ends
// the text. Each line loses the bytes 0 to 32 at both ends; empty lines
// count for nothing; "==" opens a category named by the rest of the line
// (a blank right after "==" stays in the name). A title before the first
// category has nowhere to go: the file is damaged and the result is empty.
std::optional<TIndice> LeIndice(std::string_view texto);

// The same shape: as many categories, and as many titles in each. The
// rich-text index must be parallel to the shown one, or a save would
// address a key that does not exist.
bool MesmoFormato(const TIndice& a, const TIndice& b);

}  // namespace ct
