/*
 * Implements the library search. Busca upper-cases the query once, then steps with Vizinho from
 * template to template. At each step Contem strips the body into limpo_, upper-cases it byte by
 * byte into maiusculo_ and looks for the query there. Both buffers are members, so they are reused
 * across calls. Upper-casing goes through a 256-entry table built on first use from the code page
 * and Qt's toUpper.
 */
#include "store/busca.h"

#include <array>

#include "store/cp1252.h"
#include "store/limpahtml.h"

namespace ct {
namespace {

// The capital of each byte. Every character of the code page has a
// one-character capital except "ß", whose capital is "SS".
constexpr unsigned char kEszett = 0xDF;

const std::array<char16_t, 256>& TabelaMaiusculas()
{
    static const std::array<char16_t, 256> tabela = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString grande = QString(QChar(CaractereCp1252(static_cast<unsigned char>(b)))).toUpper();
            // A character whose capital is longer than one character keeps its own character; ß is
            // the one expanded, in MaiusculasCp1252.
            t[b] = grande.size() == 1 ? grande[0].unicode() : CaractereCp1252(static_cast<unsigned char>(b));
        }
        return t;
    }();
    return tabela;
}

}  // namespace

bool ExisteTemplate(const TIndice& indice, PosBusca pos)
{
    return pos.X >= 0 && pos.X < static_cast<int>(indice.size()) && pos.Y >= 1 &&
           pos.Y < static_cast<int>(indice[pos.X].size());
}

bool Vizinho(const TIndice& indice, PosBusca& pos, int d)
{
    const int categorias = static_cast<int>(indice.size());
    if (pos.X < 0 || pos.X >= categorias)
        return false;
    // Element 0 of a category is its name, so titles run from 1 to size-1, and a category with
    // only its name has 0.
    const int titulos = static_cast<int>(indice[pos.X].size()) - 1;
    if (pos.Y + d >= 1 && pos.Y + d <= titulos) {
        pos.Y += d;
        return true;
    }
    // Example: with d = -1 from (2, 1), it tries (1, last), then (0, last), skipping empty
    // categories. Running out leaves X at -1 or categorias.
    for (pos.X += d; pos.X >= 0 && pos.X < categorias; pos.X += d) {
        const int n = static_cast<int>(indice[pos.X].size()) - 1;
        if (n > 0) {
            pos.Y = d > 0 ? 1 : n;
            return true;
        }
    }
    return false;
}

void MaiusculasCp1252(std::string_view bytes, QString& saida)
{
    const auto& tabela = TabelaMaiusculas();
    // Each byte yields at most two UTF-16 units, so twice the byte count always fits; the final
    // resize trims to what was written.
    saida.resize(static_cast<qsizetype>(bytes.size()) * 2);
    char16_t* p = reinterpret_cast<char16_t*>(saida.data());
    char16_t* const inicio = p;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kEszett) {
            *p++ = u'S';
            *p++ = u'S';
        } else {
            *p++ = tabela[byte];
        }
    }
    saida.resize(p - inicio);
}

bool Localizador::Contem(PosBusca pos, const QString& procurado)
{
    if (procurado.isEmpty() || !ExisteTemplate(biblioteca_.Indice, pos))
        return false;
    LimpaHTML(biblioteca_.TextoContrato(biblioteca_.Indice[pos.X][pos.Y]), limpo_);
    MaiusculasCp1252(limpo_, maiusculo_);
    return QStringView(maiusculo_).indexOf(procurado) >= 0;
}

bool Localizador::Busca(const QString& texto, PosBusca& pos, bool primeira, int d)
{
    // Upper-cased once for the whole walk, to match bodies upper-cased the same way.
    const QString procurado = texto.toUpper();
    // When not primeira, pos is usually the last hit, so stepping first keeps it from being found
    // again.
    if (!primeira && !Vizinho(biblioteca_.Indice, pos, d))
        return false;
    for (;;) {
        if (Contem(pos, procurado))
            return true;
        if (!Vizinho(biblioteca_.Indice, pos, d))
            return false;
    }
}

}  // namespace ct
