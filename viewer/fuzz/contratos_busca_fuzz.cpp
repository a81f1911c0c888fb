// The search walk over a fuzzed library: indice.dat, contratos.h and the
// find text from one input (split at 0x1E). Walked in each direction from
// the first and the last template, the hits are exactly the templates whose
// stripped body holds the text with letter case ignored, each once, in order.
#include <algorithm>

#include "fuzz/referencia.h"
#include "store/busca.h"

namespace {

using namespace ct;

// The templates in walk order, and those that hold the text.
std::vector<PosBusca> Esperados(const Biblioteca& biblioteca, const QString& procurado, int d)
{
    std::vector<PosBusca> todos;
    for (int c = 0; c < static_cast<int>(biblioteca.Indice.size()); ++c)
        for (int t = 1; t < static_cast<int>(biblioteca.Indice[c].size()); ++t)
            todos.push_back({c, t});
    if (d < 0)
        std::reverse(todos.begin(), todos.end());
    std::vector<PosBusca> hits;
    if (procurado.isEmpty())
        return hits;
    for (const PosBusca pos : todos) {
        const std::string limpo = fuzz::LimpaReferencia(biblioteca.TextoContrato(biblioteca.Indice[pos.X][pos.Y]));
        if (fuzz::DeCp1252(limpo).toUpper().contains(procurado.toUpper()))
            hits.push_back(pos);
    }
    return hits;
}

void Caminha(const Biblioteca& biblioteca, const QString& texto, int d)
{
    std::vector<PosBusca> achados;
    Localizador localizador(biblioteca);
    PosBusca pos{0, 1};
    if (d < 0 && !biblioteca.Indice.empty())
        pos = {static_cast<int>(biblioteca.Indice.size()) - 1,
               static_cast<int>(biblioteca.Indice.back().size()) - 1};
    for (bool primeira = true; localizador.Busca(texto, pos, primeira, d); primeira = false) {
        fuzz::Exige(ExisteTemplate(biblioteca.Indice, pos), "a hit is a template");
        fuzz::Exige(achados.size() < 100000, "the walk ends");
        achados.push_back(pos);
    }
    // Whether the walk starts on a template or on an empty category, it
    // examines every template once.
    fuzz::Exige(achados == Esperados(biblioteca, texto, d), "the walk hits every template that holds the text, in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    const auto partes = fuzz::Partes(fuzz::Bytes(dados, tamanho), 3);
    auto indice = LeIndice(partes[0]);
    if (!indice)
        return 0;
    Biblioteca biblioteca;
    biblioteca.Indice = std::move(*indice);
    biblioteca.TextoHTML.Atribui(partes[1]);
    const QString texto = fuzz::DeCp1252(partes[2]);
    Caminha(biblioteca, texto, +1);
    Caminha(biblioteca, texto, -1);
    return 0;
}
