#include "store/limpahtml.h"

#include <algorithm>
#include <cstring>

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
    // An empty body (a title without a marker) may point nowhere at all, and
    // memchr must never be handed a null pointer, not even for no bytes.
    if (texto.empty())
        return;
    saida.reserve(texto.size());
    const char* const fim = texto.data() + texto.size();
    const char* p = texto.data();
    // The next "<" and "&" ahead, found with memchr: the body text between
    // them is copied in one piece.
    auto proximo = [fim](const char* de, char c) {
        const void* q = std::memchr(de, c, static_cast<std::size_t>(fim - de));
        return q ? static_cast<const char*>(q) : fim;
    };
    const char* menor = proximo(p, '<');
    const char* ecomercial = proximo(p, '&');
    while (p < fim) {
        if (menor < p)
            menor = proximo(p, '<');
        if (ecomercial < p)
            ecomercial = proximo(p, '&');
        const char* especial = std::min(menor, ecomercial);
        saida.append(p, static_cast<std::size_t>(especial - p));
        p = especial;
        if (p == fim)
            break;
        if (*p == '<') {
            const void* q = std::memchr(p, '>', static_cast<std::size_t>(fim - p));
            p = q ? static_cast<const char*>(q) + 1 : fim;
        } else if (EhNbsp(std::string_view(p, static_cast<std::size_t>(fim - p)))) {
            p += 6;
        } else {
            saida.push_back('&');
            ++p;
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
