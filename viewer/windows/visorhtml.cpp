#include "windows/visorhtml.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>

namespace ct {
namespace {

// Drops every at-rule: "@page ... { ... }" with its nested blocks, or
// "@import ...;".
QString SemRegrasArroba(const QString& css)
{
    QString saida;
    qsizetype i = 0;
    while (i < css.size()) {
        if (css[i] != QLatin1Char('@')) {
            saida.append(css[i++]);
            continue;
        }
        qsizetype j = i;
        while (j < css.size() && css[j] != QLatin1Char('{') && css[j] != QLatin1Char(';'))
            ++j;
        if (j < css.size() && css[j] == QLatin1Char('{')) {
            int profundidade = 0;
            for (; j < css.size(); ++j) {
                if (css[j] == QLatin1Char('{'))
                    ++profundidade;
                else if (css[j] == QLatin1Char('}') && --profundidade == 0)
                    break;
            }
        }
        i = j + 1;
    }
    return saida;
}

// How far inside a page its clip lies: far below a dot of any printer (the
// layout runs at 720 dots per inch), above the layout's own rounding of
// positions (1/64 of a unit).
constexpr double kFolgaCorte = 1.0 / 16;

QFont FontePadrao()
{
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSizeF(10);
    return fonte;
}

}  // namespace

DocumentoSeparado SeparaEstilo(const QString& html)
{
    // One pass: each "<style ...>" up to its "</style>"; once a sheet has
    // no end, no later one has either.
    DocumentoSeparado doc;
    qsizetype desde = 0;
    for (;;) {
        qsizetype abre = html.indexOf(QLatin1String("<style"), desde, Qt::CaseInsensitive);
        while (abre >= 0 && abre + 6 < html.size() && html[abre + 6].isLetterOrNumber())
            abre = html.indexOf(QLatin1String("<style"), abre + 6, Qt::CaseInsensitive);
        const qsizetype fimAbre = abre < 0 ? -1 : html.indexOf(QLatin1Char('>'), abre);
        const qsizetype fecha = fimAbre < 0 ? -1 : html.indexOf(QLatin1String("</style"), fimAbre, Qt::CaseInsensitive);
        qsizetype fimFecha = fecha < 0 ? -1 : fecha + 7;
        while (fimFecha >= 0 && fimFecha < html.size() && html[fimFecha].isSpace())
            ++fimFecha;
        if (fimFecha < 0 || fimFecha >= html.size() || html[fimFecha] != QLatin1Char('>')) {
            doc.corpo += QStringView(html).mid(desde);
            return doc;
        }
        QString css = html.mid(fimAbre + 1, fecha - fimAbre - 1);
        css.replace(QStringLiteral("<!--"), QString()).replace(QStringLiteral("-->"), QString());
        doc.estilo += SemRegrasArroba(css) + QLatin1Char('\n');
        doc.corpo += QStringView(html).mid(desde, abre - desde);
        desde = fimFecha + 1;
    }
}

namespace {

enum class Marca { outra, tabela, linha, celula, parteDeTabela };

// The kind of a tag by its name (the letters after "<" or "</").
Marca TipoDaMarca(QStringView nome)
{
    auto eh = [&](const char* n) { return nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (eh("table"))
        return Marca::tabela;
    if (eh("tr"))
        return Marca::linha;
    if (eh("td") || eh("th"))
        return Marca::celula;
    if (eh("tbody") || eh("thead") || eh("tfoot") || eh("caption") || eh("col") || eh("colgroup"))
        return Marca::parteDeTabela;
    return Marca::outra;
}

// Breaks every paragraph longer than kMaxParagrafo at blanks.
void QuebraParagrafosLongos(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (QTextBlock bloco = doc.begin(); bloco.isValid(); bloco = bloco.next()) {
        if (bloco.length() <= kMaxParagrafo)
            continue;
        const QString texto = bloco.text();
        std::vector<qsizetype> cortes;
        for (qsizetype inicio = 0; texto.size() - inicio > kMaxParagrafo;) {
            const qsizetype branco = texto.lastIndexOf(QLatin1Char(' '), inicio + kMaxParagrafo - 1);
            qsizetype corte = branco > inicio ? branco + 1 : inicio + kMaxParagrafo;
            if (texto[corte - 1].isHighSurrogate())
                --corte;
            cortes.push_back(corte);
            inicio = corte;
        }
        const int posicao = bloco.position();
        // From the end, so that the earlier places stay where they were.
        for (auto it = cortes.rbegin(); it != cortes.rend(); ++it) {
            cursor.setPosition(posicao + static_cast<int>(*it));
            cursor.insertBlock();
        }
        for (std::size_t i = 0; i < cortes.size(); ++i)
            bloco = bloco.next();
    }
    cursor.endEditBlock();
}

}  // namespace

QString LimitaParaExibicao(const QString& html)
{
    QString saida;
    saida.reserve(std::min(html.size(), kMaxCaracteres) + 64);
    // For each table open: whether it is kept as a table.
    std::vector<bool> tabelas;
    int mantidas = 0;
    qsizetype i = 0;
    while (i < html.size() && saida.size() < kMaxCaracteres) {
        if (html[i] != QLatin1Char('<')) {
            qsizetype fim = html.indexOf(QLatin1Char('<'), i);
            if (fim < 0)
                fim = html.size();
            fim = std::min(fim, i + (kMaxCaracteres - saida.size()));
            saida += QStringView(html).mid(i, fim - i);
            i = fim;
            continue;
        }
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype fim = html.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype depois = fim < 0 ? html.size() : fim + 3;
            saida += QStringView(html).mid(i, depois - i);
            i = depois;
            continue;
        }
        const qsizetype fechaMarca = html.indexOf(QLatin1Char('>'), i);
        const qsizetype depois = fechaMarca < 0 ? html.size() : fechaMarca + 1;
        const bool fechamento = i + 1 < html.size() && html[i + 1] == QLatin1Char('/');
        qsizetype n = i + (fechamento ? 2 : 1);
        while (n < depois && html[n].isLetterOrNumber())
            ++n;
        const Marca tipo = TipoDaMarca(QStringView(html).mid(i + (fechamento ? 2 : 1), n - i - (fechamento ? 2 : 1)));
        bool mantem = true;
        if (tipo == Marca::tabela && !fechamento) {
            mantem = mantidas < kMaxTabelasAninhadas;
            tabelas.push_back(mantem);
            mantidas += mantem;
        } else if (tipo == Marca::tabela && !tabelas.empty()) {
            mantem = tabelas.back();
            mantidas -= mantem;
            tabelas.pop_back();
        } else if (tipo != Marca::outra && !tabelas.empty() && !tabelas.back()) {
            mantem = false;
            if (!fechamento && tipo == Marca::linha)
                saida += QLatin1String("<br>");
            else if (!fechamento && tipo == Marca::celula)
                saida += QLatin1Char(' ');
        }
        if (mantem)
            saida += QStringView(html).mid(i, depois - i);
        i = depois;
    }
    return saida;
}

namespace {

// What a paged copy keeps of a paragraph, as block format properties.
constexpr int kMantemInteiro = QTextFormat::UserProperty + 1;
constexpr int kMantemComSeguinte = QTextFormat::UserProperty + 2;
// The same, as the bits of the user state the HTML reader hands them in.
constexpr int kBitInteiro = 1;
constexpr int kBitComSeguinte = 2;

// The keeping a tag's style asks for: page-break-inside and
// page-break-after "avoid", as Word writes "keep lines together" and "keep
// with next". Bits of kBitInteiro and kBitComSeguinte.
int MantemPedido(const QString& marca, qsizetype& inicioValor, qsizetype& fimValor, QChar& aspas)
{
    static const QRegularExpression estilo(QStringLiteral("\\bstyle\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\"|([^\\s>'\"]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = estilo.match(marca);
    if (!m.hasMatch())
        return 0;
    const int grupo = m.capturedStart(1) >= 0 ? 1 : m.capturedStart(2) >= 0 ? 2 : 3;
    inicioValor = m.capturedStart(grupo);
    fimValor = m.capturedEnd(grupo);
    aspas = grupo == 1 ? QLatin1Char('\'') : grupo == 2 ? QLatin1Char('"') : QChar();
    int bits = 0;
    for (const QStringView declaracao : m.capturedView(grupo).split(QLatin1Char(';'))) {
        const qsizetype doisPontos = declaracao.indexOf(QLatin1Char(':'));
        if (doisPontos < 0 || declaracao.mid(doisPontos + 1).trimmed().compare(QLatin1String("avoid"), Qt::CaseInsensitive) != 0)
            continue;
        const QStringView nome = declaracao.left(doisPontos).trimmed();
        if (nome.compare(QLatin1String("page-break-inside"), Qt::CaseInsensitive) == 0)
            bits |= kBitInteiro;
        else if (nome.compare(QLatin1String("page-break-after"), Qt::CaseInsensitive) == 0)
            bits |= kBitComSeguinte;
    }
    return bits;
}

// Qt's HTML reader knows page breaks that must happen, not the ones to
// avoid: a tag whose style asks to keep its paragraph gets the request
// added as the user state of the paragraph, which the reader does keep.
// False when the document asks for nothing.
bool PassaPedidosDeManter(QString& html)
{
    const QLatin1String chave("page-break-");
    if (!html.contains(chave, Qt::CaseInsensitive))
        return false;
    QString saida;
    saida.reserve(html.size() + 64);
    qsizetype copiado = 0;
    bool pediu = false;
    for (qsizetype abre = html.indexOf(QLatin1Char('<')); abre >= 0;) {
        const qsizetype fecha = html.indexOf(QLatin1Char('>'), abre);
        if (fecha < 0)
            break;
        if (QStringView(html).mid(abre, fecha - abre).contains(chave, Qt::CaseInsensitive)) {
            const QString marca = html.mid(abre, fecha - abre);
            qsizetype inicioValor = 0, fimValor = 0;
            QChar aspas;
            if (const int bits = MantemPedido(marca, inicioValor, fimValor, aspas)) {
                saida += QStringView(html).mid(copiado, abre + inicioValor - copiado);
                if (aspas.isNull())
                    saida += QLatin1Char('"');
                saida += QStringView(marca).mid(inicioValor, fimValor - inicioValor);
                saida += QStringLiteral(";-qt-user-state:%1").arg(bits);
                if (aspas.isNull())
                    saida += QLatin1Char('"');
                copiado = abre + fimValor;
                pediu = true;
            }
        }
        abre = html.indexOf(QLatin1Char('<'), fecha);
    }
    saida += QStringView(html).mid(copiado);
    html = std::move(saida);
    return pediu;
}

// Moves the requests from the paragraphs' user state to their format,
// where a copy of the document keeps them.
void GuardaPedidosDeManter(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock bloco = doc.begin(); bloco.isValid(); bloco = bloco.next()) {
        const int bits = bloco.userState();
        if (bits <= 0)
            continue;
        QTextBlockFormat formato;
        if (bits & kBitInteiro)
            formato.setProperty(kMantemInteiro, true);
        if (bits & kBitComSeguinte)
            formato.setProperty(kMantemComSeguinte, true);
        cursor.setPosition(bloco.position());
        cursor.mergeBlockFormat(formato);
        bloco.setUserState(-1);
    }
}

}  // namespace

VisorHTML::VisorHTML(QWidget* pai) : QTextEdit(pai)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    // Read only: Tab moves on to the next control.
    setTabChangesFocus(true);
    // White page; a border shows only while the view has the focus. The
    // border is always there, white when unfocused, so that taking the focus
    // does not move the text.
    setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; border: 1px solid white; }"
                                 "QTextEdit:focus { border: 1px solid #1f3a5f; }"));
    document()->setDefaultFont(FontePadrao());
}

void VisorHTML::CarregaDocumento(const QString& html)
{
    QString limitado = LimitaParaExibicao(html);
    const bool pedeManter = PassaPedidosDeManter(limitado);
    const DocumentoSeparado separado = SeparaEstilo(limitado);
    // Built apart from the view, so that no layout runs before the long
    // paragraphs are broken; then it takes the old document's place.
    auto* doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(FontePadrao());
    // Preformatted text in Courier New, and the document's own sheet on top.
    doc->setDefaultStyleSheet(QStringLiteral("pre, code, tt { font-family: \"Courier New\"; }\n") + separado.estilo);
    doc->setHtml(separado.corpo);
    if (pedeManter)
        GuardaPedidosDeManter(*doc);
    QuebraParagrafosLongos(*doc);
    // The view deletes a document it made itself; the ones made here go now.
    QPointer<QTextDocument> antigo = document();
    setDocument(doc);
    if (antigo && antigo->parent() == this)
        delete antigo;
    moveCursor(QTextCursor::Start);
}

bool VisorHTML::Localiza(const QString& texto)
{
    moveCursor(QTextCursor::Start);
    if (texto.isEmpty())
        return false;
    return find(texto);
}

namespace {

// Where the layout places a paragraph's lines from, in the document.
QPointF Origem(const QTextDocument& doc, const QTextBlock& bloco)
{
    return doc.documentLayout()->blockBoundingRect(bloco).topLeft();
}

// The top of a paragraph's first line and the foot of its last one, in the
// document: a line that would cross a page's foot starts the next page.
double Topo(const QTextDocument& doc, const QTextBlock& bloco)
{
    const QTextLayout* layout = bloco.layout();
    const double origem = Origem(doc, bloco).y();
    return layout && layout->lineCount() > 0 ? origem + layout->lineAt(0).y() : origem;
}

double Base(const QTextDocument& doc, const QTextBlock& bloco)
{
    const QTextLayout* layout = bloco.layout();
    if (!layout || layout->lineCount() == 0)
        return Origem(doc, bloco).y();
    const QTextLine ultima = layout->lineAt(layout->lineCount() - 1);
    return Origem(doc, bloco).y() + ultima.y() + ultima.height();
}

int Pagina(double y, double altura)
{
    return static_cast<int>(std::floor(y / altura));
}

bool Mantem(const QTextBlock& bloco, int propriedade)
{
    return bloco.blockFormat().boolProperty(propriedade);
}

// The paragraphs a document keeps on one page: each run of paragraphs kept
// with the next one, down to the first that is not, and each paragraph kept
// whole. Where such a group would be broken by the foot of a page and fits
// on one page, it starts the next page; where it does not fit, the page
// breaks within it as anywhere else.
void MantemJuntos(QTextDocument& doc, double altura)
{
    // Measured on the whole layout: one made only as far as a paragraph may
    // leave its last line on a page that the whole one moves to the next.
    doc.pageCount();
    for (QTextBlock bloco = doc.begin(); bloco.isValid();) {
        QTextBlock fim = bloco;
        while (Mantem(fim, kMantemComSeguinte) && fim.next().isValid())
            fim = fim.next();
        const bool grupo = fim != bloco || Mantem(bloco, kMantemInteiro);
        // A page break can stand only before a paragraph of the page's own
        // flow, not before one inside a table.
        QTextCursor cursor(bloco);
        if (grupo && cursor.currentFrame() == doc.rootFrame()) {
            const double topo = Topo(doc, bloco) + kFolgaCorte;
            const double base = Base(doc, fim) - kFolgaCorte;
            if (Pagina(topo, altura) != Pagina(base, altura) && base - topo <= altura) {
                QTextBlockFormat quebra;
                quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.mergeBlockFormat(quebra);
                doc.pageCount();
            }
        }
        bloco = fim.next();
    }
}

// A date blank, "____/____/______", is never broken at its "/": a word
// joiner follows every "/" that stands between two underscores.
void JuntaDatas(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock bloco = doc.begin(); bloco.isValid(); bloco = bloco.next()) {
        const QString texto = bloco.text();
        for (qsizetype i = texto.size() - 2; i >= 1; --i) {
            if (texto[i] == QLatin1Char('/') && texto[i - 1] == QLatin1Char('_') && texto[i + 1] == QLatin1Char('_')) {
                cursor.setPosition(bloco.position() + static_cast<int>(i) + 1);
                cursor.insertText(QString(QChar(0x2060)));
            }
        }
    }
}

// Where the lines of a paginated copy fall, and the drawing of one page so
// that each line stands on one page only.
//
// The layout draws a paragraph from the last of its lines that lies wholly
// above the clip, and every line that touches the clip's lower edge: the
// first line of the next page, which starts right on that edge, and the line
// that ends a paragraph's part on the page before. Clipped away they do not
// show, but a PDF keeps clipped text, so each would stand in the file twice.
// The clip is therefore kept a hair inside the page, and a paragraph that
// goes on from an earlier page is drawn here line by line instead.
class Paginas {
public:
    Paginas(QTextDocument& doc, double altura) : doc_(doc), altura_(altura)
    {
        partidos_.resize(static_cast<std::size_t>(std::max(doc.pageCount(), 1)));
        for (QTextBlock bloco = doc.begin(); bloco.isValid(); bloco = bloco.next()) {
            const QTextLayout* layout = bloco.layout();
            if (!layout || layout->lineCount() == 0)
                continue;
            const int de = Pagina(Topo(doc, bloco) + kFolgaCorte, altura_);
            const int ate = Pagina(Base(doc, bloco) - kFolgaCorte, altura_);
            for (int n = de + 1; n <= ate && n < static_cast<int>(partidos_.size()); ++n)
                partidos_[static_cast<std::size_t>(n)].push_back(bloco);
        }
    }

    void Desenha(QPainter& pintor, int n)
    {
        const QRectF corte(0, n * altura_, doc_.pageSize().width(), altura_);
        pintor.setClipRect(corte);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = corte.adjusted(0, kFolgaCorte, 0, -kFolgaCorte);
        contexto.palette.setColor(QPalette::Text, Qt::black);

        // The paragraphs that go on from an earlier page leave the layout's
        // drawing: their lines are moved for it below the page, where it
        // draws none of them, and put back.
        const auto& partidos = partidos_[static_cast<std::size_t>(n)];
        std::vector<std::vector<QPointF>> lugares;
        for (const QTextBlock& bloco : partidos) {
            QTextLayout* layout = bloco.layout();
            const double abaixo = corte.bottom() - Origem(doc_, bloco).y() + altura_;
            auto& lugar = lugares.emplace_back();
            for (int i = 0; i < layout->lineCount(); ++i) {
                QTextLine linha = layout->lineAt(i);
                lugar.push_back(linha.position());
                linha.setPosition(QPointF(linha.x(), abaixo));
            }
        }
        doc_.documentLayout()->draw(&pintor, contexto);

        for (std::size_t k = 0; k < partidos.size(); ++k) {
            QTextLayout* layout = partidos[k].layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                layout->lineAt(i).setPosition(lugares[k][static_cast<std::size_t>(i)]);
            const QPointF origem = Origem(doc_, partidos[k]);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine linha = layout->lineAt(i);
                const double topo = origem.y() + linha.y();
                if (topo + linha.height() > contexto.clip.top() && topo < contexto.clip.bottom()) {
                    pintor.setPen(contexto.palette.color(QPalette::Text));
                    linha.draw(&pintor, origem);
                }
            }
        }
    }

private:
    QTextDocument& doc_;
    double altura_;
    // For each page, the paragraphs that begin on an earlier one.
    std::vector<std::vector<QTextBlock>> partidos_;
};

}  // namespace

void VisorHTML::Imprime(QPrinter& impressora) const
{
    // The copy is laid out at 720 dots per inch, where 10 pt is exactly 100
    // dots: on the screen's 96 dots per inch it would be 13 pixels, which
    // printed as 9.75 pt. Glyphs are placed by their design widths, as a word
    // processor places them, not at whole pixels. Each page is then drawn
    // scaled onto the paper inside 2 cm margins.
    constexpr double kDpiLayout = 720.0;
    QImage referencia(1, 1, QImage::Format_RGB32);
    referencia.setDotsPerMeterX(qRound(kDpiLayout / 0.0254));
    referencia.setDotsPerMeterY(qRound(kDpiLayout / 0.0254));

    std::unique_ptr<QTextDocument> copia(document()->clone());
    JuntaDatas(*copia);
    copia->documentLayout()->setPaintDevice(&referencia);
    copia->setUseDesignMetrics(true);
    copia->setDocumentMargin(0);

    impressora.setFullPage(true);
    impressora.setPrintRange(QPrinter::AllPages);
    impressora.setFromTo(0, 0);
    const double margem = kMargemImpressaoCm / 2.54 * kDpiLayout;
    const QSizeF papel = impressora.pageLayout().fullRectPoints().size() * (kDpiLayout / 72.0);
    const QSizeF pagina(papel.width() - 2 * margem, papel.height() - 2 * margem);
    copia->setPageSize(pagina);
    MantemJuntos(*copia, pagina.height());
    Paginas paginas(*copia, pagina.height());

    QPainter pintor(&impressora);
    if (!pintor.isActive())
        return;
    const double escalaX = impressora.logicalDpiX() / kDpiLayout;
    const double escalaY = impressora.logicalDpiY() / kDpiLayout;
    for (int n = 0; n < copia->pageCount(); ++n) {
        if (n > 0 && !impressora.newPage())
            return;
        pintor.save();
        pintor.scale(escalaX, escalaY);
        pintor.translate(margem, margem - n * pagina.height());
        paginas.Desenha(pintor, n);
        pintor.restore();
    }
}

}  // namespace ct
