#include "windows/contratos_main.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>

#include "platform/plataforma.h"
#include "store/cp1252.h"
#include "store/formstatus.h"
#include "windows/configuracao.h"
#include "windows/controles.h"
#include "windows/dialogolocalizar.h"
#include "windows/figuras.h"
#include "windows/visorhtml.h"

namespace ct {
namespace {

QString DoCp1252(std::string_view bytes)
{
    QString texto(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i)
        texto[i] = QChar(CaractereCp1252(static_cast<unsigned char>(bytes[i])));
    return texto;
}

QFont Fonte(const char* familia, int pixels, bool negrito = false)
{
    QFont fonte(QString::fromLatin1(familia));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// The two bars' heights: the banner with the lists on top, the buttons at the
// foot; the controls are placed for a 622 by 366 client area, and the document
// view takes what lies between the bars.
constexpr int kAlturaLogo = 126;
constexpr int kAlturaBotoes = 38;

}  // namespace

std::string CabecalhoHTML()
{
    return "<html><style><!-- p.MsoNormal, li.MsoNormal, div.MsoNormal\t{mso-style-parent:\"\";\tmargin:0cm;"
           "\tfont-size:10.0pt;\tfont-family:\"Times New Roman\";\tmso-fareast-font-family:\"Times New Roman\";}"
           "--></style><body>";
}

std::string CabecalhoRTF()
{
    // An editor lays the pages out as the viewer prints them, on A4 inside
    // 2 cm margins (1134 twips), and checks the text as Brazilian Portuguese:
    // editors read the language from the text itself (\lang), not from the
    // default (\deflang), and the paper from the document.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046\\deflangfe1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 "
           "Times New Roman;}}{\\stylesheet{ Normal;}{\\s1 heading 1;}}{\\*\\generator Msftedit 5.41.15.1507;}"
           "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"
           "\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20";
}

TformContratos::TformContratos(const Biblioteca& biblioteca, Plataforma& plataforma, Status& status)
    : biblioteca_(biblioteca), plataforma_(plataforma), status_(status), localizador_(biblioteca)
{
    setObjectName(QStringLiteral("formContratos"));
    setFont(Fonte("MS Sans Serif", 11));
    setAutoFillBackground(true);
    resize(kTamanho);
    setMinimumSize(kTamanho);

    pLogo = new QWidget(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    pLogo->setAutoFillBackground(true);
    QPalette branco = pLogo->palette();
    branco.setColor(QPalette::Window, Qt::white);
    pLogo->setPalette(branco);
    iLogo = new QLabel(pLogo);
    iLogo->setObjectName(QStringLiteral("iLogo"));

    Image1 = new QLabel(pLogo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(FiguraLogo());
    Image1->resize(Image1->pixmap().size());

    auto rotulo = [this](const char* nome, const QString& texto, QFont fonte, Qt::Alignment alinhamento) {
        auto* l = new QLabel(texto, pLogo);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(fonte);
        l->setAlignment(alinhamento | Qt::AlignVCenter);
        return l;
    };
    Label1 = rotulo("Label1", QStringLiteral("Categorias"), Fonte("Arial", 13, true), Qt::AlignLeft);
    Label2 = rotulo("Label2", QStringLiteral("Contratos"), Fonte("Arial", 13, true), Qt::AlignLeft);
    Label3 = rotulo("Label3", QStringLiteral("Programação:"), Fonte("Arial", 11, true), Qt::AlignRight);
    Label4 = rotulo("Label4", QString::fromUtf8(kProgramador), Fonte("Arial", 11), Qt::AlignRight);
    Label1->setGeometry(3, 83, 68, 16);
    Label2->setGeometry(249, 83, 60, 16);

    const QCursor mao = CursorMao();
    Image2 = new AreaClicavel(pLogo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(520, 13, 92, 36);
    Image2->setToolTip(QStringLiteral("Orvessa"));
    Image2->setCursor(mao);
    Image3 = new AreaClicavel(pLogo);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(496, 56, 117, 36);
    Image3->setToolTip(QStringLiteral("Maralune"));
    Image3->setCursor(mao);

    cCategoria = new QComboBox(pLogo);
    cCategoria->setObjectName(QStringLiteral("cCategoria"));
    cCategoria->setGeometry(3, 101, 242, 21);
    cContrato = new QComboBox(pLogo);
    cContrato->setObjectName(QStringLiteral("cContrato"));
    cContrato->setGeometry(249, 101, 371, 21);
    for (QComboBox* lista : {cCategoria, cContrato}) {
        lista->setEditable(false);
        lista->setCursor(mao);
        lista->setMaxVisibleItems(20);
    }

    pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    pButtons->setAutoFillBackground(true);
    pButtons->setPalette(branco);
    iButtons = new QLabel(pButtons);
    iButtons->setObjectName(QStringLiteral("iButtons"));
    auto botao = [this, &mao](const char* nome, const char* legenda, int esquerda) {
        auto* b = new BotaoCor(QString::fromUtf8(legenda), pButtons);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(esquerda, 8, 145, 25);
        b->setCursor(mao);
        return b;
    };
    bSave = botao("bSave", "Salvar e Abrir para Edição", 8);
    bPrint = botao("bPrint", "Imprimir Contrato", 157);
    bFind = botao("bFind", "Localizar Palavra", 306);
    bSair = botao("bSair", "Sair do Programa", 469);

    html = new VisorHTML(this);
    html->setObjectName(QStringLiteral("html"));

    FindDialog = new DialogoLocalizar(this);

    // For the keyboard and for screen readers: the lists are named by the
    // labels above them (a screen reader reads a list's label, then its
    // entry), the other controls without a caption by names of their own;
    // Tab goes through the lists, the document, the buttons and then the
    // two links.
    Label1->setBuddy(cCategoria);
    Label2->setBuddy(cContrato);
    html->setAccessibleName(QStringLiteral("Texto do modelo"));
    Image2->setAccessibleName(QStringLiteral("Página da Orvessa na Internet"));
    Image3->setAccessibleName(QStringLiteral("Página da Maralune na Internet"));
    QWidget* const ordem[] = {cCategoria, cContrato, html, bSave, bPrint, bFind, bSair, Image2, Image3};
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    cCategoria->setFocus();

    connect(cCategoria, &QComboBox::activated, this, [this] { cCategoriaChange(); });
    connect(cContrato, &QComboBox::activated, this, [this] { cContratoChange(); });
    connect(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
    connect(bPrint, &QPushButton::clicked, this, [this] { bPrintClick(); });
    connect(bFind, &QPushButton::clicked, this, [this] { bFindClick(); });
    connect(bSair, &QPushButton::clicked, this, [this] { bSairClick(); });
    connect(Image2, &AreaClicavel::clicado, this, [this] { Image2Click(); });
    connect(Image3, &AreaClicavel::clicado, this, [this] { Image3Click(); });
    connect(FindDialog, &DialogoLocalizar::localizar, this, [this] { FindDialogFind(); });

    Posiciona();
    FormCreate();
}

TformContratos::~TformContratos() = default;

void TformContratos::FormCreate()
{
    setWindowTitle(TituloAplicacao());
    cCategoria->clear();
    for (const auto& categoria : biblioteca_.Indice)
        cCategoria->addItem(DoCp1252(categoria.front()));
    cCategoria->setCurrentIndex(cCategoria->count() > 0 ? 0 : -1);
    cCategoriaChange();
}

void TformContratos::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Posiciona();
}

void TformContratos::Posiciona()
{
    // The document view takes the extra space; the logo, the credit and the
    // leave button keep their distance from the right edge, everything else
    // from the left one.
    const int w = width();
    const int h = height();
    const int dx = w - kTamanho.width();
    pLogo->setGeometry(0, 0, w, kAlturaLogo);
    iLogo->setGeometry(1, 1, w - 2, kAlturaLogo - 2);
    if (iLogo->pixmap().width() != iLogo->width())
        iLogo->setPixmap(FiguraBanner(iLogo->width(), iLogo->height()));
    Image1->move(470 + dx, 3);
    Label3->setGeometry(509 + dx, 61, 76, 14);
    Label4->setGeometry(501 + dx, 73, 82, 14);

    pButtons->setGeometry(0, h - kAlturaBotoes, w, kAlturaBotoes);
    iButtons->setGeometry(1, 1, w - 2, kAlturaBotoes - 2);
    if (iButtons->pixmap().width() != iButtons->width())
        iButtons->setPixmap(FiguraBarra(iButtons->width(), iButtons->height()));
    bSair->move(469 + dx, 8);

    html->setGeometry(0, kAlturaLogo, w, h - kAlturaLogo - kAlturaBotoes);
}

void TformContratos::cCategoriaChange()
{
    PreencheContratos(cCategoria->currentIndex());
    cContrato->setCurrentIndex(cContrato->count() > 0 ? 0 : -1);
    cContratoChange();
}

void TformContratos::PreencheContratos(int categoria)
{
    cContrato->clear();
    if (categoria < 0 || categoria >= static_cast<int>(biblioteca_.Indice.size()))
        return;
    const auto& titulos = biblioteca_.Indice[categoria];
    for (std::size_t t = 1; t < titulos.size(); ++t)
        cContrato->addItem(DoCp1252(titulos[t]));
}

void TformContratos::cContratoChange()
{
    MostraContrato();
}

void TformContratos::MostraContrato()
{
    // The body is looked up by the title shown in the list: an empty list
    // shows no title, and so looks up the empty key.
    const int c = cCategoria->currentIndex();
    const int t = cContrato->currentIndex() + 1;
    const std::string_view titulo = ExisteTemplate(biblioteca_.Indice, {c, t}) ? std::string_view(biblioteca_.Indice[c][t])
                                                                               : std::string_view();
    // The view shows at most kMaxCaracteres of a body; no more than twice
    // that is converted for it, however large the body.
    const std::string_view corpo = biblioteca_.TextoContrato(titulo).substr(0, 2 * static_cast<std::size_t>(kMaxCaracteres));
    const std::string documento = CabecalhoHTML() + std::string(corpo) + "</body></html>";
    html->CarregaDocumento(DoCp1252(documento));
}

void TformContratos::bPrintClick()
{
    if (!impressora_)
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!plataforma_.EscolheImpressora(this, *impressora_, cContrato->currentText()))
        return;
    setEnabled(false);
    status_.MostraStatus(QString::fromUtf8(textos::kImprimindo));
    html->Imprime(*impressora_);
    setEnabled(true);
    status_.FechaStatus();
}

void TformContratos::bSaveClick()
{
    // With no template shown (an empty library or category) there is nothing to save.
    const std::string* chave = biblioteca_.ChaveRTF(cCategoria->currentIndex(), cContrato->currentIndex() + 1);
    if (!chave)
        return;
    const QString escolhido = plataforma_.EscolheArquivoRTF(this);
    if (escolhido.isEmpty())
        return;
    const QString arquivo = QFileInfo(escolhido).absoluteFilePath();

    const std::string conteudo = CabecalhoRTF() + std::string(biblioteca_.TextoContratoRTF(*chave)) + "}";
    // QSaveFile is not used: it loses an error that shows only when its
    // buffer is flushed at commit (a full disk with a small file) and ignores
    // a failed fsync, and would then rename an empty file over the user's.
    if (!GravaArquivo(arquivo, conteudo, *chamadas_)) {
        plataforma_.MensagemErro(this, QString::fromUtf8(textos::kErroSalvar));
        return;
    }

    QPointer<TformContratos> janela(this);
    plataforma_.Abre(arquivo, [janela](bool aberto) {
        if (!aberto && janela)
            janela->plataforma_.MensagemErro(janela, QString::fromUtf8(textos::kSemLeitorRTF));
    });
}

void TformContratos::bFindClick()
{
    posBusca = {cCategoria->currentIndex(), cContrato->currentIndex() + 1};
    primeiraBusca_ = true;
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TformContratos::FindDialogFind()
{
    setEnabled(false);
    status_.MostraStatus(QString::fromUtf8(textos::kLocalizando));
    const QString texto = FindDialog->Texto();
    const int d = FindDialog->ParaBaixo() ? +1 : -1;
    const bool achou = localizador_.Busca(texto, posBusca, primeiraBusca_, d);
    primeiraBusca_ = false;
    setEnabled(true);
    status_.FechaStatus();

    if (!achou) {
        FindDialog->close();
        plataforma_.MensagemErro(this, QString::fromUtf8(textos::kNaoEncontrado));
        return;
    }
    cCategoria->setCurrentIndex(posBusca.X);
    PreencheContratos(posBusca.X);
    cContrato->setCurrentIndex(posBusca.Y - 1);
    MostraContrato();
    html->Localiza(texto);
}

void TformContratos::bSairClick()
{
    close();
}

void TformContratos::AbreEndereco(const char* endereco)
{
    QPointer<TformContratos> janela(this);
    plataforma_.Abre(QString::fromLatin1(endereco), [janela](bool aberto) {
        if (!aberto && janela)
            janela->plataforma_.MensagemErro(janela, QString::fromUtf8(textos::kSemNavegador));
    });
}

void TformContratos::Image2Click()
{
    AbreEndereco(kEnderecoOrvessa);
}

void TformContratos::Image3Click()
{
    AbreEndereco(kEnderecoMaralune);
}

}  // namespace ct
