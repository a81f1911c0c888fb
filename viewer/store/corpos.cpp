#include "store/corpos.h"


namespace ct {
namespace {

constexpr std::string_view kAbre = "[[";
constexpr std::string_view kFecha = "]]";

// A key that holds "]]" or ends with "]" can not be read back by cutting at
// the first "]]" after "[[": such keys are searched for directly.
bool ChaveSimples(std::string_view chave)
{
    return chave.find(kFecha) == std::string_view::npos && (chave.empty() || chave.back() != ']');
}

}  // namespace

TextoCorpos::TextoCorpos(std::string terminador, bool comTabela)
    : terminador_(std::move(terminador)), comTabela_(comTabela)
{
}

void TextoCorpos::Atribui(std::string texto)
{
    texto_ = std::move(texto);
    inicios_.clear();
    tabelaMontada_ = false;
}

void TextoCorpos::MontaTabela() const
{
    tabelaMontada_ = true;

    // One pass over the file: at every "[[" (overlapping ones too, "[[[" holds
    // two) the key runs to the first "]]" after it. That "]]" is kept while
    // later "[[" still lie before it, so the scan stays linear whatever the
    // brackets look like.
    const std::string_view t = texto_;
    std::size_t fecha = 0;
    bool fechaValido = false;
    for (std::size_t p = t.find(kAbre); p != std::string_view::npos; p = t.find(kAbre, p + 1)) {
        const std::size_t inicioChave = p + kAbre.size();
        if (!fechaValido || fecha < inicioChave) {
            fecha = t.find(kFecha, inicioChave);
            fechaValido = true;
        }
        if (fecha == std::string_view::npos)
            break;
        // emplace keeps the first marker of a key.
        inicios_.emplace(std::string(t.substr(inicioChave, fecha - inicioChave)), fecha + kFecha.size());
    }
}

std::size_t TextoCorpos::ProcuraMarcador(std::string_view chave) const
{
    if (comTabela_ && ChaveSimples(chave)) {
        if (!tabelaMontada_)
            MontaTabela();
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
