// Every template of the library, printed and saved as rich text, keeps its
// signatures with the contract they sign: the closing formula, the place and
// date, each signature line with its name and the witnesses stand on one page
// with the last clause above them, and no date blank is broken at a "/".
// Printed through the main window to PDF, and saved through it and opened by
// LibreOffice, as a user would.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gmock/gmock.h>
#include <fstream>
#include <sstream>

#include "library/gerador.h"
#include "store/cp1252.h"
#include "store/formstatus.h"
#include "tests/apoio.h"
#include "windows/contratos_main.h"

namespace ct {
namespace {

using gerador::Bloco;
using gerador::TipoBloco;

// Blanks of any kind run together: text as pdftotext reads it back.
QString Normaliza(QString texto)
{
    texto.remove(QChar(0x2060));
    return texto.simplified();
}

// A passage as it is looked for in a page: pdftotext joins a word broken
// after its hyphen at a line's end, so hyphens and blanks count for nothing.
QString Compacto(QString texto)
{
    texto.remove(QLatin1Char('-'));
    texto.remove(QLatin1Char(' '));
    return texto;
}

// The text of a block as it prints.
QString TextoDoBloco(const Bloco& bloco, int clausula)
{
    QString texto = QString::fromUtf8(bloco.texto).remove(QLatin1Char('*'));
    if (bloco.tipo == TipoBloco::clausula)
        texto = QStringLiteral("CLÁUSULA %1ª – ").arg(clausula) + texto;
    return Normaliza(texto);
}

struct Modelo {
    int categoria, titulo;  // where the main window lists it
    QString nome;
    // Each block of signature lines (place and date, signatures, witnesses)
    // with what the library keeps with it (the closing formula and the last
    // clause above it), as one text; and the block alone.
    QStringList fechos, assinaturas;
    int datas;  // date blanks in the whole text
};

const QString kData = QStringLiteral("____/____/______");

// The templates of the library's source, in the order the lists show them.
std::vector<Modelo> Modelos()
{
    std::ifstream entrada(CONTRATOS_FONTE, std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    const gerador::Fonte fonte = gerador::LeFonte(texto.str());
    std::vector<Modelo> modelos;
    for (std::size_t c = 0; c < fonte.categorias.size(); ++c) {
        for (std::size_t t = 0; t < fonte.categorias[c].modelos.size(); ++t) {
            const auto& m = fonte.categorias[c].modelos[t];
            Modelo modelo{static_cast<int>(c), static_cast<int>(t) + 1, QString::fromUtf8(m.titulo), {}, {}, 0};
            std::vector<QString> textos;
            int clausula = 0;
            for (const Bloco& b : m.blocos) {
                textos.push_back(TextoDoBloco(b, b.tipo == TipoBloco::clausula ? ++clausula : 0));
                modelo.datas += static_cast<int>(textos.back().count(kData));
            }
            // Each group of blocks the library keeps on one page.
            const std::vector<gerador::Quebra> quebras = gerador::Quebras(m.blocos);
            for (std::size_t i = 0; i < m.blocos.size(); ++i) {
                if (!quebras[i].inteiro)
                    continue;
                QStringList grupo, linhas;
                for (;; ++i) {
                    grupo << textos[i];
                    if (m.blocos[i].tipo == TipoBloco::linha)
                        linhas << textos[i];
                    if (!quebras[i].comSeguinte)
                        break;
                }
                modelo.fechos << Normaliza(grupo.join(QLatin1Char(' ')));
                modelo.assinaturas << Normaliza(linhas.join(QLatin1Char(' ')));
            }
            modelos.push_back(modelo);
        }
    }
    return modelos;
}

// The text of each page of a PDF.
std::vector<QString> Paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    std::vector<QString> paginas;
    for (const QString& pagina : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f')))
        if (!Normaliza(pagina).isEmpty())
            paginas.push_back(Normaliza(pagina));
    return paginas;
}

// What a paged copy of a template must show: each of the passages on one
// page, and every date blank whole.
void ConfereFolhas(const Modelo& modelo, const std::vector<QString>& paginas, const QStringList& juntos)
{
    SCOPED_TRACE(modelo.nome.toStdString());
    ASSERT_FALSE(paginas.empty());
    for (const QString& fecho : juntos) {
        const bool junto = std::any_of(paginas.begin(), paginas.end(),
                                       [&](const QString& pagina) { return Compacto(pagina).contains(Compacto(fecho)); });
        EXPECT_TRUE(junto) << "split over pages: " << fecho.toStdString();
    }
    int datas = 0;
    for (const QString& pagina : paginas)
        datas += static_cast<int>(pagina.count(kData));
    EXPECT_EQ(datas, modelo.datas) << "a date blank is broken";
}

class Signatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            << "pdftotext is not installed (scripts/setup installs poppler-utils)";
        DefineTituloAplicacao(QStringLiteral("Cartulo"));
        biblioteca.CaminhoApp = std::string(CONTRATOS_DADOS) + "/../";
        ASSERT_EQ(biblioteca.CarregaDados(), Biblioteca::Falha::nenhuma);
        form = std::make_unique<TformContratos>(biblioteca, plataforma, status);
        modelos = Modelos();
        ASSERT_EQ(modelos.size(), 32u);
    }

    void Mostra(const Modelo& modelo)
    {
        form->cCategoria->setCurrentIndex(modelo.categoria);
        form->cCategoriaChange();
        form->cContrato->setCurrentIndex(modelo.titulo - 1);
        form->cContratoChange();
        ASSERT_EQ(form->cContrato->currentText(), modelo.nome);
    }

    QString Arquivo(const Modelo& modelo, const char* extensao) const
    {
        return pasta.path() + QStringLiteral("/%1-%2.%3").arg(modelo.categoria).arg(modelo.titulo).arg(QLatin1String(extensao));
    }

    Biblioteca biblioteca;
    teste::PlataformaFalsa plataforma;
    Status status;
    std::unique_ptr<TformContratos> form;
    std::vector<Modelo> modelos;
    QTemporaryDir pasta;
};

TEST_F(Signatures, StayWithTheirContractInEveryPrintedTemplate)
{
    int assinaturas = 0;
    for (const Modelo& modelo : modelos) {
        Mostra(modelo);
        const QString pdf = Arquivo(modelo, "pdf");
        plataforma.impressoraEscolhida = true;
        plataforma.configuraImpressora = [&](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            impressora.setPageSize(QPageSize(QPageSize::A4));
        };
        form->bPrintClick();
        ConfereFolhas(modelo, Paginas(pdf), modelo.fechos);
        assinaturas += static_cast<int>(modelo.fechos.size());
    }
    EXPECT_GE(assinaturas, 33);  // every template signs, one of them twice
}

TEST_F(Signatures, EachBlockOfSignaturesStaysWholeInEverySavedTemplateOpenedInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice is not installed (scripts/setup installs libreoffice-writer-nogui)";
    QStringList rtfs;
    for (const Modelo& modelo : modelos) {
        Mostra(modelo);
        plataforma.arquivoEscolhido = Arquivo(modelo, "rtf");
        form->bSaveClick();
        rtfs << plataforma.arquivoEscolhido;
    }
    ASSERT_THAT(plataforma.Textos(), ::testing::IsEmpty());

    QTemporaryDir perfil;
    QProcess libreoffice;
    libreoffice.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + perfil.path(),
                                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                           QStringLiteral("pdf"), QStringLiteral("--outdir"), pasta.path()} +
                                   rtfs);
    ASSERT_TRUE(libreoffice.waitForFinished(300000));
    // LibreOffice keeps each block of signatures whole, every signature line
    // with its name. It does not always carry the paragraphs kept with the
    // block over to the next page with it, though the file asks it to (the
    // test below checks that it does).
    for (const Modelo& modelo : modelos)
        ConfereFolhas(modelo, Paginas(Arquivo(modelo, "pdf")), modelo.fechos);
}

// The text of rich text: escapes decoded, control words dropped, line and
// paragraph ends as blanks.
QString TextoDoRTF(std::string_view rtf)
{
    QString texto;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            texto += QChar(CaractereCp1252(static_cast<unsigned char>(c)));
            continue;
        }
        const char d = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (d == '\\' || d == '{' || d == '}') {
            texto += QLatin1Char(d);
            ++i;
        } else if (d == '\'') {
            texto += QChar(CaractereCp1252(static_cast<unsigned char>(std::stoi(std::string(rtf.substr(i + 2, 2)), nullptr, 16))));
            i += 3;
        } else {
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string_view palavra = rtf.substr(i + 1, j - i - 1);
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                ++j;
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            if (palavra == "par" || palavra == "line" || palavra == "cell")
                texto += QLatin1Char(' ');
            i = j - 1;
        }
    }
    return Normaliza(texto);
}

// The saved file itself asks an editor to keep them together: the
// paragraphs above each block of signatures, each kept whole and with the
// next one, hold the last clause and the closing formula, and the block is
// kept whole.
TEST_F(Signatures, TheRichTextAsksTheEditorToKeepThemOnOnePage)
{
    for (const Modelo& modelo : modelos) {
        SCOPED_TRACE(modelo.nome.toStdString());
        const std::string_view corpo = biblioteca.TextoContratoRTF(*biblioteca.ChaveRTF(modelo.categoria, modelo.titulo));
        // The paragraphs, each with its control words and its text.
        std::vector<std::pair<std::string, QString>> paragrafos;
        for (std::size_t p = corpo.find("\\pard"); p != std::string_view::npos;) {
            const std::size_t fim = corpo.find("\\pard", p + 5);
            const std::string_view paragrafo = corpo.substr(p + 5, fim == std::string_view::npos ? fim : fim - p - 5);
            const std::size_t branco = paragrafo.find_first_of(" {");
            paragrafos.emplace_back(std::string(paragrafo.substr(0, branco)), TextoDoRTF(paragrafo));
            p = fim;
        }
        int blocos = 0;
        for (std::size_t k = 0; k < paragrafos.size(); ++k) {
            if (paragrafos[k].first.rfind("\\ql", 0) != 0)
                continue;  // only the lines of a block are left-aligned
            ASSERT_LT(static_cast<qsizetype>(blocos), modelo.fechos.size());
            EXPECT_THAT(paragrafos[k].first, ::testing::HasSubstr("\\keep"));
            EXPECT_THAT(paragrafos[k].first, ::testing::Not(::testing::HasSubstr("\\keepn")));
            QString mantido = paragrafos[k].second;
            for (std::size_t a = k; a-- > 0 && paragrafos[a].first.find("\\keep\\keepn") != std::string::npos;)
                mantido = paragrafos[a].second + QLatin1Char(' ') + mantido;
            EXPECT_THAT(Compacto(mantido).toStdString(),
                        ::testing::HasSubstr(Compacto(modelo.fechos[blocos]).toStdString()));
            ++blocos;
        }
        EXPECT_EQ(blocos, modelo.fechos.size());
    }
}

// Opened in LibreOffice, a saved template lies on A4 inside the margins the
// viewer prints with, and all its text is Brazilian Portuguese, so that the
// editor checks its spelling in Portuguese.
TEST_F(Signatures, ASavedTemplateOpensInLibreOfficeOnA4InBrazilianPortuguese)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty()) << "LibreOffice is not installed (scripts/setup installs libreoffice-writer-nogui)";
    const Modelo& modelo = modelos.front();
    Mostra(modelo);
    plataforma.arquivoEscolhido = Arquivo(modelo, "rtf");
    form->bSaveClick();
    QTemporaryDir perfil;
    QProcess libreoffice;
    libreoffice.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + perfil.path(), QStringLiteral("--headless"),
                                QStringLiteral("--convert-to"), QStringLiteral("fodt"), QStringLiteral("--outdir"),
                                pasta.path(), plataforma.arquivoEscolhido});
    ASSERT_TRUE(libreoffice.waitForFinished(300000));
    QFile arquivo(Arquivo(modelo, "fodt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << "LibreOffice did not open the file";
    const QString odt = QString::fromUtf8(arquivo.readAll());

    // The page, in centimetres.
    static const QRegularExpression pagina(QStringLiteral("<style:page-layout-properties fo:page-width=\"([0-9.]+)in\" "
                                                          "fo:page-height=\"([0-9.]+)in\"[^>]*>"));
    const QRegularExpressionMatch m = pagina.match(odt);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble() * 2.54, 21.0, 0.01);
    EXPECT_NEAR(m.captured(2).toDouble() * 2.54, 29.7, 0.01);
    for (const char* margem : {"top", "bottom", "left", "right"}) {
        const QRegularExpression medida(QStringLiteral("fo:margin-%1=\"([0-9.]+)in\"").arg(QLatin1String(margem)));
        const QRegularExpressionMatch n = medida.match(m.captured(0));
        ASSERT_TRUE(n.hasMatch()) << margem;
        EXPECT_NEAR(n.captured(1).toDouble() * 2.54, 2.0, 0.01) << margem;
    }

    // The automatic styles that mark Brazilian Portuguese; every piece of
    // text stands in one of them.
    QStringList brasileiros;
    static const QRegularExpression estilo(QStringLiteral("<style:style style:name=\"([^\"]+)\"[^>]*>(.*?)</style:style>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto it = estilo.globalMatch(odt); it.hasNext();) {
        const auto e = it.next();
        if (e.captured(2).contains(QStringLiteral("fo:language=\"pt\" fo:country=\"BR\"")))
            brasileiros << e.captured(1);
    }
    const qsizetype inicio = odt.indexOf(QStringLiteral("<office:text"));
    ASSERT_GE(inicio, 0);
    const QString corpo = odt.mid(inicio);
    static const QRegularExpression trecho(QStringLiteral("<text:(p|span) text:style-name=\"([^\"]+)\">([^<]+)"));
    int trechos = 0;
    for (auto it = trecho.globalMatch(corpo); it.hasNext();) {
        const auto t = it.next();
        if (t.captured(3).trimmed().isEmpty())
            continue;
        ++trechos;
        EXPECT_TRUE(brasileiros.contains(t.captured(2))) << t.captured(3).toStdString();
    }
    EXPECT_GT(trechos, 10);
}

}  // namespace
}  // namespace ct
