// The main window: a category list, a template list, the formatted template,
// and the commands to save it as rich text, print it, find a word across the
// library and leave.
#pragma once

#include <QLabel>
#include <QPrinter>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/gravacao.h"
#include "store/busca.h"
#include "store/contratos_uteis.h"

class QComboBox;

namespace ct {

class AreaClicavel;
class BotaoCor;
class DialogoLocalizar;
class Plataforma;
class Status;
class VisorHTML;

// The document around a template's HTML body, as a Word-like page sets it.
std::string CabecalhoHTML();
// The rich-text document header; a saved file is this, the body and "}".
std::string CabecalhoRTF();

// The viewer's texts, as the user reads them.
namespace textos {
inline constexpr char kTitulo[] = "Cartulo";
inline constexpr char kImprimindo[] = "Aguarde. Imprimindo...";
inline constexpr char kLocalizando[] = "Aguarde. Localizando...";
inline constexpr char kNaoEncontrado[] = "Texto não encontrado";
inline constexpr char kErroSalvar[] = "Erro ao salvar arquivo";
inline constexpr char kSemLeitorRTF[] =
    "Erro. Não há um programa capaz de ler arquivos RTF instalado. É recomendado instalar o OpenOffice "
    "ou o Microsoft Office para editar este contrato.";
inline constexpr char kSemNavegador[] = "Erro. Para navegar na Internet é preciso ter um browser corretamente instalado";
}  // namespace textos

class TformContratos : public QWidget {
    Q_OBJECT
public:
    TformContratos(const Biblioteca& biblioteca, Plataforma& plataforma, Status& status);
    ~TformContratos() override;

    // The client area the controls are placed for (622 by 366), which is also
    // the smallest the window may become.
    static constexpr QSize kTamanho{622, 366};

    QWidget* pLogo;
    QLabel* iLogo;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image1;
    QLabel* Label3;
    QLabel* Label4;
    AreaClicavel* Image2;
    AreaClicavel* Image3;
    QComboBox* cCategoria;
    QComboBox* cContrato;
    QWidget* pButtons;
    QLabel* iButtons;
    BotaoCor* bSave;
    BotaoCor* bPrint;
    BotaoCor* bFind;
    BotaoCor* bSair;
    VisorHTML* html;
    DialogoLocalizar* FindDialog;

    // The search position: the shown template after the find button, the hit
    // after a search, past the end after a search that found nothing.
    PosBusca posBusca;

    void FormCreate();
    void cCategoriaChange();
    void cContratoChange();
    void bSaveClick();
    void bPrintClick();
    void bFindClick();
    void bSairClick();
    void FindDialogFind();
    void Image2Click();
    void Image3Click();

    // The system calls a save goes through; tests hand in ones that fail.
    void UsaChamadasArquivo(ChamadasArquivo& chamadas) { chamadas_ = &chamadas; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Posiciona();
    void PreencheContratos(int categoria);
    void MostraContrato();
    void AbreEndereco(const char* endereco);

    const Biblioteca& biblioteca_;
    Plataforma& plataforma_;
    Status& status_;
    Localizador localizador_;
    bool primeiraBusca_ = false;
    std::unique_ptr<QPrinter> impressora_;
    ChamadasArquivo chamadasReais_;
    ChamadasArquivo* chamadas_ = &chamadasReais_;
};

}  // namespace ct
