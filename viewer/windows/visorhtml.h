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

class VisorHTML : public QTextEdit {
    Q_OBJECT
public:
    explicit VisorHTML(QWidget* pai = nullptr);

    // Shows the document (no base address).
    void CarregaDocumento(const QString& html);

    // Finds the text with letter case ignored, selects its first occurrence
    // in the document and scrolls to it. False when it does not occur.
    bool Localiza(const QString& texto);

    // Prints every page with 2 cm margins on each side, at scale 1.
    void Imprime(QPrinter& impressora) const;

    static constexpr double kMargemImpressaoCm = 2.0;
};

}  // namespace ct
