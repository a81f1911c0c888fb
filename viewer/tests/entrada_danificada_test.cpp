// Libraries that are damaged or odd in ways the readers must survive: each
// case here once made a reader fail.
#include <gmock/gmock.h>

#include "store/busca.h"
#include "store/limpahtml.h"

namespace ct {
namespace {

TEST(DamagedLibrary, ASearchPassesOverATitleWhoseBodyHasNoMarker)
{
    // The title without a marker has an empty body that points nowhere; the
    // tag stripping must not hand that to the byte search.
    Biblioteca biblioteca;
    biblioteca.Indice = {{"Categoria", "Sem corpo", "Com corpo"}};
    biblioteca.TextoHTML.Atribui("[[Com corpo]]<p>cl\xe1usula</p>");
    Localizador localizador(biblioteca);
    PosBusca pos{0, 1};
    EXPECT_TRUE(localizador.Busca(QStringLiteral("CLÁUSULA"), pos, true, +1));
    EXPECT_EQ(pos, (PosBusca{0, 2}));
    EXPECT_EQ(LimpaHTML(std::string_view()), "");
}

}  // namespace
}  // namespace ct
