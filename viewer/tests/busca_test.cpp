// The search walk across the library.
#include <gmock/gmock.h>

#include "store/busca.h"
#include "tests/apoio.h"

namespace ct {
namespace {

TEST(Neighbour, WalksTitlesThenSkipsEmptyCategoriesAndNeverWraps)
{
    // Each inner list is one category: its name first, then its titles, so Y counts from 1. Here
    // the categories A and C have titles, while B and D have none.
    const TIndice indice = {{"A", "a1", "a2"}, {"B"}, {"C", "c1"}, {"D"}};
    PosBusca p{0, 1};
    // Vizinho moves p in place and returns true while a title lies in direction d. Going down from
    // {0,1}, the next title in the same category is a2.
    ASSERT_TRUE(Vizinho(indice, p, +1));
    EXPECT_EQ(p, (PosBusca{0, 2}));
    ASSERT_TRUE(Vizinho(indice, p, +1));
    EXPECT_EQ(p, (PosBusca{2, 1}));  // B has no titles
    EXPECT_FALSE(Vizinho(indice, p, +1));
    // On failure X is left one past the last category, which is 4 here, and a further call from
    // there still fails.
    EXPECT_EQ(p.X, 4);  // past the last category
    EXPECT_FALSE(Vizinho(indice, p, +1));

    p = {2, 1};
    ASSERT_TRUE(Vizinho(indice, p, -1));
    EXPECT_EQ(p, (PosBusca{0, 2}));  // the last title of the category above
    ASSERT_TRUE(Vizinho(indice, p, -1));
    EXPECT_EQ(p, (PosBusca{0, 1}));
    EXPECT_FALSE(Vizinho(indice, p, -1));
    // Going up ends at X = -1, the mirror of the past-the-end value.
    EXPECT_EQ(p.X, -1);
}

TEST(Neighbour, FromAnEmptyCategoryMovesToTheNextOneWithTitles)
{
    const TIndice indice = {{"A", "a1", "a2"}, {"B"}, {"C", "c1"}};
    // Y = 0 marks a position on the category name itself.
    PosBusca p{1, 0};  // an empty category shows no title
    ASSERT_TRUE(Vizinho(indice, p, +1));
    EXPECT_EQ(p, (PosBusca{2, 1}));
    p = {1, 0};
    ASSERT_TRUE(Vizinho(indice, p, -1));
    EXPECT_EQ(p, (PosBusca{0, 2}));
    p = {-1, 0};  // an empty library selects no category
    // With no categories there is nothing to step to, whatever the direction.
    EXPECT_FALSE(Vizinho(TIndice{}, p, +1));
}

class SearchWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library is loaded from test files. Each body begins with its title in [[ ]] and ends
        // with {{. The loaded categories are Locação (Casa, Loja), Vazia (empty) and Venda (Carro,
        // Terreno).
        dados = std::make_unique<teste::PastaDados>(
            teste::Cp("==Locação\r\nCasa\r\nLoja\r\n==Vazia\r\n==Venda\r\nCarro\r\nTerreno\r\n"),
            teste::Cp("==Locação\r\nCasa\r\nLoja\r\n==Vazia\r\n==Venda\r\nCarro\r\nTerreno\r\n"),
            teste::Cp("[[Casa]]<p>A locação da casa. Multa, multa e MULTA.</p>{{"
                      "[[Loja]]<p>Ponto comercial sem nada.</p>{{"
                      "[[Carro]]<p>Venda do veículo com multa.</p>{{"
                      "[[Terreno]]<p>dois&nbsp;anos de <b>posse</b> mansa.</p>{{"),
            "");
        biblioteca.CaminhoApp = dados->CaminhoApp();
        // Every test below relies on this load succeeding.
        ASSERT_EQ(biblioteca.CarregaDados(), Biblioteca::Falha::nenhuma);
    }

    std::unique_ptr<teste::PastaDados> dados;
    Biblioteca biblioteca;
};

TEST_F(SearchWalk, FirstSearchExaminesTheShownTemplateInBothDirections)
{
    Localizador l(biblioteca);
    for (int d : {+1, -1}) {
        PosBusca p{0, 1};
        // With true, the search examines the starting template itself, so Casa is hit without
        // moving in either direction.
        ASSERT_TRUE(l.Busca(QStringLiteral("multa"), p, true, d));
        EXPECT_EQ(p, (PosBusca{0, 1}));
    }
}

TEST_F(SearchWalk, ATemplateHoldingTheTextThriceIsReportedOnce)
{
    Localizador l(biblioteca);
    PosBusca p{0, 1};
    ASSERT_TRUE(l.Busca(QStringLiteral("multa"), p, true, +1));
    EXPECT_EQ(p, (PosBusca{0, 1}));
    // With false, the search first steps away, so the three hits in Casa do not repeat. It skips
    // Loja and Vazia and reaches Carro.
    ASSERT_TRUE(l.Busca(QStringLiteral("multa"), p, false, +1));
    EXPECT_EQ(p, (PosBusca{2, 1}));  // passes Loja and the empty category
    EXPECT_FALSE(l.Busca(QStringLiteral("multa"), p, false, +1));
    // Three categories are loaded, so 3 is past the end.
    EXPECT_EQ(p.X, 3);  // past the end: no wrap back to Casa
}

TEST_F(SearchWalk, GoingUpFromTheLastTemplate)
{
    Localizador l(biblioteca);
    PosBusca p{2, 2};
    // The match ignores case: MULTA finds "multa" in Carro, then "Multa" in Casa.
    ASSERT_TRUE(l.Busca(QStringLiteral("MULTA"), p, false, -1));
    EXPECT_EQ(p, (PosBusca{2, 1}));
    ASSERT_TRUE(l.Busca(QStringLiteral("MULTA"), p, false, -1));
    EXPECT_EQ(p, (PosBusca{0, 1}));
    EXPECT_FALSE(l.Busca(QStringLiteral("MULTA"), p, false, -1));
    EXPECT_EQ(p.X, -1);
}

TEST_F(SearchWalk, DownFromTheLastTemplateFindsNothingThere)
{
    Localizador l(biblioteca);
    PosBusca p{2, 2};
    EXPECT_FALSE(l.Busca(QStringLiteral("multa"), p, false, +1));
}

TEST_F(SearchWalk, AccentedCapitalsMatchSmallLetters)
{
    Localizador l(biblioteca);
    PosBusca p{2, 2};
    ASSERT_TRUE(l.Busca(QStringLiteral("LOCAÇÃO"), p, false, -1));
    EXPECT_EQ(p, (PosBusca{0, 1}));
    p = {0, 1};
    ASSERT_TRUE(l.Busca(QStringLiteral("VEÍCULO"), p, true, +1));
    EXPECT_EQ(p, (PosBusca{2, 1}));
}

TEST_F(SearchWalk, TagsAndNonBreakingSpacesDoNotCount)
{
    Localizador l(biblioteca);
    PosBusca p{0, 1};
    // &nbsp; drops out entirely rather than becoming a space, so Terreno reads "doisanos".
    EXPECT_TRUE(l.Busca(QStringLiteral("doisanos"), p, true, +1));
    EXPECT_EQ(p, (PosBusca{2, 2}));
    p = {0, 1};
    EXPECT_FALSE(l.Busca(QStringLiteral("dois anos"), p, true, +1));
    p = {0, 1};
    // The <b> tags are removed before matching, which leaves "de posse".
    EXPECT_TRUE(l.Busca(QStringLiteral("de posse"), p, true, +1));
    p = {0, 1};
    EXPECT_FALSE(l.Busca(QStringLiteral("<b>"), p, true, +1));
}

TEST_F(SearchWalk, EmptyTextNeverHits)
{
    Localizador l(biblioteca);
    PosBusca p{0, 1};
    EXPECT_FALSE(l.Busca(QString(), p, true, +1));
}

TEST(SearchWalkEmptyLibrary, EndsAtOnce)
{
    Biblioteca vazia;
    Localizador l(vazia);
    // An empty library starts at X = -1, like the end reached going up.
    PosBusca p{-1, 0};
    EXPECT_FALSE(l.Busca(QStringLiteral("x"), p, true, +1));
    p = {-1, 0};
    EXPECT_FALSE(l.Busca(QStringLiteral("x"), p, true, -1));
}

}  // namespace
}  // namespace ct
