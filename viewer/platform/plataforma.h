// What the viewer asks of the desktop: message boxes, the save and print
// dialogs, and opening a file or a web address with the user's program.
// The windows talk to this interface only, so tests hand them a fake.
#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QPrinter;
class QTranslator;
class QWidget;

namespace ct {

class Plataforma {
public:
    virtual ~Plataforma() = default;

    // A modal box with an error icon and an OK button, captioned with the
    // application's title.
    virtual void MensagemErro(QWidget* dono, const QString& texto) = 0;

    // The save dialog for a rich-text file; empty when cancelled.
    virtual QString EscolheArquivoRTF(QWidget* dono) = 0;

    // The print dialog for the document named documento (a template's
    // title); false when cancelled. The printer and settings chosen in it
    // are left in impressora.
    virtual bool EscolheImpressora(QWidget* dono, QPrinter& impressora, const QString& documento) = 0;

    // Opens a file or a web address with the program the desktop associates
    // with it. resultado runs once, with false when that could not be done;
    // what the program does later (its exit) is not reported.
    virtual void Abre(const QString& alvo, std::function<void(bool)> resultado) = 0;
};

// The real desktop: Qt's dialogs and xdg-open.
class PlataformaQt : public Plataforma {
public:
    void MensagemErro(QWidget* dono, const QString& texto) override;
    // Opens in the user's documents folder (the home folder when there is
    // none), then in the folder of the file saved last.
    QString EscolheArquivoRTF(QWidget* dono) override;
    // Offers the whole document only (every page prints), and proposes, for
    // printing to a file, the document's name with ".pdf" in the user's
    // documents folder.
    bool EscolheImpressora(QWidget* dono, QPrinter& impressora, const QString& documento) override;
    void Abre(const QString& alvo, std::function<void(bool)> resultado) override;

private:
    QString pastaSalvar_;
};

// The user's documents folder, or the home folder when it does not exist.
QString PastaDocumentos();

// The application's title: the caption of every window and message box.
// Kept apart from Qt's application display name, which Qt would append to
// the title of every dialog ("Salvar modelo de Contrato — Cartulo").
QString TituloAplicacao();
void DefineTituloAplicacao(const QString& titulo);

// Dates and numbers in Qt's dialogs (a file's date and size in the file
// dialog) follow the system's locale, which Qt reads from the environment:
// unless the user chose one for everything (LC_ALL), they are written the
// Brazilian way ("4,83 KiB"). Run before the application object exists.
void PreparaFormasBrasileiras();

// Makes Qt's own dialogs and buttons speak Brazilian Portuguese: the
// toolkit's translations for pt_BR (or plain pt where there is no Brazilian
// one) and the Brazilian locale. Run once, right after the application
// object exists. Returns the translator it installed (owned by the
// application), or null when the translations are not on this machine.
QTranslator* InstalaTraducoes(QCoreApplication& aplicacao);

}  // namespace ct
