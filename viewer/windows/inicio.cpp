#include "windows/inicio.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include "platform/plataforma.h"
#include "platform/trava.h"
#include "store/contratos_uteis.h"
#include "store/formstatus.h"
#include "windows/contratos_main.h"

namespace ct {

namespace {
constexpr char kCarregando[] = "Aguarde. Carregando dados...";
constexpr char kErroDados[] = "Erro ao abrir arquivos de dados";
constexpr char kNomeMutex[] = "CartuloMaralune";
}  // namespace

QString TituloPadrao(const QString& arquivoPrograma)
{
    const QString nome = QFileInfo(arquivoPrograma).fileName();
    const QString base = nome.left(nome.indexOf(QLatin1Char('.')) < 0 ? nome.size() : nome.indexOf(QLatin1Char('.')));
    return base.left(1) + base.mid(1).toLower();
}

bool InicializacaoUteis(Biblioteca& biblioteca, Status& status, Plataforma& plataforma, const QString& arquivoPrograma)
{
    biblioteca.CaminhoApp = PastaDoPrograma(QFileInfo(arquivoPrograma).absoluteFilePath().toStdString());
    status.MostraStatus(QString::fromUtf8(kCarregando));
    const bool carregou = biblioteca.CarregaDados() == Biblioteca::Falha::nenhuma;
    if (!carregou) {
        // The status window stays on top of every window, the error box
        // included: it leaves the screen before the box shows, so that
        // nothing covers what the user must answer; it is closed after the
        // box, as always.
        status.EscondeStatus();
        plataforma.MensagemErro(nullptr, QString::fromUtf8(kErroDados));
    }
    status.FechaStatus();
    return carregou;
}

int IniciaPrograma(Plataforma& plataforma)
{
    // The forms ask for the classic Windows dialog face; Liberation Sans has its metrics.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    DefineTituloAplicacao(TituloPadrao(QCoreApplication::applicationFilePath()));

    Biblioteca biblioteca;
    Status status;
    if (!InicializacaoUteis(biblioteca, status, plataforma, QCoreApplication::applicationFilePath()))
        return 1;

    // A second copy has loaded the library too; now it learns it is not
    // alone and ends without a word.
    TravaInstancia trava(QString::fromLatin1(kNomeMutex));
    if (!trava.Adquire())
        return 0;

    DefineTituloAplicacao(QString::fromUtf8(textos::kTitulo));
    TformContratos formContratos(biblioteca, plataforma, status);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        formContratos.move(tela->availableGeometry().center() - formContratos.rect().center());
    formContratos.show();
    return QApplication::exec();
}

}  // namespace ct
