#include "windows/visorhtml.h"

#include <QGuiApplication>
#include <QScreen>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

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

QFont FontePadrao()
{
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSizeF(10);
    return fonte;
}

}  // namespace

DocumentoSeparado SeparaEstilo(const QString& html)
{
    static const QRegularExpression bloco(QStringLiteral("<style\\b[^>]*>(.*?)</style\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    DocumentoSeparado doc;
    doc.corpo = html;
    for (auto m = bloco.match(doc.corpo); m.hasMatch(); m = bloco.match(doc.corpo, m.capturedStart())) {
        QString css = m.captured(1);
        css.replace(QStringLiteral("<!--"), QString()).replace(QStringLiteral("-->"), QString());
        doc.estilo += SemRegrasArroba(css) + QLatin1Char('\n');
        doc.corpo.remove(m.capturedStart(), m.capturedLength());
    }
    return doc;
}

VisorHTML::VisorHTML(QWidget* pai) : QTextEdit(pai)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    // White page; a border shows only while the view has the focus. The
    // border is always there, white when unfocused, so that taking the focus
    // does not move the text.
    setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; border: 1px solid white; }"
                                 "QTextEdit:focus { border: 1px solid #1f3a5f; }"));
    document()->setDefaultFont(FontePadrao());
}

void VisorHTML::CarregaDocumento(const QString& html)
{
    const DocumentoSeparado separado = SeparaEstilo(html);
    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(FontePadrao());
    // Preformatted text in Courier New, and the document's own sheet on top.
    doc->setDefaultStyleSheet(QStringLiteral("pre, code, tt { font-family: \"Courier New\"; }\n") + separado.estilo);
    doc->setHtml(separado.corpo);
    moveCursor(QTextCursor::Start);
}

bool VisorHTML::Localiza(const QString& texto)
{
    moveCursor(QTextCursor::Start);
    if (texto.isEmpty())
        return false;
    return find(texto);
}

void VisorHTML::Imprime(QPrinter& impressora) const
{
    // Qt's own printing adds a margin of its own on top of the printer's and
    // numbers the pages. Laying the copy out in pages of the whole paper,
    // with the margin on the root frame, gives exactly 2 cm on every side.
    // The copy is laid out at the resolution Qt lays out documents that have
    // no device of their own; printing scales each page onto the paper.
    std::unique_ptr<QTextDocument> copia(document()->clone());
    impressora.setFullPage(true);
    impressora.setPrintRange(QPrinter::AllPages);
    impressora.setFromTo(0, 0);
    const QScreen* tela = QGuiApplication::primaryScreen();
    const double dpi = tela ? qRound(tela->logicalDotsPerInchY()) : 100;
    QTextFrameFormat quadro = copia->rootFrame()->frameFormat();
    quadro.setMargin(kMargemImpressaoCm / 2.54 * dpi);
    quadro.setPadding(0);
    quadro.setBorder(0);
    copia->rootFrame()->setFrameFormat(quadro);
    copia->setPageSize(impressora.pageLayout().fullRectPoints().size() * (dpi / 72.0));
    copia->print(&impressora);
}

}  // namespace ct
