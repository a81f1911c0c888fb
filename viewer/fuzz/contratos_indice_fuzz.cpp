// The index reader on any bytes: what it accepts has the index's shape, and
// written back plainly it reads the same again.
#include "fuzz/referencia.h"
#include "store/indice.h"

namespace {

// True only for a non-empty string whose first and last bytes are both above 32, so a space, tab
// or control byte at either end fails; bytes of 128 and up pass, being read as unsigned.
bool Aparada(std::string_view s)
{
    return !s.empty() && static_cast<unsigned char>(s.front()) > 32 && static_cast<unsigned char>(s.back()) > 32;
}

bool SemFimDeLinha(std::string_view s)
{
    // The view is built with length 3 so that the NUL byte is among the characters sought; the
    // literal alone would end at it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace ct;
    using fuzz::Exige;
    const auto indice = LeIndice(fuzz::Bytes(dados, tamanho));
    if (!indice)
        return 0;

    // Titles go back with a bare "\n" and category lines with "\r\n", so the reread covers both
    // kinds of line end.
    std::string escrito;
    for (const auto& categoria : *indice) {
        Exige(!categoria.empty(), "a category has its name");
        Exige(SemFimDeLinha(categoria[0]), "a category name is one line");
        Exige(categoria[0].empty() || static_cast<unsigned char>(categoria[0].back()) > 32,
              "a category name ends trimmed");
        escrito += "==" + categoria[0] + "\r\n";
        for (std::size_t t = 1; t < categoria.size(); ++t) {
            Exige(Aparada(categoria[t]) && SemFimDeLinha(categoria[t]), "a title is one trimmed line");
            Exige(categoria[t].substr(0, 2) != "==", "a title never opens a category");
            escrito += categoria[t] + "\n";
        }
    }
    Exige(MesmoFormato(*indice, *indice), "an index has its own shape");
    const auto relido = LeIndice(escrito);
    Exige(relido && *relido == *indice, "an index written back reads the same");
    return 0;
}
