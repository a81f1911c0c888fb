/*
 * Parses an index file into categories of titles. A non-blank line starting with "==" opens a
 * category whose element 0 is its name. Every other non-blank line becomes a title of the latest
 * category. MesmoFormato checks that two parsed indexes have equal category and title counts.
 */
#include "store/indice.h"

namespace ct {
namespace {

bool EhBranco(char c)
{
    // Spaces and all control bytes count as blank; bytes above 127 never do.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Apara(std::string_view linha)
{
    while (!linha.empty() && EhBranco(linha.front()))
        linha.remove_prefix(1);
    while (!linha.empty() && EhBranco(linha.back()))
        linha.remove_suffix(1);
    return linha;
}

}  // namespace

std::optional<TIndice> LeIndice(std::string_view texto)
{
    // Anything after the first NUL byte is ignored.
    if (const auto nul = texto.find('\0'); nul != std::string_view::npos)
        texto = texto.substr(0, nul);

    TIndice indice;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        std::size_t fim = pos;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n')
            ++fim;
        const std::string_view linha = Apara(texto.substr(pos, fim - pos));
        pos = fim;
        if (pos < texto.size()) {
            // CR LF is one line end; a lone CR or LF is one too.
            pos += (texto[pos] == '\r' && pos + 1 < texto.size() && texto[pos + 1] == '\n') ? 2 : 1;
        }

        if (linha.empty())
            continue;
        // The line is trimmed before the marker is cut, so "== Name" gives the name " Name" with
        // its leading space.
        if (linha.substr(0, 2) == "==") {
            indice.push_back({std::string(linha.substr(2))});
        } else {
            // A title before any "==" line rejects the whole file.
            if (indice.empty())
                return std::nullopt;
            indice.back().emplace_back(linha);
        }
    }
    return indice;
}

bool MesmoFormato(const TIndice& a, const TIndice& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t c = 0; c < a.size(); ++c)
        if (a[c].size() != b[c].size())
            return false;
    return true;
}

}  // namespace ct
