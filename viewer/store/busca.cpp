#include "store/busca.h"

#include <array>

#include "store/cp1252.h"
#include "store/limpahtml.h"

namespace ct {
namespace {

// The capitals of each byte: one character, or two for "ß".
struct Maiuscula {
    std::array<char16_t, 3> c{};
    int n = 0;
};

const std::array<Maiuscula, 256>& TabelaMaiusculas()
{
    static const std::array<Maiuscula, 256> tabela = [] {
        std::array<Maiuscula, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString grande = QString(QChar(CaractereCp1252(static_cast<unsigned char>(b)))).toUpper();
            t[b].n = std::min<int>(grande.size(), 3);
            for (int i = 0; i < t[b].n; ++i)
                t[b].c[i] = grande[i].unicode();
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
    const int titulos = static_cast<int>(indice[pos.X].size()) - 1;
    if (pos.Y + d >= 1 && pos.Y + d <= titulos) {
        pos.Y += d;
        return true;
    }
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
    saida.resize(static_cast<qsizetype>(bytes.size()) * 2);
    QChar* p = saida.data();
    qsizetype n = 0;
    for (const char byte : bytes) {
        const Maiuscula& m = tabela[static_cast<unsigned char>(byte)];
        for (int i = 0; i < m.n; ++i)
            p[n++] = QChar(m.c[i]);
    }
    saida.resize(n);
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
    const QString procurado = texto.toUpper();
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
