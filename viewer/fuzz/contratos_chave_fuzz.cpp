// The rich-text keys: indicer.dat and contratos.r from one input (split at
// 0x1E). Every place of the index, and the places around it, gives a key or
// none, and each key's body is what a plain search of contratos.r finds.
#include "fuzz/referencia.h"
#include "store/contratos_uteis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace ct;
    using fuzz::Exige;
    const auto partes = fuzz::Partes(fuzz::Bytes(dados, tamanho), 2);
    auto indice = LeIndice(partes[0]);
    if (!indice)
        return 0;
    Biblioteca biblioteca;
    biblioteca.IndiceRTF = std::move(*indice);
    biblioteca.TextoRTF.Atribui(partes[1]);

    const int categorias = static_cast<int>(biblioteca.IndiceRTF.size());
    for (int c = -1; c <= categorias; ++c) {
        const int titulos = c >= 0 && c < categorias ? static_cast<int>(biblioteca.IndiceRTF[c].size()) - 1 : 1;
        for (int t = -1; t <= titulos + 1; ++t) {
            const std::string* chave = biblioteca.ChaveRTF(c, t);
            const bool existe = c >= 0 && c < categorias && t >= 1 && t <= titulos;
            Exige((chave != nullptr) == existe, "a key exactly where the index has a title");
            if (!chave)
                continue;
            const std::string_view corpo = biblioteca.TextoContratoRTF(*chave);
            Exige(corpo == fuzz::CorpoReferencia(partes[1], "\\{\\{", *chave), "a rich-text body as a plain search finds it");
        }
    }
    return 0;
}
