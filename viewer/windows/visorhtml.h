// The document view: shows an HTML document given as a string, finds a text
// in it and prints it, on Qt's rich-text engine.
#pragma once

#include <QString>
#include <QTextEdit>

class QPrinter;

namespace ct {

// A document split into its style sheet and the rest. Qt's engine reads a
// <style> only without the "<!-- -->" that Word-like documents wrap it in,
// and gives up on the sheet at the first at-rule such as "@page": the sheet
// is taken out, unwrapped and cleared of at-rules, and handed over apart.
struct DocumentoSeparado {
    QString estilo;
    QString corpo;
};
DocumentoSeparado SeparaEstilo(const QString& html);

// What the view hands to Qt's rich-text layout. The layout's time grows
// about threefold with every level of tables inside tables, and its parser
// and line breaker take seconds over a body of many megabytes. Real
// templates come nowhere near either bound: tables deeper than
// kMaxTabelasAninhadas lose their table structure (their cells' text stays,
// apart by a blank, their rows by a line break), and the text beyond
// kMaxCaracteres is not shown. A cut never falls inside a tag.
inline constexpr int kMaxTabelasAninhadas = 8;
inline constexpr qsizetype kMaxCaracteres = 1'000'000;
QString LimitaParaExibicao(const QString& html);

// The longest paragraph the layout gets: a longer one is broken into
// paragraphs of at most this many characters at a blank. Qt lays a
// paragraph out in one piece, in time that grows faster than its length.
inline constexpr int kMaxParagrafo = 16384;

class VisorHTML : public QTextEdit {
    Q_OBJECT
public:
    explicit VisorHTML(QWidget* pai = nullptr);

    // Shows the document (no base address).
    void CarregaDocumento(const QString& html);

    // Finds the text with letter case ignored, selects its first occurrence
    // in the document and scrolls to it. False when it does not occur.
    bool Localiza(const QString& texto);

    // Prints every page with 2 cm margins on each side, at scale 1: the
    // text at exactly the size its format gives (10 pt by default).
    void Imprime(QPrinter& impressora) const;

    static constexpr double kMargemImpressaoCm = 2.0;
};

}  // namespace ct
