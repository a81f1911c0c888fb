// Tag stripping on any bytes, held to the rule read one position at a time.
#include "fuzz/referencia.h"
#include "store/limpahtml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    using namespace ct;
    const std::string_view texto = fuzz::Bytes(dados, tamanho);
    const std::string limpo = LimpaHTML(texto);
    fuzz::Exige(limpo == fuzz::LimpaReferencia(texto), "tags and &nbsp; go as the rule says");
    fuzz::Exige(limpo.find('<') == std::string::npos, "no tag is left");
    // The buffer a search reuses gives the same.
    std::string buffer = "left over from the last template";
    LimpaHTML(texto, buffer);
    fuzz::Exige(buffer == limpo, "a reused buffer gives the same");
    return 0;
}
