// The library built beside the program, and the generator that writes it.
#include <gmock/gmock.h>

#include <algorithm>

#include "library/gerador.h"
#include "store/contratos_uteis.h"
#include "store/limpahtml.h"
#include "tests/apoio.h"

namespace ct {
namespace {

// The plain text of a rich-text body: escapes decoded, control words dropped.
std::string TextoDoRTF(std::string_view rtf)
{
    // Scans the body once, byte by byte, keeping literal text and turning escapes back into bytes,
    // so the result can be compared with the HTML body's text. Group contents are kept; only the
    // brace characters themselves are dropped.
    std::string texto;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Braces only delimit groups, and raw CR and LF bytes are not text in RTF, so all four are
        // skipped without leaving a blank. Breaks reach the text only through \par and \line
        // below.
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            texto.push_back(c);
            continue;
        }
        // A lone backslash at the very end reads '\0' here. That falls into the control-word
        // branch with an empty word, sets i to the last byte and ends the loop.
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        // An escaped backslash or brace stands for the character itself. This ++i together with
        // the loop's ++i steps past both bytes.
        if (d == '\\' || d == '{' || d == '}') {
            texto.push_back(d);
            ++i;
        } else if (d == '\'') {
            // \'hh is one byte written as two hex digits, so \'e1 gives the byte 0xE1. i += 3 plus
            // the loop's increment skips the backslash, the quote and both digits.
            texto.push_back(static_cast<char>(std::stoi(std::string(rtf.substr(i + 2, 2)), nullptr, 16)));
            i += 3;
        } else {
            // Anything else is a control word, whose name is the run of letters after the
            // backslash.
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string palavra(rtf.substr(i + 1, j - i - 1));
            // A numeric parameter (digits, possibly with a minus sign) belongs to the word and is
            // dropped with it, so \b0 leaves nothing behind.
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;  // the blank that ends a control word is not text
            // Only paragraph and line breaks leave a blank, which Palavras later merges with any
            // neighbours. Every other control word, such as \b or \qc, vanishes. So "\b0  cl"
            // keeps one of its two blanks: the first ends the word, the second is text.
            if (palavra == "par" || palavra == "line")
                texto.push_back(' ');
            // Leaves i on the last byte consumed, so the loop's ++i resumes right after the word,
            // its parameter and its ending blank. A symbol such as "\~" has an empty name and
            // consumes nothing, so its second byte is then read as text.
            i = j - 1;
        }
    }
    return texto;
}

// The HTML side of the comparison. Tags and &nbsp; go through the program's own LimpaHTML, which
// leaves no blank in their place. Then &amp;, &lt; and &gt; are decoded, and any other entity
// stays as written.
std::string TextoDoHTML(std::string_view html)
{
    std::string texto = LimpaHTML(html);
    // The three entities are handled one after another, &amp; first, each with its own pass over
    // the whole text.
    for (const auto& [entidade, letra] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        // After each replacement the search restarts one byte past the match, so the character
        // just written is not matched again. For example, "a &lt; b" becomes "a < b" with one
        // replacement.
        for (auto p = texto.find(entidade); p != std::string::npos; p = texto.find(entidade, p + 1))
            texto.replace(p, std::string_view(entidade).size(), letra);
    }
    return texto;
}

// Normalises blanks so the two bodies compare word for word however their sources broke lines.
// Every run of bytes 0 to 32 becomes one blank, and leading and trailing runs disappear, so "\r\n
// a \t b  " gives "a b".
std::string Palavras(const std::string& texto)
{
    std::string saida;
    bool branco = false;
    for (const char c : texto) {
        // The test is on the unsigned byte, so Windows-1252 letters above 127 count as text, not
        // as blanks.
        if (static_cast<unsigned char>(c) <= 32) {
            branco = true;
            continue;
        }
        // A blank is written only when the next word arrives and some word already precedes it.
        // That is what drops the leading and trailing runs.
        if (branco && !saida.empty())
            saida.push_back(' ');
        branco = false;
        saida.push_back(c);
    }
    return saida;
}

// Loads the library generated for the build and checks each template's two bodies. The HTML body
// is looked up by its title; the rich-text body is looked up by the key at the same position in
// IndiceRTF.
TEST(LoadingTheLibrary, TheBuiltLibraryLoadsAndEveryTemplateHasBothBodies)
{
    Biblioteca b;
    // CaminhoApp names the folder above the data, with a trailing slash, as PastaDados::CaminhoApp
    // returns it; hence the climb one level above CONTRATOS_DADOS.
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    // ASSERT ends the test at once if loading fails, since nothing below means anything without
    // the indexes.
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    int modelos = 0;
    bool chaveDiferente = false;
    for (std::size_t c = 0; c < b.Indice.size(); ++c) {
        // Element 0 of each category is its name, so titles start at 1.
        for (std::size_t t = 1; t < b.Indice[c].size(); ++t) {
            ++modelos;
            // Relies on IndiceRTF having the same shape as Indice, so [c][t] is the rich-text key
            // of the same template.
            const std::string& chave = b.IndiceRTF[c][t];
            // Set once any key differs from its title. That shows at least one template where
            // looking the rich text up by its title instead of the indicer.dat key would go wrong.
            chaveDiferente |= chave != b.Indice[c][t];
            // More than 500 bytes rules out empty or stub bodies. The failing title or key is
            // streamed into the message.
            EXPECT_GT(b.TextoContrato(b.Indice[c][t]).size(), 500u) << b.Indice[c][t];
            EXPECT_GT(b.TextoContratoRTF(chave).size(), 500u) << chave;
        }
    }
    // These are lower bounds, not exact counts, so templates can be added without changing these
    // lines.
    EXPECT_GE(b.Indice.size(), 6u);
    EXPECT_GE(modelos, 30);
    EXPECT_TRUE(chaveDiferente);
}

// Both bodies of a template must hold the identical word sequence once each is decoded and its
// blanks merged. Any difference means one generator path lost or added text.
TEST(LoadingTheLibrary, HtmlAndRichTextHoldTheSameWords)
{
    Biblioteca b;
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    for (std::size_t c = 0; c < b.Indice.size(); ++c) {
        for (std::size_t t = 1; t < b.Indice[c].size(); ++t) {
            // Tags and entities are stripped on one side, control words and escapes on the other,
            // and then both pass through the same Palavras. That way markup and line breaking
            // cannot cause a mismatch.
            const std::string html = Palavras(TextoDoHTML(b.TextoContrato(b.Indice[c][t])));
            const std::string rtf = Palavras(TextoDoRTF(b.TextoContratoRTF(b.IndiceRTF[c][t])));
            EXPECT_EQ(html, rtf) << b.Indice[c][t];
        }
    }
}

// The wording a lawyer relies on, in both the shown and the saved body.
struct Redacao {
    // The title as UTF-8 source text; Confere converts it to Windows-1252 before matching it
    // against the index.
    const char* titulo;
    // Passages that must appear in both bodies. They are written with single blanks and no line
    // breaks, because the bodies are compared after Palavras.
    std::vector<const char*> tem;
    // Passages that must appear in neither body. A short one such as "série" forbids the word
    // anywhere in the body, not just in one clause.
    std::vector<const char*> naoTem;
};

// The library as built beside the program, with each template's two bodies as
// plain words: what a reader sees and what a saved file holds.
class TheBuiltLibrary : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no case runs against a library that did not
    // load.
    void SetUp() override
    {
        b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
        ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    }

    struct Modelo {
        std::string categoria, titulo;  // Windows-1252, as indexed
        // Always two entries: [0] holds the HTML body's words and [1] the rich-text body's words.
        // Checks that loop over them hold for both, and counts taken over them come in pairs.
        std::vector<std::string> corpos;
    };

    // Rebuilt on every call, reading and normalising every body again; each test and Confere call
    // it once.
    std::vector<Modelo> Modelos() const
    {
        std::vector<Modelo> modelos;
        // Categories and titles come in index order. The category name travels with each template,
        // so tests can select templates by category.
        for (std::size_t c = 0; c < b.Indice.size(); ++c)
            for (std::size_t t = 1; t < b.Indice[c].size(); ++t)
                modelos.push_back({b.Indice[c][0], b.Indice[c][t],
                                   {Palavras(TextoDoHTML(b.TextoContrato(b.Indice[c][t]))),
                                    Palavras(TextoDoRTF(b.TextoContratoRTF(b.IndiceRTF[c][t])))}});
        return modelos;
    }

    // Looks each case up by title and checks its passages against both normalised bodies of that
    // template.
    void Confere(const std::vector<Redacao>& casos) const
    {
        const auto modelos = Modelos();
        for (const auto& caso : casos) {
            // The index holds Windows-1252 bytes, so the UTF-8 title is converted first. The match
            // must then be exact, with no case folding or trimming.
            const std::string titulo = teste::Cp(caso.titulo);
            // The first template with that title wins, whichever category it is in.
            const auto modelo =
                std::find_if(modelos.begin(), modelos.end(), [&](const Modelo& m) { return m.titulo == titulo; });
            // ASSERT in a helper returns from Confere only. A missing title ends this call, and
            // the remaining cases of the list go unchecked.
            ASSERT_NE(modelo, modelos.end()) << caso.titulo;
            // Each passage is checked against both bodies, so one wrong passage in both bodies
            // reports two failures under the same title.
            for (const std::string& corpo : modelo->corpos) {
                for (const char* trecho : caso.tem)
                    EXPECT_THAT(corpo, ::testing::HasSubstr(teste::Cp(trecho))) << caso.titulo;
                for (const char* trecho : caso.naoTem)
                    EXPECT_THAT(corpo, ::testing::Not(::testing::HasSubstr(teste::Cp(trecho)))) << caso.titulo;
            }
        }
    }

    Biblioteca b;
};

// Counts non-overlapping matches, because the search resumes after the whole match: "aa" occurs
// twice in "aaaaa". trecho must not be empty, since an empty match would never move p forward.
std::size_t Ocorrencias(const std::string& texto, const std::string& trecho)
{
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + trecho.size()))
        ++n;
    return n;
}

// The employment contracts' forum clause, quoted whole. It is required in the labour templates
// below and forbidden in the internship term, which has its own wording.
const char* const kJusticaDoTrabalho =
    "As controvérsias oriundas deste contrato serão dirimidas pela Justiça do Trabalho, no foro do local da "
    "prestação dos serviços, nos termos do artigo 651 da Consolidação das Leis do Trabalho (CLT).";

TEST_F(TheBuiltLibrary, TemplatesCarryTheirLegalWording)
{
    const char* const kCtpsDigital =
        "e da Carteira de Trabalho e Previdência Social Digital, inscrito(a) no CPF sob o nº";
    // Each entry is {title, passages that must be present, passages that must be absent}; an empty
    // last list forbids nothing.
    const std::vector<Redacao> casos = {
        {"Contrato de Locação Residencial",
         {"LOCATÁRIO: _______________, nacionalidade _______________, estado civil _______________, profissão "
          "_______________, portador(a) do RG nº _______________ e inscrito(a) no CPF sob o nº _______________, "
          "residente e domiciliado(a) em _______________, nº _____, bairro _______________, cidade de "
          "_______________, CEP _______________.",
          "o LOCATÁRIO presta caução em dinheiro no valor de R$ _______________ (_______________), correspondente a "
          "_____ meses de aluguel, sem exceder o equivalente a 3 (três) meses de aluguel, que o LOCADOR depositará "
          "em caderneta de poupança e que será restituída ao LOCATÁRIO ao final da locação com todas as vantagens "
          "dela decorrentes, descontados os débitos apurados, nos termos do artigo 38, § 2º, da Lei nº 8.245/1991."},
         {"corrigida, descontados eventuais débitos"}},
        {"Contrato de Locação Comercial",
         {"FIADOR: _______________, nacionalidade",
          "CÔNJUGE DO FIADOR: _______________, nacionalidade _______________, profissão _______________, "
          "portador(a) do RG nº _______________ e inscrito(a) no CPF sob o nº _______________, casado(a) com o "
          "FIADOR sob o regime de _______________, residente e domiciliado(a) no mesmo endereço.",
          "São de responsabilidade da LOCATÁRIA o IPTU, as despesas ordinárias de condomínio,",
          "As despesas extraordinárias de condomínio correm por conta do LOCADOR, nos termos dos artigos 22, inciso "
          "X, e 23, inciso XII, da Lei nº 8.245/1991.",
          "Em garantia das obrigações deste contrato, o FIADOR acima qualificado presta fiança, única garantia desta "
          "locação, nos termos do artigo 37, parágrafo único, da Lei nº 8.245/1991, e, renunciando ao benefício de "
          "ordem, nos termos dos artigos 827 e 828, inciso I, do Código Civil, responde solidariamente com a "
          "LOCATÁRIA até a efetiva devolução das chaves, ainda que a locação se prorrogue por prazo indeterminado, "
          "nos termos do artigo 39 da Lei nº 8.245/1991. O cônjuge do FIADOR, também qualificado acima, assina o "
          "presente para autorizar a fiança, nos termos do artigo 1.647, inciso III, do Código Civil, dispensada a "
          "autorização somente no regime da separação absoluta de bens.",
          "em 3 (três) vias",
          "_ FIADOR _", "_ CÔNJUGE DO FIADOR Testemunhas:"},
         {"as taxas de condomínio"}},
        {"Termo de Fiança em Contrato de Locação",
         {"CÔNJUGE DO FIADOR: _______________, nacionalidade",
          "Pelo presente instrumento, o FIADOR acima qualificado, com a autorização de seu cônjuge, também "
          "qualificado acima, que assina este termo nos termos do artigo 1.647, inciso III, do Código Civil "
          "(dispensada a autorização somente no regime da separação absoluta de bens), presta fiança em favor do "
          "LOCATÁRIO, nas condições a seguir."},
         {"se casado for"}},
        {"Distrato de Contrato de Locação",
         {"A garantia prestada no contrato de locação, na modalidade de _______________ (caução em dinheiro / "
          "fiança / seguro de fiança locatícia), única garantia da locação, nos termos do artigo 37, parágrafo "
          "único, da Lei nº 8.245/1991, extingue-se com o cumprimento deste distrato. Sendo caução em dinheiro, o "
          "seu valor de R$ _______________ será devolvido ao LOCATÁRIO, com os rendimentos da caderneta de "
          "poupança em que foi depositado, em até _____ dias após a vistoria final, descontados os débitos "
          "apurados."},
         {"exonera-se o fiador", "A caução prestada"}},
        {"Contrato de Compra e Venda de Veículo",
         {"O VENDEDOR preencherá e assinará, com firma reconhecida ou por assinatura eletrônica aceita pelo órgão "
          "de trânsito, a Autorização para Transferência de Propriedade do Veículo em meio digital (ATPV-e) "
          "emitida pelo DETRAN ou, se o veículo ainda tiver Certificado de Registro de Veículo (CRV) em papel, a "
          "autorização nele impressa, e comunicará a venda ao DETRAN, nos termos do artigo 134 do Código de "
          "Trânsito Brasileiro. O COMPRADOR providenciará a transferência para o seu nome em até 30 (trinta) dias, "
          "nos termos do artigo 123, § 1º, do mesmo Código."},
         {"entregará o Certificado de Registro de Veículo"}},
        {"Procuração para Transferência de Veículo",
         {"poderá preencher e assinar a Autorização para Transferência de Propriedade do Veículo em meio digital "
          "(ATPV-e) ou, se o veículo ainda tiver Certificado de Registro de Veículo (CRV) em papel, a autorização "
          "nele impressa,"},
         {}},
        {"Promessa de Compra e Venda de Imóvel",
         {"CÔNJUGE DO PROMITENTE VENDEDOR: _______________, nacionalidade",
          "e o cônjuge do PROMITENTE VENDEDOR assina este instrumento para autorizar a alienação do imóvel, nos "
          "termos do artigo 1.647, inciso I, do Código Civil, dispensada a autorização somente no regime da "
          "separação absoluta de bens.",
          "_ CÔNJUGE DO PROMITENTE VENDEDOR _",
          "b) saldo de R$ _______________ em _____ parcelas mensais de R$ _______________, já incluídos juros de "
          "_____% ao mês, corrigidas monetariamente pela variação do índice _______________,",
          "Havendo atraso, o PROMITENTE COMPRADOR será interpelado, judicialmente ou por intermédio do Cartório de "
          "Registro de Títulos e Documentos, para purgar a mora no prazo de 15 (quinze) dias contados do "
          "recebimento da interpelação; não purgada a mora nesse prazo, este contrato ficará resolvido de pleno "
          "direito, nos termos do artigo 1º do Decreto-Lei nº 745/1969 e do artigo 474 do Código Civil.",
          "Resolvido o contrato por culpa do PROMITENTE COMPRADOR, o PROMITENTE VENDEDOR reterá, a título de "
          "cláusula penal compensatória, _____% dos valores pagos, neles incluído o sinal, sem exceder 25% (vinte e "
          "cinco por cento) deles, e restituirá o restante, corrigido monetariamente pelo índice das parcelas, de uma "
          "só vez, em até _____ dias, observado o artigo 413 do Código Civil.",
          "O presente contrato é celebrado em caráter irrevogável e irretratável, sem direito de arrependimento, "
          "obrigando as partes, seus herdeiros e sucessores; o sinal tem caráter confirmatório e será computado no "
          "preço, nos termos do artigo 417 do Código Civil, e o PROMITENTE COMPRADOR poderá registrar esta promessa "
          "no Cartório de Registro de Imóveis, adquirindo direito real à aquisição do imóvel, nos termos do artigo "
          "1.417 do Código Civil."},
         {"arrependimento do PROMITENTE VENDEDOR", "em dobro", "após notificação, autoriza a rescisão"}},
        {"Contrato de Compra e Venda de Bens Móveis",
         {"descritos com marca, modelo e número de série ou outro sinal que os distinga:",
          "pago _______________ (à vista / a prazo). Sendo à vista, o preço é pago nesta data, e este instrumento "
          "serve como recibo de quitação. Sendo a prazo, o preço será pago em _____ parcelas mensais de R$ "
          "_______________, já incluídos juros de _____% ao mês, vencendo-se a primeira em ____/____/______, e o "
          "VENDEDOR dará quitação de cada parcela recebida;",
          "A propriedade dos bens transfere-se ao COMPRADOR com a tradição, nos termos do artigo 1.267 do Código "
          "Civil, salvo se adotada a reserva de domínio da cláusula seguinte.",
          "Sendo o preço pago a prazo, as partes _______________ (adotam / não adotam) a reserva de domínio dos "
          "artigos 521 a 528 do Código Civil. Adotada, o VENDEDOR conserva a propriedade dos bens até o pagamento "
          "integral do preço, e o COMPRADOR, que recebe a posse, responde pelos riscos desde a entrega (artigo "
          "524); a reserva valerá contra terceiros depois do registro deste instrumento no Cartório de Registro de "
          "Títulos e Documentos do domicílio do COMPRADOR (artigo 522); e, havendo mora, o VENDEDOR, depois de "
          "protestar o título ou interpelar judicialmente o COMPRADOR (artigo 525), poderá cobrar as prestações "
          "vencidas e vincendas ou recuperar a posse dos bens, retendo das prestações pagas o necessário para "
          "cobrir a depreciação, as despesas e o mais que lhe for devido e devolvendo o excedente (artigos 526 e "
          "527)."},
         {"recibo de quitação, ou da seguinte forma", "com a tradição, após o pagamento integral"}},
        {"Contrato de Compra e Venda de Estabelecimento Comercial",
         {"VENDEDORA: _______________ (sociedade empresária ou empresário individual), inscrita no CNPJ sob o nº "
          "_______________ e registrada na Junta Comercial do Estado de _______________ sob o NIRE nº "
          "_______________,",
          "COMPRADORA: _______________ (sociedade empresária ou empresário individual), inscrita no CNPJ",
          "Esta alienação só produzirá efeitos quanto a terceiros depois de averbada à margem da inscrição da "
          "VENDEDORA na Junta Comercial e publicada na imprensa oficial, nos termos do artigo 1.144 do Código "
          "Civil. A VENDEDORA requererá a averbação e promoverá a publicação em até _____ dias desta data, "
          "correndo as despesas por conta da _______________.",
          "A VENDEDORA declara que _______________ (lhe restam / não lhe restam) bens suficientes para solver o seu "
          "passivo. Não restando, a eficácia desta alienação depende do pagamento de todos os credores ou do "
          "consentimento destes, de modo expresso ou tácito, em 30 (trinta) dias a partir da notificação que a "
          "VENDEDORA lhes fará antes da transferência da posse, nos termos do artigo 1.145 do Código Civil.",
          "Nos termos do artigo 1.146 do Código Civil, a COMPRADORA responde pelo pagamento dos débitos anteriores "
          "à transferência, desde que regularmente contabilizados, continuando a VENDEDORA solidariamente obrigada "
          "pelo prazo de 1 (um) ano, contado, quanto aos créditos vencidos, da publicação da transferência e, "
          "quanto aos outros, da data do vencimento. A VENDEDORA declara que as dívidas trabalhistas, fiscais e "
          "com fornecedores anteriores a esta data são as relacionadas em anexo e, entre as partes, reembolsará à "
          "COMPRADORA o que esta vier a pagar por elas.",
          "As partes reconhecem que a COMPRADORA, continuando a exploração do estabelecimento, responde pelos "
          "tributos relativos a ele devidos até esta data, integralmente, se a VENDEDORA cessar a exploração, ou "
          "subsidiariamente com ela, se a VENDEDORA prosseguir na exploração ou iniciar, dentro de 6 (seis) meses, "
          "nova atividade no mesmo ou em outro ramo, nos termos do artigo 133 do Código Tributário Nacional; e que "
          "a transferência não afeta os contratos de trabalho nem os direitos adquiridos dos empregados, cujas "
          "obrigações passam à COMPRADORA, nos termos dos artigos 10, 448 e 448-A da Consolidação das Leis do "
          "Trabalho (CLT). O reembolso ajustado na cláusula anterior vale somente entre as partes e não pode ser "
          "oposto à Fazenda Pública nem aos empregados."},
         {"nacionalidade", "O VENDEDOR responde pelas dívidas"}},
        {"Contrato de Empreitada para Reforma",
         {"O EMPREITEIRO responde pela boa execução dos serviços,"},
         {"sem prejuízo da garantia legal", "responde pela solidez e segurança da obra"}},
        {"Contrato de Serviços de Fotografia para Evento",
         {"A imagem das pessoas fotografadas é protegida pelo artigo 5º, inciso X, da Constituição Federal e pelo "
          "artigo 20 do Código Civil. O FOTÓGRAFO somente exporá, reproduzirá ou divulgará as fotografias em seu "
          "portfólio, sítio eletrônico ou redes sociais com autorização escrita do CONTRATANTE e das pessoas nelas "
          "identificáveis, dada pelos pais ou responsáveis quando se tratar de criança ou adolescente, observado o "
          "artigo 79 da Lei nº 9.610/1998. O CONTRATANTE informará os convidados de que o evento será fotografado."},
         {"somente com autorização do CONTRATANTE, que terá"}},
        {"Contrato Individual de Trabalho", {kCtpsDigital, kJusticaDoTrabalho}, {"série"}},
        {"Contrato de Experiência",
         {kCtpsDigital, kJusticaDoTrabalho, "CLÁUSULA 2ª – O contrato vigorará por _____ dias"},
         {"série"}},
        {"Contrato de Trabalho Doméstico", {kJusticaDoTrabalho}, {}},
        {"Termo de Compromisso de Estágio",
         {"em 3 (três) vias", "_ INSTITUIÇÃO DE ENSINO Testemunhas:"},
         {}},
        {"Termo de Rescisão do Contrato de Trabalho por Acordo", {kCtpsDigital}, {"Previdência Social nº"}},
        {"Contrato de Mútuo (Empréstimo de Dinheiro)",
         {"e o MUTUÁRIO declara tê-la recebido, servindo este instrumento como recibo.",
          "e o MUTUANTE dará quitação de cada parcela recebida."},
         {"MUTUÁRIO dá plena quitação"}},
        {"Instrumento de Confissão de Dívida",
         {"em _____ parcelas mensais de R$ _______________, já incluídos juros de _____% ao mês,"},
         {}},
        {"Acordo de Parcelamento de Dívida",
         {"será pago em _____ parcelas mensais de R$ _______________, já incluídos juros de _____% ao mês,",
          "com multa de 2% (dois por cento), juros de mora de 1% (um por cento) ao mês e correção monetária pela "
          "variação do Índice Nacional de Preços ao Consumidor Amplo (IPCA), do IBGE, abatidos os valores pagos"},
         {"juros e correção"}},
    };
    // Cases are checked in order, and the first title missing from the library stops the rest.
    Confere(casos);
}

// Clauses every contract of a kind carries: electronic signature in every
// contract; a civil forum only where a party lives or the obligation is
// performed (the client's own where the client may be a consumer), and the
// labour courts for employment and internships, with the handling of personal
// data; one way of writing a CPF.
TEST_F(TheBuiltLibrary, ContractsShareTheirSignatureForumDataAndCpfClauses)
{
    // Each expected clause is converted to Windows-1252 once, as the bodies are. ASCII-only
    // passages such as "Comarca" and "CPF" are used as written, since their bytes are the same in
    // both encodings.
    const std::string eletronica = teste::Cp(
        "As partes admitem a assinatura deste instrumento por meio eletrônico, em qualquer das modalidades de "
        "assinatura eletrônica previstas no artigo 4º da Lei nº 14.063/2020, inclusive com certificado não emitido "
        "pela ICP-Brasil, e reconhecem a sua validade, nos termos do artigo 10, § 2º, da Medida Provisória nº "
        "2.200-2/2001, observada, para o registro deste instrumento ou para atos perante órgãos públicos, a "
        "modalidade que estes exigirem.");
    // The general civil forum clause, required word for word in any non-labour, non-consumer body
    // that names a Comarca.
    const std::string foro = teste::Cp(
        "Fica eleito o foro da Comarca de _______________, que é a do domicílio de uma das partes ou a do lugar de "
        "cumprimento da obrigação, nos termos do artigo 63, § 1º, do Código de Processo Civil, para dirimir "
        "quaisquer dúvidas ou litígios oriundos deste contrato, com renúncia expressa de qualquer outro, por mais "
        "privilegiado que seja.");
    // Only the tail of the consumer forum clause, because the head names the client differently
    // from one contract to another. Finding this tail marks a body as a consumer contract.
    const std::string foroDoConsumidor = teste::Cp(
        "consumidor, poderá ele propor a ação no foro do seu domicílio atual, nos termos do artigo 101, inciso I, do "
        "Código de Defesa do Consumidor.");
    // The personal-data clause, cut off before the party it protects. It is required in every
    // labour-category body.
    const std::string dados = teste::Cp(
        "inclusive os dados pessoais sensíveis, somente na medida necessária à execução deste contrato e ao "
        "cumprimento de obrigações legais e regulatórias, com fundamento nos artigos 7º, incisos II e V, e 11, "
        "inciso II, alínea a, da Lei nº 13.709/2018 (LGPD), conservará esses dados apenas pelos prazos legais de "
        "guarda e assegurará ao ");
    // Category membership, not the title, is what selects the labour-court checks.
    const std::string trabalho = teste::Cp("Trabalho e Estágio");
    int contratos = 0, civis = 0, consumo = 0, trabalhistas = 0;
    for (const auto& m : Modelos()) {
        for (const std::string& corpo : m.corpos) {
            // Runs on every body, including those skipped below. Each "CPF" must be part of the
            // standard phrase, so a body with three CPF fields must hold the phrase three times.
            EXPECT_EQ(Ocorrencias(corpo, "CPF"), Ocorrencias(corpo, teste::Cp("inscrito(a) no CPF sob o nº")))
                << m.titulo;
            // Only bodies with a first clause count as contracts. The rest are checked for the CPF
            // phrase only and are left out of every count.
            if (corpo.find(teste::Cp("CLÁUSULA 1ª")) == std::string::npos)
                continue;  // a power of attorney or a notice: one party's declaration
            // The electronic-signature clause is required in every contract, whatever its forum.
            EXPECT_THAT(corpo, ::testing::HasSubstr(eletronica)) << m.titulo;
            if (m.categoria == trabalho) {
                // Two fragments are checked instead of kJusticaDoTrabalho, so the internship term
                // passes too. Its clause words the competence differently but contains both
                // fragments.
                EXPECT_THAT(corpo, ::testing::HasSubstr(teste::Cp("dirimidas pela Justiça do Trabalho"))) << m.titulo;
                EXPECT_THAT(corpo, ::testing::HasSubstr(teste::Cp("do artigo 651 da Consolidação das Leis do Trabalho (CLT).")))
                    << m.titulo;
                EXPECT_THAT(corpo, ::testing::HasSubstr(dados)) << m.titulo;
                // A labour body must not elect a civil Comarca at all.
                EXPECT_THAT(corpo, ::testing::Not(::testing::HasSubstr("Comarca"))) << m.titulo;
                ++trabalhistas;
            } else if (corpo.find(foroDoConsumidor) != std::string::npos) {
                ++consumo;  // its wording stands with the other consumer clauses below
            } else if (corpo.find("Comarca") != std::string::npos) {
                EXPECT_THAT(corpo, ::testing::HasSubstr(foro)) << m.titulo;
                ++civis;
            }
            // Counts each body with a first clause, whichever branch it took.
            ++contratos;
        }
    }
    // Two bodies a template: the walk saw the contracts, all four labour ones and the civil forums.
    EXPECT_GE(contratos, 2 * 27);
    // The labour and consumer counts are exact, so adding a template to either group means
    // changing them. The three consumer templates are the three listed in the consumer test below.
    EXPECT_EQ(trabalhistas, 2 * 4);
    EXPECT_GE(civis, 2 * 20);
    EXPECT_EQ(consumo, 2 * 3);
}

// The assignor's spouse consents and signs, and inheritance rights, which only
// a public deed assigns, stay out of this private instrument.
TEST_F(TheBuiltLibrary, PropertyAssignmentHasTheAssignorsSpouseAndServesNoInheritance)
{
    // The last passage checks the whole signature block as one run: the signature lines and labels
    // joined by single blanks, ending where the witnesses begin.
    Confere({{"Cessão de Direitos sobre Imóvel",
              {"CÔNJUGE DO CEDENTE: _______________, nacionalidade _______________, profissão _______________, "
               "portador(a) do RG nº _______________ e inscrito(a) no CPF sob o nº _______________, casado(a) com o "
               "CEDENTE sob o regime de _______________,",
               "As partes acima qualificadas celebram a presente cessão de direitos, que se regerá pelas cláusulas "
               "seguintes, e o cônjuge do CEDENTE assina este instrumento para autorizar a cessão, nos termos dos "
               "artigos 80, inciso I, e 1.647, inciso I, do Código Civil, dispensada a autorização somente no regime "
               "da separação absoluta de bens.",
               "havidos por _______________ (promessa de compra e venda, cessão anterior ou outro título, cuja cópia "
               "se anexa). Os direitos ora cedidos não provêm de sucessão aberta: o direito à sucessão aberta e o "
               "quinhão hereditário só podem ser cedidos por escritura pública, nos termos do artigo 1.793 do Código "
               "Civil, e este instrumento particular serve somente a direitos de outra origem.",
               "_ CEDENTE ________________________________________ CÔNJUGE DO CEDENTE "
               "________________________________________ CESSIONÁRIO Testemunhas:"},
              {}}});
}

// Revenue shared between parties that each act in their own name, said to be
// no company of any kind: sharing a net result would make one.
TEST_F(TheBuiltLibrary, CommercialPartnershipSharesRevenueWithEachPartyInItsOwnName)
{
    // The absent phrases are wordings of a shared net result or shared costs, which the required
    // text disclaims.
    Confere({{"Contrato de Parceria Comercial",
              {"As partes celebram o presente contrato de parceria comercial com partilha de receitas, contrato "
               "atípico, nos termos do artigo 425 do Código Civil, em que cada parte exerce a sua própria atividade, "
               "em seu próprio nome e por sua conta e risco. Este contrato não é de sociedade: as partes não exercem "
               "atividade em comum nem partilham lucros ou perdas (artigo 981 do Código Civil), de modo que entre "
               "elas não se forma sociedade em comum, cujos sócios respondem solidária e ilimitadamente pelas "
               "obrigações sociais (artigos 986 e 990), nem sociedade em conta de participação (artigo 991). As "
               "partes que quiserem explorar em conjunto uma atividade e partilhar o seu resultado deverão constituir "
               "sociedade, e não se valer deste instrumento.",
               "Das vendas de _______________ feitas em razão desta parceria, a parte que as faturar em seu nome "
               "pagará à outra _____% (_______________ por cento) da receita bruta recebida, deduzidos somente os "
               "tributos incidentes sobre as vendas e as devoluções,",
               "Essa participação incide sobre a receita e não sobre o lucro, e nenhuma das partes participa das "
               "despesas ou dos prejuízos da outra.",
               "Cada parte contrata em seu próprio nome com clientes, fornecedores e empregados, arca com os seus "
               "próprios custos, tributos, encargos trabalhistas e despesas, e responde sozinha pelas obrigações que "
               "assumir, sem representar nem obrigar a outra e sem solidariedade entre elas, que não se presume "
               "(artigo 265 do Código Civil); se a lei impuser a ambas responsabilidade perante terceiros, a parte que "
               "pagar dívida da outra terá direito de regresso contra ela.",
               "pagando-se a participação sobre as receitas das vendas feitas até a data da rescisão, ainda que "
               "recebidas depois."},
              {"resultado líquido", "despesas comuns", "apurando-se os resultados"}}});
}

// A guarantor answers for a release's new obligations only by consenting to
// them, with the spouse's authorisation.
TEST_F(TheBuiltLibrary, LeaseReleaseHasTheGuarantorAndSpouseAsConsentingParties)
{
    // The required passages include the note telling users to drop the consenting parties when the
    // guarantee is not a surety, so one template serves both cases.
    Confere({{"Distrato de Contrato de Locação",
              {"INTERVENIENTES ANUENTES (somente quando a garantia da locação for fiança; não o sendo, suprimam-se os "
               "seus dados e as suas assinaturas): FIADOR ANUENTE: _______________, nacionalidade",
               "CÔNJUGE DO FIADOR ANUENTE: _______________, nacionalidade _______________, profissão _______________,",
               "Sendo fiança, o FIADOR ANUENTE e o seu cônjuge, acima qualificados, intervêm neste distrato e anuem às "
               "obrigações nele assumidas pelo LOCATÁRIO, inclusive os aluguéis, os encargos, os reparos e a multa "
               "aqui ajustados, que a fiança continua a garantir até o seu integral cumprimento, pois o fiador não "
               "responde por obrigações resultantes de aditamento ao qual não anuiu (Súmula 214 do Superior Tribunal "
               "de Justiça); o cônjuge do FIADOR ANUENTE assina para autorizar essa garantia, nos termos do artigo "
               "1.647, inciso III, do Código Civil, dispensada a autorização somente no regime da separação absoluta "
               "de bens.",
               "em 3 (três) vias",
               "_ LOCATÁRIO ________________________________________ FIADOR ANUENTE "
               "________________________________________ CÔNJUGE DO FIADOR ANUENTE Testemunhas:"},
              {}}});
}

TEST_F(TheBuiltLibrary, GuaranteeTermIsTheLeasesOnlyGuarantee)
{
    // A single passage ties the lease's only guarantee to the declaration that no other was
    // exacted.
    Confere({{"Termo de Fiança em Contrato de Locação",
              {"cujo aluguel mensal é de R$ _______________. Esta fiança é a única garantia dessa locação, nos termos "
               "do artigo 37, parágrafo único, da Lei nº 8.245/1991, e o LOCADOR declara não ter exigido outra, pois "
               "exigir mais de uma modalidade de garantia num mesmo contrato de locação constitui contravenção penal, "
               "nos termos do artigo 43, inciso II, da mesma lei."},
              {}}});
}

// A student under 18 signs with the legal representative; the labour courts
// hear the concedente and the student, not the school.
TEST_F(TheBuiltLibrary, InternshipHasTheMinorsRepresentativeAndLabourCourtsBetweenConcedenteAndStudent)
{
    // kJusticaDoTrabalho is forbidden here. The required clause gives the labour courts to the
    // concedente and the student and leaves the school out.
    Confere({{"Termo de Compromisso de Estágio",
              {"ESTAGIÁRIO(A): _______________, nacionalidade _______________, estado civil _______________, "
               "nascido(a) em ____/____/______, estudante do curso de _______________, matrícula nº _______________, "
               "portador(a) do RG nº _______________ e inscrito(a) no CPF sob o nº _______________, residente e "
               "domiciliado(a) em _______________, nº _____, bairro _______________, cidade de _______________, CEP "
               "_______________.",
               "Somente se o(a) ESTAGIÁRIO(A) for menor de 18 (dezoito) anos: REPRESENTANTE LEGAL DO(A) "
               "ESTAGIÁRIO(A): _______________, nacionalidade",
               "O REPRESENTANTE LEGAL DO(A) ESTAGIÁRIO(A), acima qualificado, na qualidade de _______________ (pai / "
               "mãe / tutor(a)), representa o(a) ESTAGIÁRIO(A) menor de 16 (dezesseis) anos, ou assiste o(a) "
               "ESTAGIÁRIO(A) entre 16 (dezesseis) e 18 (dezoito) anos, e assina este termo com ele(a), nos termos do "
               "artigo 16 da Lei nº 11.788/2008 e dos artigos 1.634, inciso VII, e 1.747, inciso I, do Código Civil.",
               "As controvérsias entre a CONCEDENTE e o(a) ESTAGIÁRIO(A) oriundas do estágio serão dirimidas pela "
               "Justiça do Trabalho, competente para as ações oriundas da relação de trabalho nos termos do artigo "
               "114, inciso I, da Constituição Federal, no foro do local de realização do estágio, por aplicação "
               "analógica do artigo 651 da Consolidação das Leis do Trabalho (CLT). Esta cláusula não abrange as "
               "relações da INSTITUIÇÃO DE ENSINO com a CONCEDENTE ou com o(a) ESTAGIÁRIO(A), cujas controvérsias "
               "serão dirimidas pela justiça comum competente.",
               "_ ESTAGIÁRIO(A) ________________________________________ REPRESENTANTE LEGAL DO(A) ESTAGIÁRIO(A) "
               "________________________________________ INSTITUIÇÃO DE ENSINO Testemunhas:"},
              {kJusticaDoTrabalho}}});
}

// Every monetary correction in the library says by which index: the IPCA, the
// legal default, or the index the parties fill in.
TEST_F(TheBuiltLibrary, EveryMonetaryCorrectionNamesItsIndex)
{
    // Counts every occurrence in both bodies, so the lower bound below holds only if corrections
    // really appear throughout the library.
    int correcoes = 0;
    for (const auto& m : Modelos()) {
        for (const std::string& corpo : m.corpos) {
            // Two spellings of a correction. Neither contains the other, so no occurrence is
            // counted twice.
            for (const char* termo : {"correção monetária", "monetariamente"}) {
                const std::string t = teste::Cp(termo);
                for (auto p = corpo.find(t); p != std::string::npos; p = corpo.find(t, p + t.size())) {
                    // The window is the next 160 bytes of normalised text, cut short at the end of
                    // the body, and the index must be named inside it. For example,
                    // "monetariamente pela variação do índice _______________" passes through the
                    // third alternative.
                    const std::string seguinte = corpo.substr(p + t.size(), 160);
                    // Any one naming form is enough: the IPCA, the instalments' index of the same
                    // contract, or a blank for the parties to fill in. The failure message shows
                    // the title, the term and the window.
                    EXPECT_THAT(seguinte, ::testing::AnyOf(::testing::HasSubstr("IPCA"),
                                                           ::testing::HasSubstr(teste::Cp("pelo índice das parcelas")),
                                                           ::testing::HasSubstr(teste::Cp("índice _______________"))))
                        << m.titulo << ": " << termo << seguinte;
                    ++correcoes;
                }
            }
        }
    }
    // At least 20 occurrences counted over both bodies of every template.
    EXPECT_GE(correcoes, 2 * 10);
}

// Interest under Lei 14.905/2024: the loan's cap is the legal rate (Selic less
// IPCA), and instalments between natural persons keep the usury cap.
TEST_F(TheBuiltLibrary, InterestStaysWithinTheLegalCaps)
{
    // The usury-cap sentence, required word for word in four of the templates below.
    const char* const usura =
        "Os juros remuneratórios ajustados nesta cláusula não excederão o limite da Lei de Usura, que veda taxa "
        "superior ao dobro da taxa legal do artigo 406 do Código Civil (artigo 1º do Decreto nº 22.626/1933) e "
        "continua a aplicar-se às obrigações entre pessoas físicas, que o artigo 3º da Lei nº 14.905/2024 não "
        "excluiu.";
    // The loan is held to the Civil Code cap built on the legal rate, while the guarantee term
    // only names the fallback interest and index.
    Confere({
        {"Contrato de Mútuo (Empréstimo de Dinheiro)",
         {"Sobre o valor emprestado incidirão juros remuneratórios de _____% ao mês, que não excederão o limite do "
          "artigo 591 do Código Civil: a taxa legal do artigo 406 do mesmo Código, que, na redação dada pela Lei nº "
          "14.905/2024, corresponde à taxa referencial do Sistema Especial de Liquidação e de Custódia (Selic), "
          "deduzido o IPCA (artigo 406, § 1º), com a metodologia definida pelo Conselho Monetário Nacional e "
          "divulgada pelo Banco Central do Brasil (artigo 406, § 2º); a taxa ajustada que exceder esse limite será "
          "reduzida a ele, permitida somente a capitalização anual."},
         {}},
        {"Contrato de Compra e Venda de Bens Móveis", {usura}, {}},
        {"Promessa de Compra e Venda de Imóvel",
         {"corrigidas monetariamente pela variação do índice _______________, ou, não sendo indicado, do IPCA, nos "
          "termos do artigo 389, parágrafo único, do Código Civil, vencendo-se a primeira em ____/____/______.",
          usura},
         {}},
        {"Instrumento de Confissão de Dívida", {usura}, {}},
        {"Acordo de Parcelamento de Dívida", {usura}, {}},
        {"Termo de Fiança em Contrato de Locação",
         {"acrescidos dos juros e da correção monetária previstos no contrato de locação ou, na falta de previsão, "
          "dos juros pela taxa legal e da correção monetária pela variação do IPCA, nos termos dos artigos 406 e "
          "389, parágrafo único, do Código Civil."},
         {}},
    });
}

// Where the client may be a consumer: the contractor's liability stays as the
// law gives it, a kept reservation has a ceiling, and the client's domicile is
// the forum.
TEST_F(TheBuiltLibrary, ConsumerContractsKeepLiabilityACappedReservationAndTheConsumersForum)
{
    // Builds the consumer forum clause for a given party label, in UTF-8 (Confere converts it).
    // Unlike the general clause, it has no waiver of other forums.
    const auto foro = [](const char* cliente) {
        return std::string("Fica eleito o foro da Comarca de _______________, domicílio do ") + cliente +
               ", nos termos do artigo 63, § 1º, do Código de Processo Civil, para dirimir quaisquer dúvidas ou "
               "litígios oriundos deste contrato; sendo o " +
               cliente +
               " consumidor, poderá ele propor a ação no foro do seu domicílio atual, nos termos do artigo 101, "
               "inciso I, do Código de Defesa do Consumidor.";
    };
    // Kept as named strings, so the c_str pointers handed to Confere stay valid for the whole
    // call.
    const std::string foroObra = foro("DONO DA OBRA"), foroCliente = foro("CONTRATANTE");
    // Forbidden in all three consumer contracts, because that waiver belongs to the general forum
    // clause.
    const char* const renuncia = "com renúncia expressa de qualquer outro";
    // The contractor's extended liability, the capped retention and the client's forum are each
    // checked in both bodies, with the opposite wordings listed as absent.
    Confere({
        {"Contrato de Empreitada para Reforma",
         {"O EMPREITEIRO garante os serviços executados pelo prazo de _____ meses a contar da entrega, garantia "
          "contratual complementar à legal. Sendo a empreitada de mão de obra e materiais e tratando-se de "
          "edificação ou outra construção considerável, o EMPREITEIRO responderá ainda, durante o prazo irredutível "
          "de 5 (cinco) anos, pela solidez e segurança do trabalho, assim em razão dos materiais como do solo, nos "
          "termos do artigo 618 do Código Civil; sendo a empreitada somente de mão de obra, esse prazo não se "
          "aplica, e o EMPREITEIRO responde, na forma da lei, pela perfeição e pela segurança dos serviços que "
          "executou. Sendo o DONO DA OBRA consumidor, o EMPREITEIRO responde também na forma dos artigos 12, 14 e "
          "20 do Código de Defesa do Consumidor, e nenhuma cláusula deste contrato exonera ou atenua essa "
          "responsabilidade, nos termos dos artigos 25 e 51, inciso I, do mesmo Código.",
          foroObra.c_str()},
         {"essa garantia legal não se aplica", renuncia}},
        {"Contrato de Serviços de Fotografia para Evento",
         {"Em caso de desistência do CONTRATANTE com menos de _____ dias de antecedência do evento, o FOTÓGRAFO "
          "reterá da reserva, a título de multa compensatória, _____% (_______________ por cento) do preço total, "
          "sem exceder 20% (vinte por cento) dele, e devolverá o restante em até _____ dias; a desistência com "
          "antecedência maior dá ao CONTRATANTE direito à devolução integral da reserva. A retenção não excederá "
          "esse limite, que evita colocar o CONTRATANTE consumidor em desvantagem exagerada, nos termos do artigo "
          "51, inciso IV, do Código de Defesa do Consumidor, observado o artigo 413 do Código Civil.",
          foroCliente.c_str()},
         {"o valor da reserva não será devolvido", renuncia}},
        {"Contrato de Serviços de Limpeza (Diarista)", {foroCliente.c_str()}, {renuncia}},
    });
}

// Only the fine's wording, including its reduction for consumer debts, is checked. The rest of the
// clause is free.
TEST_F(TheBuiltLibrary, DebtConfessionFineIsTwoPercentWhereTheDebtIsAConsumers)
{
    Confere({{"Instrumento de Confissão de Dívida",
              {"com multa de 10% (dez por cento), reduzida a 2% (dois por cento) quando a dívida decorrer do "
               "fornecimento de produtos ou serviços ao DEVEDOR como consumidor, nos termos do artigo 52, § 1º, do "
               "Código de Defesa do Consumidor, juros de mora"},
              {}}});
}

TEST_F(TheBuiltLibrary, DomesticEmployeeDeclaresMajorityCheckedAgainstTheIdentityDocument)
{
    // One passage holds the employee's declaration of age, the birth date blank and the employer's
    // check of the document.
    Confere({{"Contrato de Trabalho Doméstico",
              {"O EMPREGADO(A) declara ser maior de 18 (dezoito) anos, nascido(a) em ____/____/______, conforme o "
               "documento de identidade indicado na sua qualificação, que o EMPREGADOR(A) conferiu na admissão, pois "
               "é vedada a contratação de menor de 18 (dezoito) anos para o trabalho doméstico, nos termos do artigo "
               "1º, parágrafo único, da Lei Complementar nº 150/2015."},
              {}}});
}

// Signed electronically, only an executive title needs to say that the
// provider's check stands in for the witnesses; the general clause stays silent.
TEST_F(TheBuiltLibrary, WitnessWaiverStandsOnlyInExecutiveTitles)
{
    // The two snippets meet at the participle. titulo ends in "assinad" and dispensa starts at the
    // blank after it, so the letter ending the word is not checked.
    const std::string titulo = teste::Cp(
        "título executivo extrajudicial, nos termos do artigo 784, inciso III, do Código de Processo Civil; assinad");
    const std::string dispensa = teste::Cp(
        " eletronicamente, dispensa-se a assinatura das testemunhas quando a integridade do documento for conferida "
        "por provedor de assinatura, nos termos do § 4º do mesmo artigo.");
    int titulos = 0;
    for (const auto& m : Modelos()) {
        for (const std::string& corpo : m.corpos) {
            // A body counts as an executive title when it cites "título executivo extrajudicial"
            // anywhere.
            const bool executivo = corpo.find(teste::Cp("título executivo extrajudicial")) != std::string::npos;
            // Exactly one waiver in an executive title and none in any other body, so the sentence
            // cannot spread to the general signature clause.
            EXPECT_EQ(Ocorrencias(corpo, teste::Cp("dispensa-se a assinatura das testemunhas")), executivo ? 1u : 0u)
                << m.titulo;
            if (executivo) {
                EXPECT_THAT(corpo, ::testing::HasSubstr(titulo)) << m.titulo;
                EXPECT_THAT(corpo, ::testing::HasSubstr(dispensa)) << m.titulo;
                ++titulos;
            }
        }
    }
    // Two templates, each counted once per body.
    EXPECT_EQ(titulos, 2 * 2);
}

// The extension of the trial period is dated and witnessed like the contract.
TEST_F(TheBuiltLibrary, TrialPeriodExtensionHasPlaceDateSignaturesAndWitnesses)
{
    // After Palavras, the extension is one run of words: city, date, both signatures and two
    // witnesses. Any line removed or reordered fails the match.
    Confere({{"Contrato de Experiência",
              {"PRORROGAÇÃO O presente contrato de experiência fica prorrogado por _____ dias, até ____/____/______, "
               "nos termos da cláusula 2ª, sem que a soma dos dois períodos ultrapasse 90 (noventa) dias. "
               "_______________ (cidade), ____ de _______________ de ______. ________________________________________ "
               "EMPREGADORA ________________________________________ EMPREGADO(A) Testemunhas: 1) "
               "______________________________, inscrito(a) no CPF sob o nº _______________ 2) "
               "______________________________, inscrito(a) no CPF sob o nº _______________"},
              {}}});
}

// The employee is identified as every other party is: nationality, civil
// status, profession, documents and full address.
TEST_F(TheBuiltLibrary, EmployeesAreQualifiedAsFullyAsTheOtherParties)
{
    // The full qualification, quoted whole. "residente em" is not part of it, since the full text
    // reads "residente e domiciliado(a) em", so forbidding that shorter form below cannot clash
    // with it.
    const char* const empregado =
        "EMPREGADO(A): _______________, nacionalidade _______________, estado civil _______________, profissão "
        "_______________, portador(a) do RG nº _______________ e da Carteira de Trabalho e Previdência Social "
        "Digital, inscrito(a) no CPF sob o nº _______________, residente e domiciliado(a) em _______________, nº "
        "_____, bairro _______________, cidade de _______________, CEP _______________.";
    Confere({
        {"Contrato Individual de Trabalho", {empregado}, {"residente em"}},
        {"Contrato de Experiência", {empregado}, {"residente em"}},
        {"Contrato de Trabalho Doméstico", {empregado}, {}},
        {"Termo de Rescisão do Contrato de Trabalho por Acordo",
         {empregado,
          "As partes resolvem extinguir por acordo, nos termos do artigo 484-A da CLT, o contrato de trabalho pelo "
          "qual o EMPREGADO(A) foi admitido(a) em ____/____/______ na função de _______________, nas condições "
          "seguintes."},
         {}},
    });
}

// A small source runs the generator end to end: a macro with a $1 parameter, a category, and a
// template whose title and rich-text key are split by "|". The template also has a heading line,
// two clauses and a macro call.
TEST(LibraryGenerator, WritesWordLikeHtmlAndEscapedRichText)
{
    const auto fonte = gerador::LeFonte(
        "%macro ASS\nL ____\nL $1\n%end\n== Locação\n+ Aluguel é {bom} | aluguel\nT TÍTULO\nC Primeira & *única* cláusula.\nC Segunda.\n@ASS LOCADOR\n");
    const auto arquivos = gerador::GeraArquivos(fonte);
    // The index files hold Windows-1252 bytes with CR LF line ends. The shown index gets the
    // title, with its braces kept verbatim; indicer.dat gets the key after "|".
    EXPECT_EQ(arquivos.indice, "==Loca\xe7\xe3o\r\nAluguel \xe9 {bom}\r\n");
    EXPECT_EQ(arquivos.indicer, "==Loca\xe7\xe3o\r\naluguel\r\n");
    const std::string& m = fonte.categorias[0].modelos[0].titulo;
    // LeFonte keeps the title as UTF-8; only the written files are converted.
    EXPECT_EQ(m, "Aluguel é {bom}");
    const std::string html = gerador::CorpoHTML(fonte.categorias[0].modelos[0]);
    // The heading line becomes a centred bold paragraph in the same Word-style markup as the rest
    // of the HTML body.
    EXPECT_THAT(html, ::testing::HasSubstr("<p class=MsoNormal align=center style='text-align:center'><b>T\xcdTULO</b></p>"));
    // Clauses are numbered with an ordinal and a dash, "&" is escaped and *...* becomes bold, in
    // the same bytes as the index.
    EXPECT_THAT(html, ::testing::HasSubstr("<b>CL\xc1USULA 1\xaa \x96</b> Primeira &amp; <b>\xfanica</b> cl\xe1usula."));
    const std::string rtf = gerador::CorpoRTF(fonte.categorias[0].modelos[0]);
    EXPECT_THAT(rtf, ::testing::HasSubstr("\\pard\\qc\\b T\\'cdTULO\\b0\\par"));
    // The double blank after \b0 is expected: one blank ends the control word and the other is the
    // text's own. That is what TextoDoRTF keeps.
    EXPECT_THAT(rtf, ::testing::HasSubstr("\\b \\'fanica\\b0  cl\\'e1usula."));
    // In each body file a body opens with its marker in double brackets, the rich-text one by key
    // and the HTML one by title, followed at once by the body.
    EXPECT_THAT(arquivos.contratosR, ::testing::HasSubstr("[[aluguel]]\\pard"));
    EXPECT_THAT(arquivos.contratosH, ::testing::HasSubstr("[[Aluguel \xe9 {bom}]]<p"));
}

// The signature lines stay on one page with the paragraph above them, with
// the clause above that when the paragraph is the closing formula, and with
// a heading right above: each kept whole and with the next one, the last
// line only whole.
TEST(LibraryGenerator, KeepsTheSignaturesWithTheClosingFormulaAndTheLastClause)
{
    // Quebras gives one entry per block, and here each source line after the template line is one
    // block. The string holds the expected letter for each block.
    struct Caso {
        const char* fonte;
        const char* mantidos;  // a letter a block: '-' free, 'w' whole, 'n' whole and with the next
    };
    // In the first case only "C um" is free. "C dois" is kept with the closing formula, which
    // stays with the date and the signature lines, and the last line "L A" is kept whole.
    const Caso casos[] = {
        // A contract: clauses, the closing formula, the date, two signatures.
        {"C um\nC dois\nP fecho\nL data\nL\nL ____\nL A\n", "-nnnnnw"},
        // A power of attorney: paragraphs only, the last one stays with the lines.
        {"P um\nP dois\nL data\nL ____\nL A\n", "-nnnw"},
        // No closing formula: the last clause stays with the lines.
        {"C um\nC dois\nL ____\nL A\n", "-nnw"},
        // A second block of signatures under a heading of its own.
        {"C um\nP fecho\nL ____\nL A\nS ADITIVO\nP texto\nL ____\nL B\n", "nnnwnnnw"},
    };
    for (const Caso& caso : casos) {
        // The prefix makes one category with one template, so that template's blocks are exactly
        // the case's lines.
        const auto fonte = gerador::LeFonte(std::string("== A\n+ T\n") + caso.fonte);
        std::string mantidos;
        for (const gerador::Quebra q : gerador::Quebras(fonte.categorias[0].modelos[0].blocos))
            mantidos.push_back(q.comSeguinte ? 'n' : q.inteiro ? 'w' : '-');
        EXPECT_EQ(mantidos, caso.mantidos) << caso.fonte;
    }
}

TEST(LibraryGenerator, RefusesTextThatWouldBreakTheBodyFiles)
{
    // Each text is broken in a different way: "[[" or "{{" inside a paragraph, a title before any
    // category, a paragraph before any template, an unclosed "*", and a title carrying the bytes
    // shown. "[[" is what opens each body's marker in the body files.
    for (const char* texto : {"== A\n+ T\nP um [[ dois\n", "== A\n+ T\nP um {{ dois\n", "+ T\n", "== A\nP solto\n",
                              "== A\n+ T\nP *aberto\n", "== A\n+ T \xe2\x98\x83\n"}) {
        // Both stages run inside the check, so the test passes whether LeFonte or GeraArquivos
        // throws.
        EXPECT_ANY_THROW(gerador::GeraArquivos(gerador::LeFonte(texto))) << texto;
    }
}

}  // namespace
}  // namespace ct
