// Tag stripping for the search: what is left of an HTML body once its tags
// and non-breaking-space entities are gone.
#pragma once

#include <string>
#include <string_view>

namespace ct {

// Removes every tag ("<" up to the next ">", or to the end when none
// follows) and every "&nbsp;" in any letter case. Nothing takes their place,
// so the words on either side join; other entities, blanks and line breaks
// stay as written.
std::string LimpaHTML(std::string_view texto);

// The same, written into a buffer the caller reuses.
void LimpaHTML(std::string_view texto, std::string& saida);

}  // namespace ct
