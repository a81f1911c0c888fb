// The HTML body reader: a file and a list of keys (tab-separated, the first
// part of the input). The reader's table of body starts must answer every
// key exactly as a plain search of the whole file does, including the keys
// of every marker the file holds.
#include "fuzz/referencia.h"
#include "store/corpos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace ct;
    const auto partes = fuzz::Partes(fuzz::Bytes(dados, tamanho), 2);
    const std::string& texto = partes[1];
    TextoCorpos corpos("{{", true);
    corpos.Atribui(texto);

    std::vector<std::string_view> chaves;
    for (std::string_view lista = partes[0];;) {
        const std::size_t tab = lista.find('\t');
        chaves.push_back(lista.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        lista.remove_prefix(tab + 1);
    }
    // The keys of the file's first markers too: enough to reach every shape
    // of brackets, few enough that the plain search stays quick.
    const std::string_view t = texto;
    for (std::size_t p = t.find("[["); p != std::string_view::npos && chaves.size() < 64; p = t.find("[[", p + 1)) {
        const std::size_t fecha = t.find("]]", p + 2);
        if (fecha == std::string_view::npos)
            break;
        chaves.push_back(t.substr(p + 2, fecha - p - 2));
    }
    for (const std::string_view chave : chaves) {
        const std::string_view corpo = corpos.Corpo(chave);
        fuzz::Exige(corpo == fuzz::CorpoReferencia(texto, "{{", chave), "a body is found as a plain search finds it");
        fuzz::Exige(corpo.empty() || (corpo.data() >= corpos.Texto().data() &&
                                      corpo.data() + corpo.size() <= corpos.Texto().data() + corpos.Texto().size()),
                    "a body lies inside the file");
    }
    return 0;
}
