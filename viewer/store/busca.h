// The search across the library: a walk from template to template in the
// find dialog's direction, testing each body once with letter case ignored.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "store/contratos_uteis.h"

namespace ct {

// A template's place: X the category (from 0), Y the title (from 1).
struct PosBusca {
    int X = 0;
    int Y = 0;
    bool operator==(const PosBusca&) const = default;
};

// True when pos names a template of the index.
bool ExisteTemplate(const TIndice& indice, PosBusca pos);

// Moves pos to the next template in direction d (+1 down, -1 up): the next
// title of the category, else the first (down) or last (up) title of the
// next category that has titles. False, with pos past the first or last
// category, when there is none: the walk never wraps.
bool Vizinho(const TIndice& indice, PosBusca& pos, int d);

// Bytes of the library's code page, with tags and &nbsp; already gone,
// upper-cased with Unicode's rules (so "ç" meets "Ç" and "ß" becomes "SS").
void MaiusculasCp1252(std::string_view bytes, QString& saida);

class Localizador {
public:
    explicit Localizador(const Biblioteca& biblioteca) : biblioteca_(biblioteca) {}

    // Walks from pos (examining pos itself when primeira, else starting with
    // its neighbour) and stops at the first template whose body holds the
    // text. pos ends on the hit, or past the end when there is none.
    bool Busca(const QString& texto, PosBusca& pos, bool primeira, int d);

    // Whether the template's body holds the text (already upper-cased).
    bool Contem(PosBusca pos, const QString& procurado);

private:
    const Biblioteca& biblioteca_;
    std::string limpo_;
    QString maiusculo_;
};

}  // namespace ct
