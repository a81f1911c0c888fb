// The library built beside the program, and the generator that writes it.
#include <gmock/gmock.h>

#include "library/gerador.h"
#include "store/contratos_uteis.h"
#include "store/limpahtml.h"
#include "tests/apoio.h"

namespace ct {
namespace {

// The plain text of a rich-text body: escapes decoded, control words dropped.
std::string TextoDoRTF(std::string_view rtf)
{
    std::string texto;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            texto.push_back(c);
            continue;
        }
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (d == '\\' || d == '{' || d == '}') {
            texto.push_back(d);
            ++i;
        } else if (d == '\'') {
            texto.push_back(static_cast<char>(std::stoi(std::string(rtf.substr(i + 2, 2)), nullptr, 16)));
            i += 3;
        } else {
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string palavra(rtf.substr(i + 1, j - i - 1));
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;  // the blank that ends a control word is not text
            if (palavra == "par")
                texto.push_back(' ');
            i = j - 1;
        }
    }
    return texto;
}

std::string TextoDoHTML(std::string_view html)
{
    std::string texto = LimpaHTML(html);
    for (const auto& [entidade, letra] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (auto p = texto.find(entidade); p != std::string::npos; p = texto.find(entidade, p + 1))
            texto.replace(p, std::string_view(entidade).size(), letra);
    }
    return texto;
}

std::string Palavras(const std::string& texto)
{
    std::string saida;
    bool branco = false;
    for (const char c : texto) {
        if (static_cast<unsigned char>(c) <= 32) {
            branco = true;
            continue;
        }
        if (branco && !saida.empty())
            saida.push_back(' ');
        branco = false;
        saida.push_back(c);
    }
    return saida;
}

TEST(LoadingTheLibrary, TheBuiltLibraryLoadsAndEveryTemplateHasBothBodies)
{
    Biblioteca b;
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    int modelos = 0;
    bool chaveDiferente = false;
    for (std::size_t c = 0; c < b.Indice.size(); ++c) {
        for (std::size_t t = 1; t < b.Indice[c].size(); ++t) {
            ++modelos;
            const std::string& chave = b.IndiceRTF[c][t];
            chaveDiferente |= chave != b.Indice[c][t];
            EXPECT_GT(b.TextoContrato(b.Indice[c][t]).size(), 500u) << b.Indice[c][t];
            EXPECT_GT(b.TextoContratoRTF(chave).size(), 500u) << chave;
        }
    }
    EXPECT_GE(b.Indice.size(), 6u);
    EXPECT_GE(modelos, 30);
    EXPECT_TRUE(chaveDiferente);
}

TEST(LoadingTheLibrary, HtmlAndRichTextHoldTheSameWords)
{
    Biblioteca b;
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    for (std::size_t c = 0; c < b.Indice.size(); ++c) {
        for (std::size_t t = 1; t < b.Indice[c].size(); ++t) {
            const std::string html = Palavras(TextoDoHTML(b.TextoContrato(b.Indice[c][t])));
            const std::string rtf = Palavras(TextoDoRTF(b.TextoContratoRTF(b.IndiceRTF[c][t])));
            EXPECT_EQ(html, rtf) << b.Indice[c][t];
        }
    }
}

// The wording a lawyer relies on, in both the shown and the saved body.
struct Redacao {
    const char* titulo;
    std::vector<const char*> tem;
    std::vector<const char*> naoTem;
};

TEST(LoadingTheLibrary, LabourSaleAndLoanTemplatesCarryTheirLegalWording)
{
    const char* const kJusticaDoTrabalho =
        "As controvérsias oriundas deste contrato serão dirimidas pela Justiça do Trabalho, no foro do local da "
        "prestação dos serviços, nos termos do artigo 651 da Consolidação das Leis do Trabalho (CLT).";
    const char* const kCtpsDigital =
        "portador(a) da Carteira de Trabalho e Previdência Social Digital, inscrito(a) no CPF sob o nº";
    const std::vector<Redacao> casos = {
        {"Contrato Individual de Trabalho", {kJusticaDoTrabalho, kCtpsDigital}, {"Comarca", "série"}},
        {"Contrato de Experiência", {kJusticaDoTrabalho, kCtpsDigital}, {"Comarca", "série"}},
        {"Contrato de Trabalho Doméstico", {kJusticaDoTrabalho}, {"Comarca"}},
        {"Promessa de Compra e Venda de Imóvel",
         {"reterá _____% dos valores pagos, restituindo o restante.",
          "O presente contrato é celebrado em caráter irrevogável e irretratável, sem direito de arrependimento, "
          "obrigando as partes, seus herdeiros e sucessores; o sinal tem caráter confirmatório e será computado no "
          "preço, nos termos do artigo 417 do Código Civil, e o PROMITENTE COMPRADOR poderá registrar esta promessa "
          "no Cartório de Registro de Imóveis, adquirindo direito real à aquisição do imóvel, nos termos do artigo "
          "1.417 do Código Civil."},
         {"arrependimento do PROMITENTE VENDEDOR", "em dobro"}},
        {"Contrato de Compra e Venda de Estabelecimento Comercial",
         {"Nos termos do artigo 1.146 do Código Civil, o COMPRADOR responde pelo pagamento dos débitos anteriores à "
          "transferência, desde que regularmente contabilizados, continuando o VENDEDOR solidariamente obrigado pelo "
          "prazo de 1 (um) ano, contado, quanto aos créditos vencidos, da publicação da transferência e, quanto aos "
          "outros, da data do vencimento.",
          "O VENDEDOR declara que as dívidas trabalhistas, fiscais e com fornecedores anteriores a esta data são as "
          "relacionadas em anexo e, entre as partes, reembolsará ao COMPRADOR o que este vier a pagar por elas."},
         {"O VENDEDOR responde pelas dívidas"}},
        {"Contrato de Mútuo (Empréstimo de Dinheiro)",
         {"e o MUTUÁRIO declara tê-la recebido, servindo este instrumento como recibo.",
          "e o MUTUANTE dará quitação de cada parcela recebida."},
         {"MUTUÁRIO dá plena quitação"}},
    };
    Biblioteca b;
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    for (const auto& caso : casos) {
        const std::string titulo = teste::Cp(caso.titulo);
        const std::string* chaveRtf = nullptr;
        for (std::size_t c = 0; c < b.Indice.size(); ++c)
            for (std::size_t t = 1; t < b.Indice[c].size(); ++t)
                if (b.Indice[c][t] == titulo)
                    chaveRtf = &b.IndiceRTF[c][t];
        ASSERT_NE(chaveRtf, nullptr) << caso.titulo;
        for (const std::string& corpo : {Palavras(TextoDoHTML(b.TextoContrato(titulo))),
                                         Palavras(TextoDoRTF(b.TextoContratoRTF(*chaveRtf)))}) {
            for (const char* trecho : caso.tem)
                EXPECT_THAT(corpo, ::testing::HasSubstr(teste::Cp(trecho))) << caso.titulo;
            for (const char* trecho : caso.naoTem)
                EXPECT_THAT(corpo, ::testing::Not(::testing::HasSubstr(teste::Cp(trecho)))) << caso.titulo;
        }
    }
}

TEST(LibraryGenerator, WritesWordLikeHtmlAndEscapedRichText)
{
    const auto fonte = gerador::LeFonte(
        "%macro ASS\nL ____\nL $1\n%end\n== Locação\n+ Aluguel é {bom} | aluguel\nT TÍTULO\nC Primeira & *única* cláusula.\n@ASS LOCADOR\n");
    const auto arquivos = gerador::GeraArquivos(fonte);
    EXPECT_EQ(arquivos.indice, "==Loca\xe7\xe3o\r\nAluguel \xe9 {bom}\r\n");
    EXPECT_EQ(arquivos.indicer, "==Loca\xe7\xe3o\r\naluguel\r\n");
    const std::string& m = fonte.categorias[0].modelos[0].titulo;
    EXPECT_EQ(m, "Aluguel é {bom}");
    const std::string html = gerador::CorpoHTML(fonte.categorias[0].modelos[0]);
    EXPECT_THAT(html, ::testing::HasSubstr("<p class=MsoNormal align=center style='text-align:center'><b>T\xcdTULO</b></p>"));
    EXPECT_THAT(html, ::testing::HasSubstr("<b>CL\xc1USULA 1\xaa \x96</b> Primeira &amp; <b>\xfanica</b> cl\xe1usula."));
    const std::string rtf = gerador::CorpoRTF(fonte.categorias[0].modelos[0]);
    EXPECT_THAT(rtf, ::testing::HasSubstr("\\pard\\qc\\b T\\'cdTULO\\b0\\par"));
    EXPECT_THAT(rtf, ::testing::HasSubstr("\\b \\'fanica\\b0  cl\\'e1usula."));
    EXPECT_THAT(arquivos.contratosR, ::testing::HasSubstr("[[aluguel]]\\pard"));
    EXPECT_THAT(arquivos.contratosH, ::testing::HasSubstr("[[Aluguel \xe9 {bom}]]<p"));
}

TEST(LibraryGenerator, RefusesTextThatWouldBreakTheBodyFiles)
{
    for (const char* texto : {"== A\n+ T\nP um [[ dois\n", "== A\n+ T\nP um {{ dois\n", "+ T\n", "== A\nP solto\n",
                              "== A\n+ T\nP *aberto\n", "== A\n+ T \xe2\x98\x83\n"}) {
        EXPECT_ANY_THROW(gerador::GeraArquivos(gerador::LeFonte(texto))) << texto;
    }
}

}  // namespace
}  // namespace ct
