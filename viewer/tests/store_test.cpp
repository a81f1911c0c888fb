// The template store: index files, body files, tag stripping, code page and
// the loading of the data folder.
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <gmock/gmock.h>
#include <functional>
#include <random>
#include <sys/stat.h>

#include "store/busca.h"
#include "store/contratos_uteis.h"
#include "store/cp1252.h"
#include "store/corpos.h"
#include "store/indice.h"
#include "store/limpahtml.h"
#include "tests/apoio.h"

namespace ct {
namespace {

using ::testing::ElementsAre;

// One case of index parsing: the raw bytes of an index file and the categories expected from it,
// each category being a list whose first element is its name and whose remaining elements are its
// titles in order.
struct CasoIndice {
    const char* nome;
    std::string texto;
    TIndice esperado;
};

// Lets gtest print only the case's name when a case fails, instead of dumping its bytes.
void PrintTo(const CasoIndice& caso, std::ostream* os)
{
    *os << caso.nome;
}

class IndiceFile : public ::testing::TestWithParam<CasoIndice> {};

TEST_P(IndiceFile, ReadsCategoriesAndTitles)
{
    // LeIndice returns an optional; every case in this suite must parse, so an empty result fails
    // at once.
    const auto lido = LeIndice(GetParam().texto);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, GetParam().esperado);
}

// The nul case builds its std::string with an explicit length of 16 so the embedded \0 survives;
// from a bare literal the string would stop at "um". In the control-byte case \x01, \x1f and \x0b
// are trimmed, but \x7f is kept in the name "A\x7f".
INSTANTIATE_TEST_SUITE_P(
    Cases, IndiceFile,
    ::testing::Values(
        CasoIndice{"category_with_title", "==Aluguel\r\nCasa\r\n", {{"Aluguel", "Casa"}}},
        CasoIndice{"blanks_before_marker_and_after_name_are_trimmed", "  \t==Aluguel  \r\nCasa", {{"Aluguel", "Casa"}}},
        CasoIndice{"blank_right_after_marker_stays_in_name", "== Aluguel\nCasa", {{" Aluguel", "Casa"}}},
        CasoIndice{"marker_alone_is_a_nameless_category", "==\nCasa", {{"", "Casa"}}},
        CasoIndice{"empty_and_blank_lines_change_nothing", "\r\n==A\r\n\r\n  \t \r\n  Casa  \r\n\r\n", {{"A", "Casa"}}},
        CasoIndice{"two_categories_in_a_row_leave_the_first_empty", "==A\n==B\nCasa\n", {{"A"}, {"B", "Casa"}}},
        CasoIndice{"lone_cr_lone_lf_and_crlf_all_end_lines", "==A\rum\ndois\r\ntres", {{"A", "um", "dois", "tres"}}},
        CasoIndice{"control_bytes_are_trimmed_like_blanks", "\x01\x1f==A\x7f\x0b\nx\x1f", {{"A\x7f", "x"}}},
        CasoIndice{"nul_ends_the_text", std::string("==A\num\0dois\n==B\n", 16), {{"A", "um"}}},
        CasoIndice{"duplicate_titles_are_kept", "==A\nx\nx\n", {{"A", "x", "x"}}},
        CasoIndice{"empty_file_has_no_categories", "", {}},
        CasoIndice{"accented_bytes_pass_unchanged", "==Loca\xe7\xe3o\nIm\xf3vel", {{"Loca\xe7\xe3o", "Im\xf3vel"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A title with no category before it rejects the whole index, even when only empty or blank lines
// precede it.
TEST(IndiceFile, TitleBeforeAnyCategoryIsDamage)
{
    EXPECT_FALSE(LeIndice("\r\n  Casa\r\n==A\r\n").has_value());
}

// Only the shape is compared: the same number of categories and the same number of titles in each.
// Names may differ freely, as "A" against "a".
TEST(IndiceFile, ParallelMeansSameCategoriesAndTitleCounts)
{
    EXPECT_TRUE(MesmoFormato({{"A", "x"}, {"B"}}, {{"a", "y"}, {"b"}}));
    EXPECT_FALSE(MesmoFormato({{"A", "x"}, {"B"}}, {{"a", "y"}}));
    EXPECT_FALSE(MesmoFormato({{"A", "x"}, {"B"}}, {{"a"}, {"b", "y"}}));
}

// One body lookup: the whole body file, the terminator that ends a body, the key looked up and the
// body expected.
struct CasoCorpo {
    const char* nome;
    std::string arquivo;
    std::string terminador;
    std::string chave;
    std::string esperado;
};

void PrintTo(const CasoCorpo& caso, std::ostream* os)
{
    *os << caso.nome;
}

class BodyLookup : public ::testing::TestWithParam<CasoCorpo> {};

TEST_P(BodyLookup, FindsTheBodyBehindTheFirstMarker)
{
    // Each case runs once with the lookup table and once without it, so both paths must give the
    // same body.
    for (const bool comTabela : {true, false}) {
        TextoCorpos corpos(GetParam().terminador, comTabela);
        corpos.Atribui(GetParam().arquivo);
        EXPECT_EQ(corpos.Corpo(GetParam().chave), GetParam().esperado) << (comTabela ? "with table" : "direct");
    }
}

// As traced in the terminator case, "[[a]]um{{lixo\r\n[[b]]dois" with key "a" gives "um". The body
// stops at "{{", whatever follows it up to the next marker is skipped, and "[[b]]" still finds
// "dois". In C++ the RTF terminator literal "\\{\\{" is the four characters \{\{.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyLookup,
    ::testing::Values(
        CasoCorpo{"body_runs_to_next_marker", "[[a]]um[[b]]dois", "{{", "a", "um"},
        CasoCorpo{"last_body_runs_to_end_of_file", "[[a]]um[[b]]dois", "{{", "b", "dois"},
        CasoCorpo{"terminator_ends_body_and_trailer_is_skipped", "[[a]]um{{lixo\r\n[[b]]dois", "{{", "a", "um"},
        CasoCorpo{"text_before_first_marker_is_not_read", "cabecalho [[a]]um", "{{", "a", "um"},
        CasoCorpo{"first_marker_wins", "[[a]]primeiro{{[[a]]segundo", "{{", "a", "primeiro"},
        CasoCorpo{"missing_key_gives_empty", "[[a]]um", "{{", "c", ""},
        CasoCorpo{"keys_are_case_sensitive", "[[A]]um", "{{", "a", ""},
        CasoCorpo{"empty_key_looks_for_brackets_together", "[[a]]um[[]]vazio{{", "{{", "", "vazio"},
        CasoCorpo{"rtf_terminator_is_escaped_braces", "[[a]]\\b um\\b0{{x\\{\\{resto[[b]]", "\\{\\{", "a", "\\b um\\b0{{x"},
        CasoCorpo{"html_terminator_does_not_end_rtf", "[[a]]{\\b x}{{y", "\\{\\{", "a", "{\\b x}{{y"},
        CasoCorpo{"body_holding_open_brackets_is_cut_there", "[[a]]um [[ dois", "{{", "a", "um "},
        CasoCorpo{"key_with_brackets_inside", "[[a]b]]um", "{{", "a]b", "um"},
        CasoCorpo{"key_ending_in_bracket", "[[a]]]um", "{{", "a]", "um"},
        CasoCorpo{"marker_inside_a_longer_run_of_brackets", "[[[a]]um", "{{", "a", "um"},
        CasoCorpo{"marker_just_after_the_terminator", "[[a]]{{[[b]]dois", "{{", "a", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Reference answer: the first "[[key]]" anywhere in the text, with the body running to the earlier
// of the next "[[" or the terminator. When neither is found, min of two npos is npos and substr
// takes the rest. The view points into texto, which must outlive it.
std::string_view CorpoIngenuo(const std::string& texto, const std::string& terminador, const std::string& chave)
{
    const std::string marcador = "[[" + chave + "]]";
    const auto p = texto.find(marcador);
    if (p == std::string::npos)
        return {};
    const std::string_view resto = std::string_view(texto).substr(p + marcador.size());
    return resto.substr(0, std::min(resto.find("[["), resto.find(terminador)));
}

TEST(BodyLookup, AgreesWithAPlainSearchOnRandomFiles)
{
    // The lookup table must answer exactly as searching the whole file for
    // the marker would, however the brackets fall.
    std::mt19937 gerador(1234);
    // Brackets, a brace, a backslash and one letter make markers, nested bracket runs and both
    // terminators collide often in 40 characters.
    const std::string letras = "[]{\\a";
    auto aleatorio = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(letras[gerador() % letras.size()]);
        return s;
    };
    // The fixed seed makes every run draw the same texts. Rounds 0 to 3 cover all four pairings:
    // the RTF terminator with the table, "{{" with the table, then both without it.
    for (int rodada = 0; rodada < 3000; ++rodada) {
        const std::string texto = aleatorio(40);
        const std::string terminador = rodada % 2 ? "{{" : "\\{\\{";
        TextoCorpos corpos(terminador, rodada % 4 < 2);
        corpos.Atribui(texto);
        for (int k = 0; k < 6; ++k) {
            // Keys of length 0 to 3, so the empty key "[[]]" is exercised too.
            const std::string chave = aleatorio(static_cast<int>(gerador() % 4));
            // ASSERT stops at the first disagreement and prints the text and key that caused it.
            ASSERT_EQ(corpos.Corpo(chave), CorpoIngenuo(texto, terminador, chave))
                << "text " << texto << " key " << chave;
        }
    }
}

// One stripping case: HTML text in, the text expected out.
struct CasoLimpa {
    const char* nome;
    std::string entrada;
    std::string esperado;
};

void PrintTo(const CasoLimpa& caso, std::ostream* os)
{
    *os << caso.nome;
}

class TagStripping : public ::testing::TestWithParam<CasoLimpa> {};

TEST_P(TagStripping, RemovesTagsAndNonBreakingSpaces)
{
    EXPECT_EQ(LimpaHTML(GetParam().entrada), GetParam().esperado);
}

// A tag ends at its first '>' whatever quotes it holds, so "<a title='x>y'>z" leaves "y'>z".
// &nbsp; is removed without leaving a space, in any letter case, but only with its semicolon;
// other entities stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagStripping,
    ::testing::Values(
        CasoLimpa{"paragraph_with_nbsp_joins_words", "<p class=MsoNormal>dois&nbsp;anos</p>", "doisanos"},
        CasoLimpa{"entity_in_any_case", "a&NBSP;b&Nbsp;c&nBsP;d", "abcd"},
        CasoLimpa{"entity_without_semicolon_stays", "a&nbsp b", "a&nbsp b"},
        CasoLimpa{"other_entities_stay", "p&amp;b &eacute;", "p&amp;b &eacute;"},
        CasoLimpa{"unclosed_tag_removes_to_the_end", "texto <b sem fim", "texto "},
        CasoLimpa{"line_breaks_and_blanks_stay", "<p>a\r\n  b</p>", "a\r\n  b"},
        CasoLimpa{"lone_closing_bracket_stays", "a > b", "a > b"},
        CasoLimpa{"tag_ends_at_first_closing_bracket", "<a title='x>y'>z", "y'>z"},
        CasoLimpa{"entity_right_after_a_tag", "<b>&nbsp;</b>x", "x"},
        CasoLimpa{"empty_text", "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every byte is checked against Qt's own windows-1252 decoder and must round-trip through
// ByteCp1252. 0x80 and 0x93 are where Latin-1 would give control characters instead.
TEST(CodePage, DecodesAsWindows1252NotLatin1)
{
    QStringDecoder decodificador("windows-1252");
    ASSERT_TRUE(decodificador.isValid());
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString esperado = decodificador.decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(esperado.size(), 1);
        EXPECT_EQ(CaractereCp1252(static_cast<unsigned char>(b)), esperado[0].unicode()) << "byte " << b;
        EXPECT_EQ(ByteCp1252(CaractereCp1252(static_cast<unsigned char>(b))), static_cast<unsigned char>(b));
    }
    EXPECT_EQ(CaractereCp1252(0x80), u'€');
    EXPECT_EQ(CaractereCp1252(0x93), u'“');
}

// Bytes 1 to 255 are uppercased and compared with QString::toUpper on the decoded text. In the
// sample, ß becomes the two letters "SS", and ÿ becomes Ÿ, a capital outside Latin-1.
TEST(CodePage, CapitalsFollowUnicodeRules)
{
    std::string todos;
    for (int b = 1; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    QString maiusculo;
    MaiusculasCp1252(todos, maiusculo);
    QString esperado;
    for (unsigned char b : todos)
        esperado += QChar(CaractereCp1252(b));
    EXPECT_EQ(maiusculo, esperado.toUpper());

    MaiusculasCp1252(teste::Cp("ação é rescisão; straße; œuvre; ÿ"), maiusculo);
    EXPECT_EQ(maiusculo, QStringLiteral("AÇÃO É RESCISÃO; STRASSE; ŒUVRE; Ÿ"));
}

// A library written to a temporary folder.
const char* const kHtml = "cabeçalho\r\n[[Aluguel]]<p class=MsoNormal>um</p>{{\r\n[[Venda]]<p>dois</p>{{\r\n";
// The RTF library keys its first body as lowercase "aluguel" and ends bodies with the
// escaped-brace terminator. In both libraries the header line before the first marker is never
// part of a body.
const char* const kRtf = "cabeçalho\r\n[[aluguel]]\\b um\\b0\\{\\{\r\n[[Venda]]dois\\{\\{\r\n";

TEST(LoadingTheLibrary, ReadsTheFourFiles)
{
    // The arguments are, in order, the index, the RTF index, the HTML bodies and the RTF bodies.
    teste::PastaDados dados("==Imóveis\r\nAluguel\r\nVenda\r\n", "==Imóveis\r\naluguel\r\nVenda\r\n", kHtml, kRtf);
    Biblioteca b;
    b.CaminhoApp = dados.CaminhoApp();
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    EXPECT_THAT(b.Indice, ElementsAre(ElementsAre("Imóveis", "Aluguel", "Venda")));
    EXPECT_THAT(b.IndiceRTF, ElementsAre(ElementsAre("Imóveis", "aluguel", "Venda")));
    EXPECT_EQ(b.TextoContrato("Aluguel"), "<p class=MsoNormal>um</p>");
    // RTF bodies are found by the key that ChaveRTF takes from the RTF index ("aluguel"), not by
    // the HTML title.
    EXPECT_EQ(b.TextoContratoRTF(*b.ChaveRTF(0, 1)), "\\b um\\b0");
    EXPECT_EQ(b.TextoContratoRTF(*b.ChaveRTF(0, 2)), "dois");
    // Index 0 is the category name, not a title, so it gives null, as do a title past the end, a
    // missing category and a negative category.
    EXPECT_EQ(b.ChaveRTF(0, 0), nullptr);
    EXPECT_EQ(b.ChaveRTF(0, 3), nullptr);
    EXPECT_EQ(b.ChaveRTF(1, 1), nullptr);
    EXPECT_EQ(b.ChaveRTF(-1, 1), nullptr);
}

// A load that must fail. arquivoAusente names the data file to delete, or is null to keep all four
// and vary only the indexes.
struct CasoFalha {
    const char* nome;
    std::string indice, indicer;
    const char* arquivoAusente;
    Biblioteca::Falha esperada;
};

void PrintTo(const CasoFalha& caso, std::ostream* os)
{
    *os << caso.nome;
}

class LoadFailure : public ::testing::TestWithParam<CasoFalha> {};

// Missing files are expected to give leitura, and malformed or mismatched indexes formato.
TEST_P(LoadFailure, IsADataError)
{
    const auto& caso = GetParam();
    teste::PastaDados dados(caso.indice, caso.indicer, kHtml, kRtf);
    if (caso.arquivoAusente)
        QFile::remove(dados.pasta.path() + "/dados/" + caso.arquivoAusente);
    Biblioteca b;
    b.CaminhoApp = dados.CaminhoApp();
    EXPECT_EQ(b.CarregaDados(), caso.esperada);
}

// In the last two cases the RTF index has fewer titles or fewer categories than the HTML index, so
// the two fail MesmoFormato.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailure,
    ::testing::Values(
        CasoFalha{"missing_index", "==A\nx", "==A\nx", "indice.dat", Biblioteca::Falha::leitura},
        CasoFalha{"missing_rtf_index", "==A\nx", "==A\nx", "indicer.dat", Biblioteca::Falha::leitura},
        CasoFalha{"missing_html_bodies", "==A\nx", "==A\nx", "contratos.h", Biblioteca::Falha::leitura},
        CasoFalha{"missing_rtf_bodies", "==A\nx", "==A\nx", "contratos.r", Biblioteca::Falha::leitura},
        CasoFalha{"index_starting_with_a_title", "x\n==A\n", "==A\nx", nullptr, Biblioteca::Falha::formato},
        CasoFalha{"rtf_index_with_fewer_titles", "==A\nx\ny", "==A\nx", nullptr, Biblioteca::Falha::formato},
        CasoFalha{"rtf_index_with_fewer_categories", "==A\nx\n==B", "==A\nx", nullptr, Biblioteca::Falha::formato}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LoadingTheLibrary, MissingDataFolderFails)
{
    QTemporaryDir vazio;
    Biblioteca b;
    // CaminhoApp must end with a separator; dados/ is looked for directly under it.
    b.CaminhoApp = vazio.path().toStdString() + "/";
    EXPECT_EQ(b.CarregaDados(), Biblioteca::Falha::leitura);
}

// LeArquivo must read until end of file rather than trust the reported size. The large case checks
// 300000 bytes plus the five-byte "[[x]]" marker.
TEST(LoadingTheLibrary, ReadsFilesToTheirEndWhateverTheirSize)
{
    // /proc files claim a size of 0 but have content.
    std::string conteudo;
    ASSERT_TRUE(LeArquivo("/proc/self/status", conteudo));
    EXPECT_NE(conteudo.find("Name:"), std::string::npos);
    const std::string grande(300000, 'x');
    teste::PastaDados dados("==A\nx", "==A\nx", "[[x]]" + grande, "");
    ASSERT_TRUE(LeArquivo(dados.CaminhoApp() + "dados/contratos.h", conteudo));
    EXPECT_EQ(conteudo.size(), grande.size() + 5);
}

// A data file that is no plain file of a library's size is refused before
// anything is read: a named pipe would keep the open waiting for a writer,
// a device such as /dev/zero never ends, and a file larger than any library
// would take the memory.
struct ArquivoRecusado {
    const char* nome;
    // Builds the odd entry at the given path and reports whether it could.
    std::function<bool(const QString& arquivo)> faz;
};

void PrintTo(const ArquivoRecusado& caso, std::ostream* os)
{
    *os << caso.nome;
}

class DataFileThatIsNoLibrary : public ::testing::TestWithParam<ArquivoRecusado> {};

// The file is refused both by LeArquivo directly and by the whole load, which must report leitura.
TEST_P(DataFileThatIsNoLibrary, IsRefusedAtOnceAsADataError)
{
    teste::PastaDados dados("==A\nx", "==A\nx", "[[x]]corpo", "[[x]]rtf");
    const QString arquivo = dados.pasta.path() + QStringLiteral("/dados/contratos.h");
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(GetParam().faz(arquivo));
    std::string conteudo = "antes";
    EXPECT_FALSE(LeArquivo(arquivo.toStdString(), conteudo));
    Biblioteca b;
    b.CaminhoApp = dados.CaminhoApp();
    EXPECT_EQ(b.CarregaDados(), Biblioteca::Falha::leitura);
}

INSTANTIATE_TEST_SUITE_P(
    , DataFileThatIsNoLibrary,
    ::testing::Values(
        ArquivoRecusado{"namedPipe", [](const QString& a) { return ::mkfifo(QFile::encodeName(a).constData(), 0600) == 0; }},
        ArquivoRecusado{"linkToAnEndlessDevice", [](const QString& a) { return QFile::link(QStringLiteral("/dev/zero"), a); }},
        ArquivoRecusado{"folder", [](const QString& a) { return QDir().mkdir(a); }},
        ArquivoRecusado{"largerThanAnyLibrary",
                        [](const QString& a) {
                            // Sparse: it takes no room on the disk.
                            QFile f(a);
                            // One byte over kMaiorArquivoDeDados, the smallest size that must be
                            // refused.
                            return f.open(QIODevice::WriteOnly) &&
                                   f.resize(static_cast<qint64>(kMaiorArquivoDeDados) + 1);
                        }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A file of exactly kMaiorArquivoDeDados bytes is accepted, so the limit is inclusive. Past the
// ten bytes written, resize fills the rest with zeros.
TEST(LoadingTheLibrary, AFileOfTheLargestSizeIsReadWhole)
{
    teste::PastaDados dados("==A\nx", "==A\nx", "", "");
    const QString arquivo = dados.pasta.path() + QStringLiteral("/dados/contratos.h");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("[[x]]corpo", 10) == 10);
        ASSERT_TRUE(f.resize(static_cast<qint64>(kMaiorArquivoDeDados)));
    }
    std::string conteudo;
    ASSERT_TRUE(LeArquivo(arquivo.toStdString(), conteudo));
    EXPECT_EQ(conteudo.size(), kMaiorArquivoDeDados);
    EXPECT_EQ(conteudo.substr(0, 10), "[[x]]corpo");
}

TEST(LoadingTheLibrary, ProgramFolderEndsWithSeparator)
{
    // The folder is kept through its last slash. With no slash at all, the expected result is "/".
    EXPECT_EQ(PastaDoPrograma("/opt/cartulo/contratos"), "/opt/cartulo/");
    EXPECT_EQ(PastaDoPrograma("contratos"), "/");
}

}  // namespace
}  // namespace ct
