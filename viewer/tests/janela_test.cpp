// The main window on Qt's offscreen platform, with a fake desktop.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gmock/gmock.h>

#include "store/formstatus.h"
#include "tests/apoio.h"
#include "windows/configuracao.h"
#include "windows/contratos_main.h"
#include "windows/controles.h"
#include "windows/dialogolocalizar.h"
#include "windows/visorhtml.h"

namespace ct {
namespace {

using ::testing::ElementsAre;

// A line beginning with "==" opens a category and the lines after it are its keys; "Vazia" has
// none. Lines end in CR LF.
const char* const kIndice = "==Locação\r\nCasa\r\nLoja\r\n==Vazia\r\n==Venda\r\nCarro\r\nTerreno\r\n";
// Differs from the HTML index only in the first key. The save test, after choosing Casa, expects
// the RTF body stored under "casa rtf", so the two indexes are paired by position, not by name.
const char* const kIndiceRtf = "==Locação\r\ncasa rtf\r\nLoja\r\n==Vazia\r\n==Venda\r\nCarro\r\nTerreno\r\n";
// Each body begins with its [[key]] and ends with "{{". "multa" appears once in Casa (as "Multa"),
// twice in Loja, once in Carro, and not in Terreno; the search tests rely on these counts.
const char* const kHtml =
    "[[Casa]]<p class=MsoNormal align=center><b>LOCAÇÃO DA CASA</b></p><p class=MsoNormal>O aluguel é "
    "mensal. Multa de 10%.</p><pre>código</pre>{{\r\n"
    "[[Loja]]<p class=MsoNormal>Ponto comercial, sem multa alguma, nem MULTA.</p>{{\r\n"
    "[[Carro]]<p class=MsoNormal>Venda do veículo. Segue a <b>multa</b>.</p>{{\r\n"
    "[[Terreno]]<p class=MsoNormal>Terreno de esquina.</p>{{\r\n";
// In the RTF bodies the end mark is the escaped braces. The save test expects the body up to that
// mark, without the mark itself.
const char* const kRtf =
    "[[casa rtf]]\\pard\\qc\\b LOCA\\'c7\\'c3O DA CASA\\b0\\par\\{\\{\r\n"
    "[[Loja]]Loja\\{\\{\r\n[[Carro]]Carro\\{\\{\r\n[[Terreno]]Terreno\\{\\{\r\n";

// Returns an empty string when the file cannot be opened, so a missing file and an empty one
// compare the same.
std::string LeBytes(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Fixture order matters: the title is set before any window is built, CaminhoApp is set before
// CarregaDados, and the window is built only after the library has loaded.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineTituloAplicacao(QStringLiteral("Cartulo"));
        dados = std::make_unique<teste::PastaDados>(teste::Cp(kIndice), teste::Cp(kIndiceRtf), teste::Cp(kHtml),
                                                    teste::Cp(kRtf));
        biblioteca.CaminhoApp = dados->CaminhoApp();
        // A fatal failure here stops SetUp, and the test body is then not run.
        ASSERT_EQ(biblioteca.CarregaDados(), Biblioteca::Falha::nenhuma);
        form = std::make_unique<TformContratos>(biblioteca, plataforma, status);
        form->show();
    }

    // Only the plain text of the viewer, with all markup dropped.
    QString Mostrado() const { return form->html->toPlainText(); }

    // Sets the text and the direction in the find dialog, then calls the find handler directly.
    void Procura(const QString& texto, bool baixo)
    {
        form->FindDialog->DefineTexto(texto);
        form->FindDialog->DefineParaBaixo(baixo);
        form->FindDialogFind();
    }

    // Members are destroyed in reverse order: form goes first, before the status, the fake
    // desktop, the library it was given, and the data files on disk.
    std::unique_ptr<teste::PastaDados> dados;
    Biblioteca biblioteca;
    teste::PlataformaFalsa plataforma;
    Status status;
    std::unique_ptr<TformContratos> form;
};

QStringList Itens(const QComboBox* lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    return itens;
}

TEST_F(MainWindow, OpensOnTheFirstTemplateOfTheFirstCategory)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cartulo"));
    // Vazia stays in the list even though it holds no templates.
    EXPECT_EQ(Itens(form->cCategoria), QStringList({"Locação", "Vazia", "Venda"}));
    EXPECT_EQ(form->cCategoria->currentIndex(), 0);
    EXPECT_EQ(Itens(form->cContrato), QStringList({"Casa", "Loja"}));
    EXPECT_EQ(form->cContrato->currentIndex(), 0);
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("LOCAÇÃO DA CASA")));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("O aluguel é mensal.")));
}

TEST_F(MainWindow, TheWrappersStyleGivesTenPointTimesNewRoman)
{
    const QTextDocument* doc = form->html->document();
    // Block 0 is the centred heading and block 1 is the paragraph that follows it.
    const QTextBlock corpo = doc->findBlockByNumber(1);
    ASSERT_TRUE(corpo.text().startsWith(QStringLiteral("O aluguel")));
    const QFont fonte = corpo.charFormat().font();
    EXPECT_EQ(fonte.families().value(0), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(fonte.pointSizeF(), 10.0);
    EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The wrapper's sheet sets the paragraphs' margins to 0: Qt alone would
    // space every paragraph apart.
    for (const int n : {0, 1}) {
        EXPECT_EQ(doc->findBlockByNumber(n).blockFormat().topMargin(), 0.0) << n;
        EXPECT_EQ(doc->findBlockByNumber(n).blockFormat().bottomMargin(), 0.0) << n;
    }
    // Block 2 is the pre element's text, which is expected in a fixed-width face instead of the
    // body font.
    const QTextBlock pre = doc->findBlockByNumber(2);
    ASSERT_EQ(pre.text(), QStringLiteral("código"));
    EXPECT_EQ(pre.charFormat().font().families().value(0), QStringLiteral("Courier New"));
}

TEST_F(MainWindow, ChoosingACategoryAndATemplateShowsIt)
{
    form->cCategoria->setFocus();
    // Key_End jumps to the last category, Venda. Its template list is refilled, and the first
    // template, Carro, is shown.
    QTest::keyClick(form->cCategoria, Qt::Key_End);  // a choice by the user
    EXPECT_EQ(form->cCategoria->currentIndex(), 2);
    EXPECT_EQ(Itens(form->cContrato), QStringList({"Carro", "Terreno"}));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Venda do veículo")));
    QTest::keyClick(form->cContrato, Qt::Key_Down);
    EXPECT_EQ(form->cContrato->currentIndex(), 1);
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Terreno de esquina")));
}

TEST_F(MainWindow, AnEmptyCategoryShowsNothingAndSavesNothing)
{
    // The handler is called by hand after setCurrentIndex. An empty category leaves the template
    // list empty with index -1, and the save dialog is never opened.
    form->cCategoria->setCurrentIndex(1);
    form->cCategoriaChange();
    EXPECT_EQ(form->cContrato->count(), 0);
    EXPECT_EQ(form->cContrato->currentIndex(), -1);
    EXPECT_TRUE(Mostrado().trimmed().isEmpty());
    form->bSaveClick();
    EXPECT_EQ(plataforma.dialogosSalvar, 0);
    EXPECT_TRUE(plataforma.mensagens.empty());
}

// The search starts from Venda and goes up, reaching Casa in Locação. The accented capitals in the
// query match the same capitals in the text.
TEST_F(MainWindow, SearchFindsAccentedCapitalsAndSelectsThem)
{
    form->cCategoria->setCurrentIndex(2);
    form->cCategoriaChange();
    form->bFindClick();
    EXPECT_TRUE(form->FindDialog->isVisible());
    Procura(QStringLiteral("LOCAÇÃO"), false);
    EXPECT_EQ(form->cCategoria->currentIndex(), 0);
    EXPECT_EQ(form->cContrato->currentIndex(), 0);
    EXPECT_EQ(form->html->textCursor().selectedText(), QStringLiteral("LOCAÇÃO"));
    EXPECT_TRUE(form->isEnabled());
    // After the search the window is enabled again and no status window remains.
    EXPECT_EQ(status.formStatus(), nullptr);
    EXPECT_TRUE(form->FindDialog->isVisible());
    EXPECT_TRUE(plataforma.mensagens.empty());

    // Going down, "VEÍCULO" matches "veículo" in Carro. The selection keeps the document's own
    // letter case.
    Procura(QStringLiteral("VEÍCULO"), true);
    EXPECT_EQ(form->cCategoria->currentIndex(), 2);
    EXPECT_EQ(Itens(form->cContrato), QStringList({"Carro", "Terreno"}));
    EXPECT_EQ(form->html->textCursor().selectedText(), QStringLiteral("veículo"));
}

// Trace: the first hit is Casa (0,0), the second Loja (0,1), the third Carro (2,0), with the empty
// Vazia passed over. Terreno has no hit, so the fourth search ends at the last template instead of
// wrapping to Casa.
TEST_F(MainWindow, FindNextMovesToTheNextTemplateThenEndsWithoutWrapping)
{
    form->bFindClick();
    Procura(QStringLiteral("multa"), true);
    // The first hit is Casa, index 0 of category 0, so the pair built here is {0, 1}.
    EXPECT_EQ((PosBusca{form->cCategoria->currentIndex(), form->cContrato->currentIndex() + 1}), (PosBusca{0, 1}));
    EXPECT_EQ(form->html->textCursor().selectedText(), QStringLiteral("Multa"));
    Procura(QStringLiteral("multa"), true);
    EXPECT_EQ(form->cContrato->currentIndex(), 1);  // Loja holds it twice: reported once
    Procura(QStringLiteral("multa"), true);
    EXPECT_EQ(form->cCategoria->currentIndex(), 2);
    EXPECT_EQ(form->cContrato->currentIndex(), 0);
    Procura(QStringLiteral("multa"), true);
    EXPECT_FALSE(form->FindDialog->isVisible());
    ASSERT_EQ(plataforma.mensagens.size(), 1u);
    EXPECT_EQ(plataforma.mensagens[0].texto, QStringLiteral("Texto não encontrado"));
    // The "not found" box is owned by the main window, and it also closes the find dialog.
    EXPECT_EQ(plataforma.mensagens[0].dono, form.get());
    EXPECT_EQ(form->cCategoria->currentIndex(), 2);  // the last hit stays shown
    EXPECT_TRUE(form->isEnabled());
}

// Showing Venda by hand after the hit in Casa does not move the search: the next hit is still
// Loja, (0,1).
TEST_F(MainWindow, ChoosingATemplateByHandDoesNotMoveTheSearch)
{
    form->bFindClick();
    Procura(QStringLiteral("multa"), true);
    form->cCategoria->setCurrentIndex(2);
    form->cCategoriaChange();
    Procura(QStringLiteral("multa"), true);
    EXPECT_EQ(form->cCategoria->currentIndex(), 0);
    EXPECT_EQ(form->cContrato->currentIndex(), 1);
}

TEST_F(MainWindow, SearchingAnEmptyCategoryStartsBeyondIt)
{
    form->cCategoria->setCurrentIndex(1);
    form->cCategoriaChange();
    form->bFindClick();
    // bFindClick on the empty category Vazia starts the search at {1, 0}. Searching up from there,
    // the first template with a hit is Loja.
    EXPECT_EQ(form->posBusca, (PosBusca{1, 0}));
    Procura(QStringLiteral("multa"), false);
    EXPECT_EQ(form->cCategoria->currentIndex(), 0);
    EXPECT_EQ(form->cContrato->currentIndex(), 1);
}

TEST_F(MainWindow, SaveWritesHeaderBodyAndBraceThenOpensTheFile)
{
    QTemporaryDir pasta;
    plataforma.arquivoEscolhido = pasta.path() + QStringLiteral("/modelo.rtf");
    QFile antigo(plataforma.arquivoEscolhido);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // The old file is much longer than the new content. The exact byte comparison below proves the
    // file was truncated, not overwritten in place.
    antigo.write("conteúdo antigo bem mais longo que o novo, que deve sumir por inteiro ........................................................................................................................................................................");
    antigo.close();

    form->bSaveClick();
    // Header, then the RTF body without its end mark, then one closing brace.
    const std::string esperado = CabecalhoRTF() + "\\pard\\qc\\b LOCA\\'c7\\'c3O DA CASA\\b0\\par" + "}";
    EXPECT_EQ(LeBytes(plataforma.arquivoEscolhido), esperado);
    EXPECT_THAT(plataforma.abertos, ElementsAre(plataforma.arquivoEscolhido));
    EXPECT_TRUE(plataforma.mensagens.empty());
    // The listing includes hidden files, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"modelo.rtf"}));  // no temporary left
}

TEST_F(MainWindow, SaveOfAKeyWithoutBodyHoldsHeaderAndBraceOnly)
{
    QTemporaryDir pasta;
    plataforma.arquivoEscolhido = pasta.path() + QStringLiteral("/vazio.rtf");
    // The RTF key of the template chosen below (Venda's second, Terreno) is replaced by one with
    // no body in the RTF data. Only the header and the closing brace are then written.
    biblioteca.IndiceRTF[2][2] = "sem corpo";
    form->cCategoria->setCurrentIndex(2);
    form->cCategoriaChange();
    form->cContrato->setCurrentIndex(1);
    form->bSaveClick();
    EXPECT_EQ(LeBytes(plataforma.arquivoEscolhido), CabecalhoRTF() + "}");
    EXPECT_EQ(plataforma.abertos.size(), 1);
}

TEST_F(MainWindow, SaveReportsWhenNoProgramOpensTheFile)
{
    QTemporaryDir pasta;
    plataforma.arquivoEscolhido = pasta.path() + QStringLiteral("/modelo.rtf");
    // The file is still written when no program opens it, and the message is owned by the window.
    plataforma.abreComSucesso = false;
    form->bSaveClick();
    EXPECT_TRUE(QFileInfo::exists(plataforma.arquivoEscolhido));
    EXPECT_THAT(plataforma.Textos(), ElementsAre(QString::fromUtf8(textos::kSemLeitorRTF)));
    EXPECT_EQ(plataforma.mensagens[0].dono, form.get());
}

TEST_F(MainWindow, SaveThatCannotWriteReportsAndOpensNothing)
{
    // The folder does not exist, so the write fails; the error is reported and nothing is opened.
    plataforma.arquivoEscolhido = QStringLiteral("/nonexistent-folder-of-cartulo/modelo.rtf");
    form->bSaveClick();
    EXPECT_THAT(plataforma.Textos(), ElementsAre(QStringLiteral("Erro ao salvar arquivo")));
    EXPECT_TRUE(plataforma.abertos.isEmpty());
}

TEST_F(MainWindow, CancelledSaveDoesNothing)
{
    // An empty chosen name is how the fake desktop reports a cancelled dialog; the dialog is still
    // counted once.
    plataforma.arquivoEscolhido.clear();
    form->bSaveClick();
    EXPECT_EQ(plataforma.dialogosSalvar, 1);
    EXPECT_TRUE(plataforma.abertos.isEmpty());
    EXPECT_TRUE(plataforma.mensagens.empty());
}

TEST_F(MainWindow, LinksOpenTheTwoAddresses)
{
    form->Image2Click();
    form->Image3Click();
    EXPECT_THAT(plataforma.abertos, ElementsAre(QString::fromLatin1(kEnderecoOrvessa), QString::fromLatin1(kEnderecoMaralune)));
    EXPECT_TRUE(plataforma.mensagens.empty());
    // A real mouse click goes through the same path. A failed open is still recorded as the third
    // entry in abertos and reported once.
    plataforma.abreComSucesso = false;
    QTest::mouseClick(form->Image2, Qt::LeftButton);
    EXPECT_EQ(plataforma.abertos.size(), 3);
    EXPECT_THAT(plataforma.Textos(), ElementsAre(QString::fromUtf8(textos::kSemNavegador)));
    EXPECT_EQ(form->Image2->toolTip(), QStringLiteral("Orvessa"));
    EXPECT_EQ(form->Image3->toolTip(), QStringLiteral("Maralune"));
}

TEST_F(MainWindow, ControlsKeepTheirSidesOnResize)
{
    EXPECT_EQ(form->minimumSize(), QSize(622, 366));
    EXPECT_EQ(form->html->geometry(), QRect(0, 126, 622, 202));
    EXPECT_EQ(form->pButtons->geometry(), QRect(0, 328, 622, 38));
    // Width grows by 200 and height by 100. The viewer takes both, the button panel moves down by
    // 100, and the controls tied to the right edge keep their distance from it.
    form->resize(822, 466);
    QApplication::processEvents();
    EXPECT_EQ(form->html->geometry(), QRect(0, 126, 822, 302));
    EXPECT_EQ(form->pButtons->geometry(), QRect(0, 428, 822, 38));
    EXPECT_EQ(form->Image1->pos(), QPoint(670, 3));
    EXPECT_EQ(form->Label3->geometry(), QRect(709, 61, 76, 14));
    EXPECT_EQ(form->Label4->geometry(), QRect(701, 73, 82, 14));
    EXPECT_EQ(form->bSair->pos(), QPoint(669, 8));
    EXPECT_EQ(form->Image2->geometry(), QRect(520, 13, 92, 36));
    EXPECT_EQ(form->Image3->geometry(), QRect(496, 56, 117, 36));
    EXPECT_EQ(form->cContrato->geometry(), QRect(249, 101, 371, 21));
    EXPECT_EQ(form->bFind->geometry(), QRect(306, 8, 145, 25));
    EXPECT_EQ(form->iLogo->width(), 820);
    // A size below the minimum is held at the minimum.
    form->resize(300, 200);
    EXPECT_EQ(form->size(), QSize(622, 366));
}

TEST_F(MainWindow, ButtonsAndListsShowTheHandCursor)
{
    for (QWidget* w : std::initializer_list<QWidget*>{form->bSave, form->bPrint, form->bFind, form->bSair, form->cCategoria,
                                                     form->cContrato, form->Image2, form->Image3}) {
        // The hand cursor is a custom bitmap, so every control reports BitmapCursor as its shape.
        EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << w->objectName().toStdString();
    }
    EXPECT_EQ(form->bSave->text(), QStringLiteral("Salvar e Abrir para Edição"));
    EXPECT_EQ(form->bPrint->text(), QStringLiteral("Imprimir Contrato"));
    EXPECT_EQ(form->bFind->text(), QStringLiteral("Localizar Palavra"));
    EXPECT_EQ(form->bSair->text(), QStringLiteral("Sair do Programa"));
}

TEST_F(MainWindow, EnterPressesTheFocusedButton)
{
    plataforma.arquivoEscolhido.clear();  // the save dialog is cancelled
    // Each key is pressed once on each button. The two presses on save each open the cancelled
    // dialog, and print receives the template name.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(form->bSave, tecla);
        QTest::keyClick(form->bPrint, tecla);
    }
    EXPECT_EQ(plataforma.dialogosSalvar, 2);
    EXPECT_EQ(plataforma.documentoImpresso, QStringLiteral("Casa"));
    QTest::keyClick(form->bFind, Qt::Key_Return);
    EXPECT_TRUE(form->FindDialog->isVisible());
    // Keypad Enter arrives with KeypadModifier, and on the leave button it closes the window.
    QTest::keyClick(form->bSair, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, TabGoesThroughListsDocumentButtonsAndLinksWhichEnterOrSpaceOpen)
{
    EXPECT_EQ(form->focusWidget(), form->cCategoria);
    // The tab order runs after cCategoria, which holds the focus at start.
    const std::vector<QWidget*> ordem = {form->cContrato, form->html, form->bSave,  form->bPrint,
                                         form->bFind,     form->bSair, form->Image2, form->Image3};
    for (QWidget* proximo : ordem) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    // Return on one link and Space on the other each open its address, in that order.
    QTest::keyClick(form->Image2, Qt::Key_Return);
    QTest::keyClick(form->Image3, Qt::Key_Space);
    EXPECT_THAT(plataforma.abertos, ElementsAre(QString::fromLatin1(kEnderecoOrvessa), QString::fromLatin1(kEnderecoMaralune)));
}

TEST_F(MainWindow, ScreenReadersMeetNamedControlsAndLinksTheyCanPress)
{
    // A list is read with the label above it.
    for (const auto& [lista, rotulo] : {std::pair{form->cCategoria, "Categorias"}, {form->cContrato, "Contratos"}}) {
        // Each list must have exactly one label relation, the label above it.
        const auto rotulos = QAccessible::queryAccessibleInterface(lista)->relations(QAccessible::Label);
        ASSERT_EQ(rotulos.size(), 1);
        EXPECT_EQ(rotulos[0].first->text(QAccessible::Name), QString::fromLatin1(rotulo));
    }
    const std::pair<QWidget*, const char*> nomes[] = {
        {form->html, "Texto do modelo"},
        {form->bSave, "Salvar e Abrir para Edição"},
        {form->bPrint, "Imprimir Contrato"},
        {form->bFind, "Localizar Palavra"},
        {form->bSair, "Sair do Programa"},
        {form->Image2, "Página da Orvessa na Internet"},
        {form->Image3, "Página da Maralune na Internet"},
    };
    for (const auto& [controle, nome] : nomes) {
        QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(controle);
        ASSERT_NE(acesso, nullptr);
        EXPECT_EQ(acesso->text(QAccessible::Name), QString::fromUtf8(nome));
    }
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form->Image3);
    EXPECT_EQ(link->role(), QAccessible::Link);
    ASSERT_NE(link->actionInterface(), nullptr);
    // The press action alone, with no click, opens the address.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_THAT(plataforma.abertos, ElementsAre(QString::fromLatin1(kEnderecoMaralune)));
}

TEST_F(MainWindow, LeaveClosesTheWindow)
{
    form->bSairClick();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, PrintingGivesTwoCentimetreMargins)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    QTemporaryDir pasta;
    const QString pdf = pasta.path() + QStringLiteral("/contrato.pdf");
    // impressoraEscolhida makes the fake dialog accept; configuraImpressora then sends the output
    // to an A4 PDF file.
    plataforma.impressoraEscolhida = true;
    plataforma.configuraImpressora = [&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        impressora.setPageSize(QPageSize(QPageSize::A4));
        impressora.setPrintRange(QPrinter::PageRange);  // a range chosen in the dialog is not used
        impressora.setFromTo(2, 2);
    };
    form->bPrintClick();
    EXPECT_EQ(plataforma.documentoImpresso, QStringLiteral("Casa"));  // the dialog proposes its name
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(status.formStatus(), nullptr);
    ASSERT_TRUE(QFileInfo::exists(pdf));

    QProcess p;
    // -bbox writes each word with its box in points; the smallest xMin and yMin found are the
    // text's left and top edges.
    p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString caixas = QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_TRUE(caixas.contains(QStringLiteral("aluguel"))) << caixas.toStdString();
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"));
    // Starts at 1e9 so that any word lowers it; the contains check above ensures at least one word
    // was found.
    double esquerda = 1e9, topo = 1e9;
    for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
        const auto m = it.next();
        esquerda = std::min(esquerda, m.captured(1).toDouble());
        topo = std::min(topo, m.captured(2).toDouble());
    }
    // 2 / 2.54 × 72 ≈ 56.69 pt; each edge must fall within 1.5 pt of that.
    const double doisCm = 2.0 / 2.54 * 72.0;  // in points
    EXPECT_NEAR(esquerda, doisCm, 1.5);
    EXPECT_NEAR(topo, doisCm, 1.5);
}

TEST_F(MainWindow, CancelledPrintDoesNothing)
{
    // The fake print dialog is cancelled, and afterwards the window is still enabled with no
    // status window.
    plataforma.impressoraEscolhida = false;
    form->bPrintClick();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(status.formStatus(), nullptr);
}

TEST(EmptyLibrary, ShowsEmptyListsAndEverySearchFindsNothing)
{
    DefineTituloAplicacao(QStringLiteral("Cartulo"));
    Biblioteca vazia;
    teste::PlataformaFalsa plataforma;
    Status status;
    // Built from a library that was never loaded: both lists are empty, save opens no dialog, and
    // any search ends at once with the not-found box.
    TformContratos form(vazia, plataforma, status);
    EXPECT_EQ(form.cCategoria->count(), 0);
    EXPECT_EQ(form.cContrato->count(), 0);
    EXPECT_TRUE(form.html->toPlainText().trimmed().isEmpty());
    form.bSaveClick();
    EXPECT_EQ(plataforma.dialogosSalvar, 0);
    form.bFindClick();
    form.FindDialog->DefineTexto(QStringLiteral("x"));
    form.FindDialogFind();
    EXPECT_THAT(plataforma.Textos(), ElementsAre(QStringLiteral("Texto não encontrado")));
    EXPECT_FALSE(form.FindDialog->isVisible());
}

TEST(DocumentHeaders, AreExactlyTheirTexts)
{
    // The header is compared character for character, tabs included.
    EXPECT_EQ(CabecalhoHTML(), std::string("<html><style><!-- p.MsoNormal, li.MsoNormal, div.MsoNormal") + "\t" +
                                   "{mso-style-parent:" + "\"\"" + ";" + "\t" + "margin:0cm;" + "\t" +
                                   "font-size:10.0pt;" + "\t" + "font-family:" + "\"" + "Times New Roman" + "\"" + ";" +
                                   "\t" + "mso-fareast-font-family:" + "\"" + "Times New Roman" + "\"" +
                                   ";}--></style><body>");
    // Saved files declare Brazilian Portuguese (1046) as their language, as
    // the default and in the text, and A4 paper (11906 by 16838 twips) with
    // margins of 2 cm (1134 twips).
    EXPECT_EQ(CabecalhoRTF(), R"({\rtf1\ansi\ansicpg1252\deff0\deflang1046\deflangfe1033{\fonttbl{\f0\froman\fprq2\fcharset0 )"
                              R"(Times New Roman;}}{\stylesheet{ Normal;}{\s1 heading 1;}}{\*\generator Msftedit 5.41.15.1507;})"
                              R"(\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134)"
                              R"(\viewkind4\uc1\pard\lang1046\f0\fs20)");
}

TEST(DocumentView, StyleIsUnwrappedAndClearedOfAtRules)
{
    // SeparaEstilo takes the style element out of the page. It returns the sheet without its
    // comment wrapper and without at-rules, and the body with no style element left in it.
    const auto doc = SeparaEstilo(QStringLiteral(
        "<html><style><!-- @page Section1 {size:595pt 842pt; margin:2cm;} p.x {color:red;} @import url(a.css); "
        "div.y {font-size:8pt;} --></style><body><p>oi</p></body></html>"));
    EXPECT_FALSE(doc.estilo.contains(QStringLiteral("@")));
    EXPECT_FALSE(doc.estilo.contains(QStringLiteral("<!--")));
    EXPECT_TRUE(doc.estilo.contains(QStringLiteral("p.x {color:red;}")));
    EXPECT_TRUE(doc.estilo.contains(QStringLiteral("div.y {font-size:8pt;}")));
    EXPECT_EQ(doc.corpo, QStringLiteral("<html><body><p>oi</p></body></html>"));
}

TEST(DocumentView, AWrappedSheetWithAnAtRuleStillStylesTheDocument)
{
    // Word wraps its sheet in a comment and opens it with @page: Qt's engine
    // would read neither the rule after @page nor the margins of the wrapper.
    VisorHTML visor;
    // After the @page rule is removed, the p.Grande rule is applied. A paragraph with no class
    // still gets the default sheet's 10 pt size and its font.
    visor.CarregaDocumento(QStringLiteral(
        "<html><style><!-- @page Section1 {size:595.3pt 841.9pt; margin:70.85pt 3cm 70.85pt 3cm;}\n"
        "p.Grande {font-size:14.0pt; font-family:\"Courier New\";} --></style><body>"
        "<p class=Grande>grande</p><p>comum</p></body></html>"));
    const QTextBlock grande = visor.document()->findBlockByNumber(0);
    ASSERT_EQ(grande.text(), QStringLiteral("grande"));
    EXPECT_DOUBLE_EQ(grande.charFormat().font().pointSizeF(), 14.0);
    EXPECT_EQ(grande.charFormat().font().families().value(0), QStringLiteral("Courier New"));
    const QTextBlock comum = grande.next();
    EXPECT_DOUBLE_EQ(comum.charFormat().font().pointSizeF(), 10.0);
    EXPECT_EQ(comum.charFormat().font().families().value(0), QStringLiteral("Times New Roman"));
}

TEST(DocumentView, FindIgnoresCaseAndSelectsTheFirstOccurrence)
{
    VisorHTML visor;
    visor.CarregaDocumento(QStringLiteral("<p>Ação um.</p><p>Outra AÇÃO.</p>"));
    // The cursor is moved to the end first, yet the first match is at position 0, so Localiza
    // searches from the top of the document.
    visor.moveCursor(QTextCursor::End);
    ASSERT_TRUE(visor.Localiza(QStringLiteral("aÇão")));
    EXPECT_EQ(visor.textCursor().selectedText(), QStringLiteral("Ação"));
    EXPECT_EQ(visor.textCursor().selectionStart(), 0);
    // A search with no match returns false.
    EXPECT_FALSE(visor.Localiza(QStringLiteral("nada")));
}

TEST(StatusWindow, ShowsTheMessageOnTop)
{
    DefineTituloAplicacao(QStringLiteral("Cartulo"));
    Status status;
    // MostraStatus creates the stay-on-top window on demand. It has a fixed size and takes the
    // application title set above.
    status.MostraStatus(QStringLiteral("Aguarde. Localizando..."));
    ASSERT_NE(status.formStatus(), nullptr);
    EXPECT_EQ(status.formStatus()->lStatus->text(), QStringLiteral("Aguarde. Localizando..."));
    EXPECT_EQ(status.formStatus()->windowTitle(), QStringLiteral("Cartulo"));
    EXPECT_EQ(status.formStatus()->size(), QSize(269, 51));
    EXPECT_TRUE(status.formStatus()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(status.formStatus()->isVisible());
    // FechaStatus destroys the window, so formStatus is null again.
    status.FechaStatus();
    EXPECT_EQ(status.formStatus(), nullptr);
}

}  // namespace
}  // namespace ct
