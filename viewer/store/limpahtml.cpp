#include "store/limpahtml.h"

namespace ct {
namespace {

bool EhNbsp(std::string_view resto)
{
    constexpr std::string_view kEntidade = "&NBSP;";
    if (resto.size() < kEntidade.size())
        return false;
    for (std::size_t i = 0; i < kEntidade.size(); ++i) {
        char c = resto[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kEntidade[i])
            return false;
    }
    return true;
}

}  // namespace

void LimpaHTML(std::string_view texto, std::string& saida)
{
    saida.clear();
    saida.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t especial = texto.find_first_of("<&", i);
        if (especial == std::string_view::npos) {
            saida.append(texto.substr(i));
            break;
        }
        saida.append(texto.substr(i, especial - i));
        i = especial;
        if (texto[i] == '<') {
            const std::size_t fim = texto.find('>', i);
            i = fim == std::string_view::npos ? texto.size() : fim + 1;
        } else if (EhNbsp(texto.substr(i))) {
            i += 6;
        } else {
            saida.push_back('&');
            ++i;
        }
    }
}

std::string LimpaHTML(std::string_view texto)
{
    std::string saida;
    LimpaHTML(texto, saida);
    return saida;
}

}  // namespace ct
