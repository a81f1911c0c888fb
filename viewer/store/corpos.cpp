#include "store/corpos.h"

#include <vector>

namespace ct {
namespace {

constexpr std::string_view kAbre = "[[";
constexpr std::string_view kFecha = "]]";

std::vector<std::size_t> Ocorrencias(std::string_view texto, std::string_view par)
{
    // Every start of the pair, overlapping ones too ("[[[" holds two).
    std::vector<std::size_t> lista;
    for (std::size_t p = texto.find(par); p != std::string_view::npos; p = texto.find(par, p + 1))
        lista.push_back(p);
    return lista;
}

// A key that holds "]]" or ends with "]" can not be read back by cutting at
// the first "]]" after "[[": such keys are searched for directly.
bool ChaveSimples(std::string_view chave)
{
    return chave.find(kFecha) == std::string_view::npos && (chave.empty() || chave.back() != ']');
}

}  // namespace

TextoCorpos::TextoCorpos(std::string terminador) : terminador_(std::move(terminador)) {}

void TextoCorpos::Atribui(std::string texto)
{
    texto_ = std::move(texto);
    inicios_.clear();

    const std::string_view t = texto_;
    const auto abre = Ocorrencias(t, kAbre);
    const auto fecha = Ocorrencias(t, kFecha);
    std::size_t f = 0;
    for (const std::size_t p : abre) {
        while (f < fecha.size() && fecha[f] < p + kAbre.size())
            ++f;
        if (f == fecha.size())
            break;
        const std::size_t q = fecha[f];
        // emplace keeps the first marker of a key.
        inicios_.emplace(std::string(t.substr(p + kAbre.size(), q - p - kAbre.size())), q + kFecha.size());
    }
}

std::size_t TextoCorpos::ProcuraMarcador(std::string_view chave) const
{
    if (ChaveSimples(chave)) {
        const auto it = inicios_.find(std::string(chave));
        return it == inicios_.end() ? std::string::npos : it->second;
    }
    std::string marcador;
    marcador.append(kAbre).append(chave).append(kFecha);
    const std::size_t p = texto_.find(marcador);
    return p == std::string::npos ? p : p + marcador.size();
}

std::string_view TextoCorpos::CorpoDesde(std::size_t inicio) const
{
    const std::string_view resto = std::string_view(texto_).substr(inicio);
    const std::size_t a = resto.find(kAbre);
    const std::size_t b = resto.find(terminador_);
    return resto.substr(0, std::min(a, b));
}

std::string_view TextoCorpos::Corpo(std::string_view chave) const
{
    const std::size_t inicio = ProcuraMarcador(chave);
    if (inicio == std::string::npos)
        return {};
    return CorpoDesde(inicio);
}

}  // namespace ct
