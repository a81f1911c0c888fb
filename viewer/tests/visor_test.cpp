// The document view: what it hands to Qt's layout, and its printing.
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gmock/gmock.h>
#include <map>
#include <numeric>

#include "store/contratos_uteis.h"
#include "store/cp1252.h"
#include "windows/contratos_main.h"
#include "windows/visorhtml.h"

namespace ct {
namespace {

QString Documento(const QString& corpo)
{
    return QString::fromLatin1(CabecalhoHTML()) + corpo + QStringLiteral("</body></html>");
}

// How many tables lie inside each other at the deepest place of a frame.
int Aninhamento(QTextFrame* quadro)
{
    int fundo = 0;
    for (QTextFrame* filho : quadro->childFrames())
        fundo = std::max(fundo, Aninhamento(filho) + (qobject_cast<QTextTable*>(filho) ? 1 : 0));
    return fundo;
}

QString Aninhadas(int profundidade)
{
    QString html;
    for (int i = 0; i < profundidade; ++i)
        html += QStringLiteral("<table border=1><tr><td>a%1").arg(i);
    html += QStringLiteral("fundo");
    for (int i = profundidade - 1; i >= 0; --i)
        html += QStringLiteral("</td><td>b%1</td></tr><tr><td>c%1</td></tr></table>").arg(i);
    return html;
}

TEST(DocumentView, TablesDeeperThanTheLimitAreFlattenedAndKeepTheirText)
{
    for (const int profundidade : {3, kMaxTabelasAninhadas, 20}) {
        VisorHTML visor;
        visor.CarregaDocumento(Documento(Aninhadas(profundidade)));
        EXPECT_EQ(Aninhamento(visor.document()->rootFrame()), std::min(profundidade, kMaxTabelasAninhadas))
            << profundidade;
        const QString texto = visor.document()->toPlainText().simplified();
        for (int i = 0; i < profundidade; ++i)
            for (const char* celula : {"a%1", "b%1", "c%1"})
                EXPECT_TRUE(texto.contains(QString::fromLatin1(celula).arg(i))) << profundidade << " " << celula << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("fundo")));
    }
    // Flattened cells stay apart, and what follows the tables is a table again.
    const QString flat = LimitaParaExibicao(Aninhadas(kMaxTabelasAninhadas + 1) + QStringLiteral("<table><tr><td>x</td></tr></table>"));
    EXPECT_THAT(flat.toStdString(), ::testing::HasSubstr("<br> a8fundo b8<br> c8"));
    EXPECT_THAT(flat.toStdString(), ::testing::EndsWith("<table><tr><td>x</td></tr></table>"));
}

TEST(DocumentView, EveryTemplateOfTheLibraryReachesTheLayoutUnchanged)
{
    Biblioteca b;
    b.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
    ASSERT_EQ(b.CarregaDados(), Biblioteca::Falha::nenhuma);
    for (const auto& categoria : b.Indice) {
        for (std::size_t t = 1; t < categoria.size(); ++t) {
            const std::string_view corpo = b.TextoContrato(categoria[t]);
            QString html(static_cast<qsizetype>(corpo.size()), Qt::Uninitialized);
            for (qsizetype i = 0; i < html.size(); ++i)
                html[i] = QChar(CaractereCp1252(static_cast<unsigned char>(corpo[i])));
            EXPECT_EQ(LimitaParaExibicao(Documento(html)), Documento(html)) << categoria[t];
            VisorHTML visor;
            visor.CarregaDocumento(Documento(html));
            for (QTextBlock bloco = visor.document()->begin(); bloco.isValid(); bloco = bloco.next())
                EXPECT_LT(bloco.length(), kMaxParagrafo / 4) << categoria[t];
        }
    }
}

TEST(DocumentView, AHugeBodyIsCutOutsideATagAtTheLimit)
{
    QString html = QStringLiteral("<p>");
    while (html.size() < kMaxCaracteres + 1000)
        html += QStringLiteral("palavra <b title='x'>negrito</b> ");
    const QString limitado = LimitaParaExibicao(html);
    EXPECT_LE(limitado.size(), kMaxCaracteres + 32);
    EXPECT_GE(limitado.size(), kMaxCaracteres);
    EXPECT_TRUE(html.startsWith(limitado));
    EXPECT_GT(limitado.lastIndexOf(QLatin1Char('>')), limitado.lastIndexOf(QLatin1Char('<')));
}

TEST(DocumentView, ALongParagraphIsBrokenAtBlanksIntoShortOnes)
{
    QString texto;
    while (texto.size() < 5 * kMaxParagrafo)
        texto += QStringLiteral("cláusula%1 ").arg(texto.size());
    texto += QString(kMaxParagrafo + 10, QLatin1Char('x'));  // no blank to break at
    VisorHTML visor;
    visor.CarregaDocumento(Documento(QStringLiteral("<p class=MsoNormal align=center>") + texto +
                                     QStringLiteral("</p><p class=MsoNormal>fim</p>")));
    QString junto;
    int blocos = 0;
    for (QTextBlock bloco = visor.document()->begin(); bloco.isValid(); bloco = bloco.next(), ++blocos) {
        EXPECT_LE(bloco.length(), kMaxParagrafo + 1);
        if (bloco.text() != QLatin1String("fim")) {
            EXPECT_EQ(bloco.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            junto += bloco.text();
        }
    }
    EXPECT_GE(blocos, 7);
    EXPECT_EQ(junto, texto);
    for (QTextBlock bloco = visor.document()->begin(); bloco.next().isValid(); bloco = bloco.next()) {
        if (bloco.next().text() != QLatin1String("fim") && !bloco.text().endsWith(QLatin1Char('x'))) {
            EXPECT_TRUE(bloco.text().endsWith(QLatin1Char(' '))) << bloco.blockNumber();
        }
    }
}

// A word printed and its box, in points.
struct Palavra {
    QString texto;
    double esquerda, topo, direita, base;
};

// What pdftotext reads in a document printed on A4, with these options.
QString LeImpresso(const QString& html, const QString& pdf, const QStringList& opcoes)
{
    VisorHTML visor;
    visor.CarregaDocumento(html);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    visor.Imprime(impressora);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), opcoes + QStringList{pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints a document to PDF and reads back each word's box.
std::vector<Palavra> ImprimeEmPdf(const QString& html, const QString& pdf)
{
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Palavra> palavras;
    const QString caixas = LeImpresso(html, pdf, {QStringLiteral("-bbox")});
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        palavras.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                            m.captured(4).toDouble()});
    }
    return palavras;
}

TEST(Printing, TextPrintsAtExactlyTenPointsWithTheFontsDesignWidths)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    QTemporaryDir pasta;
    const auto palavras = ImprimeEmPdf(
        Documento(QStringLiteral("<p class=MsoNormal>Pagamento mensal do aluguel WAVE</p>")),
        pasta.path() + QStringLiteral("/a.pdf"));
    ASSERT_EQ(palavras.size(), 5u);

    // A word's printed width is the sum of its glyphs' design advances at
    // 10 pt; at 9.75 pt, or with advances rounded to screen pixels, it is not.
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(1000);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF medida(fonte);
    for (const auto& p : palavras) {
        const double largura = medida.horizontalAdvance(p.texto) / 100.0;
        EXPECT_NEAR(p.direita - p.esquerda, largura, 0.02) << p.texto.toStdString();
        // The box's height is the font's full height (ascent and descent) at 10 pt.
        EXPECT_NEAR(p.base - p.topo, (medida.ascent() + medida.descent()) / 100.0, 0.02) << p.texto.toStdString();
    }
}

TEST(Printing, EachLineStandsOnOnePageOnlyWithinTheTwoCentimetreMargins)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    // Paragraphs of two lines, which page breaks split, and a table whose
    // rows page breaks split too.
    QString corpo;
    for (int i = 0; i < 120; ++i)
        corpo += QStringLiteral("<p class=MsoNormal>Linha %1 da cláusula que se estende pela página toda, com palavras "
                                "bastantes para quebrar a linha antes da margem direita do papel.</p>")
                     .arg(i);
    corpo += QStringLiteral("<table border=1>");
    for (int i = 0; i < 60; ++i)
        corpo += QStringLiteral("<tr><td>Celula %1 da cláusula que se estende pela página, com palavras bastantes "
                                "para quebrar a linha</td><td>Outra %1 com texto comprido o bastante para duas linhas "
                                "na coluna</td></tr>")
                     .arg(i);
    corpo += QStringLiteral("</table>");
    QTemporaryDir pasta;
    const auto palavras = ImprimeEmPdf(Documento(corpo), pasta.path() + QStringLiteral("/b.pdf"));
    const double doisCm = 2.0 / 2.54 * 72.0;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    double direita = 0;
    // The numbers after each kind of line, in the order they stand in the file.
    std::map<QString, std::vector<int>> numeros;
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        const Palavra& p = palavras[i];
        // A PDF keeps even text that is drawn clipped away: every word the
        // file holds must lie inside the body of its page.
        EXPECT_GE(p.esquerda, doisCm - 0.01) << p.texto.toStdString();
        EXPECT_GE(p.topo, doisCm - 0.5) << p.texto.toStdString();
        EXPECT_LE(p.base, a4.height() - doisCm + 0.01) << p.texto.toStdString();
        direita = std::max(direita, p.direita);
        for (const char* tipo : {"Linha", "Celula", "Outra"})
            if (p.texto == QLatin1String(tipo) && i + 1 < palavras.size())
                numeros[p.texto].push_back(palavras[i + 1].texto.toInt());
    }
    EXPECT_LE(direita, a4.width() - doisCm + 0.01);
    EXPECT_GT(direita, a4.width() - doisCm - 40);
    // No line lost, none printed twice at a page's end.
    for (const auto& [tipo, quantos] : {std::pair{"Linha", 120}, {"Celula", 60}, {"Outra", 60}}) {
        std::vector<int> esperado(static_cast<std::size_t>(quantos));
        std::iota(esperado.begin(), esperado.end(), 0);
        EXPECT_EQ(numeros[QString::fromLatin1(tipo)], esperado) << tipo;
    }
}

// The text of each printed page of a document, on A4.
std::vector<QString> PaginasImpressas(const QString& html)
{
    QTemporaryDir pasta;
    const QString texto = LeImpresso(html, pasta.path() + QStringLiteral("/p.pdf"), {QStringLiteral("-enc"), QStringLiteral("UTF-8")});
    std::vector<QString> paginas;
    for (const QString& pagina : texto.split(QLatin1Char('\f')))
        paginas.push_back(pagina.simplified());
    return paginas;
}

// A paragraph whose style asks, as Word writes it, to be kept with the next
// one, or kept whole, goes to the next page with it rather than end a page;
// however the style is spelled.
TEST(Printing, AParagraphKeptWithTheNextGoesToTheNextPageWithIt)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    // As many one-line paragraphs as fill the first page but one.
    QString linhas;
    for (int i = 0; i < 100; ++i)
        linhas += QStringLiteral("<p class=MsoNormal>linha%1</p>").arg(i);
    const QString primeira = PaginasImpressas(Documento(linhas)).front();
    int cabem = 0;
    while (primeira.contains(QStringLiteral("linha%1 ").arg(cabem)) || primeira.endsWith(QStringLiteral("linha%1").arg(cabem)))
        ++cabem;
    ASSERT_GT(cabem, 40);
    QString enchimento;
    for (int i = 0; i < cabem - 1; ++i)
        enchimento += QStringLiteral("<p class=MsoNormal>linha%1</p>").arg(i);

    struct Caso {
        QString paragrafo;  // the last one that fits on the first page
        bool segue;         // whether it goes to the second page
    };
    const Caso casos[] = {
        {QStringLiteral("<p class=MsoNormal>Primeiro</p>"), false},
        {QStringLiteral("<p class=MsoNormal style='page-break-after:avoid'>Primeiro</p>"), true},
        {QStringLiteral("<p class=MsoNormal style=\"margin:0cm; PAGE-BREAK-AFTER: Avoid\">Primeiro</p>"), true},
        {QStringLiteral("<p class=MsoNormal style=page-break-after:avoid>Primeiro</p>"), true},
        {QStringLiteral("<p class=MsoNormal style='page-break-after:always'>Primeiro</p>"), false},
        {QStringLiteral("<p class=MsoNormal style='page-break-inside:avoid'>Primeiro</p>"), false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.paragrafo.toStdString());
        // The next paragraph is two lines long: kept whole, it goes to the
        // second page too.
        const QString segundo = QStringLiteral("<p class=MsoNormal style='page-break-inside:avoid'>Segundo ") +
                                QString(QStringLiteral("palavra ")).repeated(40) + QStringLiteral("</p>");
        const auto paginas = PaginasImpressas(Documento(enchimento + caso.paragrafo + segundo));
        ASSERT_GE(paginas.size(), 2u);
        EXPECT_EQ(paginas[0].contains(QStringLiteral("Primeiro")), !caso.segue);
        EXPECT_TRUE(paginas[1].startsWith(caso.segue ? QStringLiteral("Primeiro Segundo") : QStringLiteral("Segundo")));
    }
}

}  // namespace
}  // namespace ct
