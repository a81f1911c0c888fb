// Saving a template never loses the file it replaces: every failing step of
// the write is reported, keeps the old file and opens nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gmock/gmock.h>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/formstatus.h"
#include "tests/apoio.h"
#include "windows/contratos_main.h"

// Readable failures: QString as its text rather than its bytes.
static void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace ct {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kCorpoRtf = "\\pard\\b CONTRATO\\b0\\par Cl\\'e1usula primeira.\\par";
const std::string kAntigo = "{\\rtf1 o contrato que o usu\\'e1rio j\\'e1 editou}";

std::string LeBytes(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void GravaBytes(const QString& caminho, const std::string& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Every entry of a folder, hidden ones and links included.
QStringList Entradas(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class Salvar : public ::testing::Test {
protected:
    void SetUp() override
    {
        dados = std::make_unique<teste::PastaDados>("==Locação\r\nModelo\r\n", "==Locação\r\nModelo\r\n",
                                                    "[[Modelo]]<p>Contrato</p>", "[[Modelo]]" + kCorpoRtf);
        biblioteca.CaminhoApp = dados->CaminhoApp();
        ASSERT_EQ(biblioteca.CarregaDados(), Biblioteca::Falha::nenhuma);
        form = std::make_unique<TformContratos>(biblioteca, plataforma, status);
        alvo = pasta.path() + QStringLiteral("/modelo.rtf");
        plataforma.arquivoEscolhido = alvo;
    }

    std::string Novo() const { return CabecalhoRTF() + kCorpoRtf + "}"; }

    void EsperaFalhaSemPerda(const QString& arquivo, const std::string& antes)
    {
        EXPECT_THAT(plataforma.Textos(), ElementsAre(QStringLiteral("Erro ao salvar arquivo")));
        EXPECT_THAT(plataforma.abertos, IsEmpty());
        EXPECT_EQ(LeBytes(arquivo), antes);
        EXPECT_EQ(Entradas(QFileInfo(arquivo).absolutePath()), QStringList({QFileInfo(arquivo).fileName()}));
    }

    std::unique_ptr<teste::PastaDados> dados;
    Biblioteca biblioteca;
    teste::PlataformaFalsa plataforma;
    Status status;
    std::unique_ptr<TformContratos> form;
    QTemporaryDir pasta;
    QString alvo;
};

// A disk with no room left: the temporary can be created, but no byte of it
// written. Where the machine lets the test mount one, a small tmpfs filled
// up; elsewhere the process's file-size limit, set to nothing for the save,
// refuses every byte the same way (EFBIG in place of ENOSPC), and the row
// that asks for a tmpfs falls back to it.
enum class Disco { tmpfs, limite };

class SalvarEmDiscoCheio : public Salvar, public ::testing::WithParamInterface<Disco> {
protected:
    void SetUp() override
    {
        Salvar::SetUp();
        ponto = disco.path().toStdString();
        montado = GetParam() == Disco::tmpfs && ::mount("tmpfs", ponto.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
    }
    void TearDown() override
    {
        if (montado)
            ::umount2(ponto.c_str(), MNT_DETACH);
    }

    void SalvaSemEspaco()
    {
        if (montado) {
            Enche();
            form->bSaveClick();
            return;
        }
        rlimit antes {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
        struct sigaction ignorar {}, sinal {};
        ignorar.sa_handler = SIG_IGN;
        ASSERT_EQ(::sigaction(SIGXFSZ, &ignorar, &sinal), 0);
        const rlimit nada{0, antes.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &nada), 0);
        form->bSaveClick();
        ::setrlimit(RLIMIT_FSIZE, &antes);
        ::sigaction(SIGXFSZ, &sinal, nullptr);
    }

    // Fills the file system with one more file until a write is refused.
    void Enche()
    {
        QFile enchimento(disco.path() + QStringLiteral("/enchimento"));
        ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloco(4096, 'x');
        while (enchimento.write(bloco) > 0) {
        }
    }

    QTemporaryDir disco;
    std::string ponto;
    bool montado = false;
};

TEST_P(SalvarEmDiscoCheio, OverAnExistingFileReportsKeepsItAndOpensNothing)
{
    const QString arquivo = disco.path() + QStringLiteral("/modelo.rtf");
    GravaBytes(arquivo, kAntigo);
    plataforma.arquivoEscolhido = arquivo;
    SalvaSemEspaco();

    EXPECT_THAT(plataforma.Textos(), ElementsAre(QStringLiteral("Erro ao salvar arquivo")));
    EXPECT_THAT(plataforma.abertos, IsEmpty());
    EXPECT_EQ(LeBytes(arquivo), kAntigo);
    EXPECT_EQ(Entradas(disco.path()),
              montado ? QStringList({"enchimento", "modelo.rtf"}) : QStringList({"modelo.rtf"}));
}

INSTANTIATE_TEST_SUITE_P(, SalvarEmDiscoCheio, ::testing::Values(Disco::tmpfs, Disco::limite),
                         [](const auto& info) { return info.param == Disco::tmpfs ? "tmpfs" : "fileSizeLimit"; });

// The real calls, except that one step fails the way a full or failing disk
// makes it fail. A failing close still closes, as close() does.
enum class Passo { cria, escreve, escreveMetade, sincroniza, fecha, renomeia };

class ChamadasQueFalham : public ChamadasArquivo {
public:
    explicit ChamadasQueFalham(Passo passo) : passo_(passo) {}

    int Cria(const char* caminho, mode_t modo) override
    {
        return passo_ == Passo::cria ? Falha(ENOSPC) : ChamadasArquivo::Cria(caminho, modo);
    }
    ssize_t Escreve(int fd, const void* dados, std::size_t tamanho) override
    {
        if (passo_ == Passo::escreve || (passo_ == Passo::escreveMetade && escritas_ > 0))
            return Falha(ENOSPC);
        ++escritas_;
        return ChamadasArquivo::Escreve(fd, dados, passo_ == Passo::escreveMetade ? tamanho / 2 : tamanho);
    }
    int Sincroniza(int fd) override { return passo_ == Passo::sincroniza ? Falha(EIO) : ChamadasArquivo::Sincroniza(fd); }
    int Fecha(int fd) override
    {
        const int resultado = ChamadasArquivo::Fecha(fd);
        return passo_ == Passo::fecha ? Falha(EIO) : resultado;
    }
    int Renomeia(const char* de, const char* para) override
    {
        return passo_ == Passo::renomeia ? Falha(EIO) : ChamadasArquivo::Renomeia(de, para);
    }

private:
    static int Falha(int erro)
    {
        errno = erro;
        return -1;
    }
    Passo passo_;
    int escritas_ = 0;
};

class SalvarComFalha : public Salvar, public ::testing::WithParamInterface<Passo> {};

TEST_P(SalvarComFalha, ReportsKeepsTheOldFileByteForByteAndOpensNothing)
{
    GravaBytes(alvo, kAntigo);
    ChamadasQueFalham chamadas(GetParam());
    form->UsaChamadasArquivo(chamadas);
    form->bSaveClick();
    EsperaFalhaSemPerda(alvo, kAntigo);
}

std::string NomeDoPasso(const ::testing::TestParamInfo<Passo>& info)
{
    constexpr const char* kNomes[] = {"create", "write", "shortWriteThenFull", "fsync", "close", "rename"};
    return kNomes[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachStep, SalvarComFalha,
                         ::testing::Values(Passo::cria, Passo::escreve, Passo::escreveMetade, Passo::sincroniza,
                                           Passo::fecha, Passo::renomeia),
                         NomeDoPasso);

TEST_F(Salvar, AFolderThatCannotBeSyncedAfterTheRenameStillSavesAndOpens)
{
    // The rename has happened: the file holds the whole new content, and
    // that is what the user saved.
    struct PastaQueFalha : ChamadasArquivo {
        int SincronizaPasta(const char*) override
        {
            errno = EIO;
            return -1;
        }
    } chamadas;
    GravaBytes(alvo, kAntigo);
    form->UsaChamadasArquivo(chamadas);
    form->bSaveClick();
    EXPECT_THAT(plataforma.Textos(), IsEmpty());
    EXPECT_THAT(plataforma.abertos, ElementsAre(alvo));
    EXPECT_EQ(LeBytes(alvo), Novo());
    EXPECT_EQ(Entradas(pasta.path()), QStringList({"modelo.rtf"}));
}

TEST_F(Salvar, InterruptedAndPartialWritesAreCarriedOnToTheEnd)
{
    struct AosPedacos : ChamadasArquivo {
        int chamadas = 0;
        ssize_t Escreve(int fd, const void* dados, std::size_t tamanho) override
        {
            if (++chamadas % 2 == 0) {
                errno = EINTR;
                return -1;
            }
            return ChamadasArquivo::Escreve(fd, dados, std::min<std::size_t>(tamanho, 7));
        }
    } chamadas;
    form->UsaChamadasArquivo(chamadas);
    form->bSaveClick();
    EXPECT_THAT(plataforma.Textos(), IsEmpty());
    EXPECT_EQ(LeBytes(alvo), Novo());
    EXPECT_THAT(plataforma.abertos, ElementsAre(alvo));
}

TEST_F(Salvar, LeftoverTemporariesOfThisProgramGoAtTheNextSaveAndNothingElse)
{
    const QString p = pasta.path() + QLatin1Char('/');
    const QStringList sobras = {".modelo.rtf.contratos-tmp-aB3xZ9", ".outro contrato.rtf.contratos-tmp-000000"};
    // Files of the user that look alike but are not this program's temporaries.
    const QStringList doUsuario = {"modelo.rtf.contratos-tmp-aB3xZ9",  ".contratos-tmp-aB3xZ9",
                                   ".a.rtf.contratos-tmp-aB3xZ",       ".a.rtf.contratos-tmp-aB3xZ99",
                                   ".a.rtf.contratos-tmp-aB3x.9",      ".a.rtf.contratos-tmp-aB3xZ9.rtf",
                                   ".a.rtf.contratos_tmp-aB3xZ9",      "modelo.rtf.aB3xZ9"};
    for (const QString& nome : sobras + doUsuario)
        GravaBytes(p + nome, "x");
    // A folder and a link of the pattern are not regular files of a write.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral(".pasta.contratos-tmp-aB3xZ9")));
    ASSERT_TRUE(QFile::link(p + QStringLiteral("modelo.rtf.aB3xZ9"), p + QStringLiteral(".ligacao.contratos-tmp-aB3xZ9")));
    // Only the folder saved into is cleaned.
    QTemporaryDir outra;
    GravaBytes(outra.path() + QStringLiteral("/.x.rtf.contratos-tmp-aB3xZ9"), "x");

    form->bSaveClick();

    QStringList esperado = doUsuario;
    esperado << ".pasta.contratos-tmp-aB3xZ9" << ".ligacao.contratos-tmp-aB3xZ9" << "modelo.rtf";
    esperado.sort();
    EXPECT_EQ(Entradas(pasta.path()), esperado);
    EXPECT_EQ(Entradas(outra.path()), QStringList({".x.rtf.contratos-tmp-aB3xZ9"}));
    EXPECT_EQ(LeBytes(alvo), Novo());
}

TEST_F(Salvar, ReplacingKeepsTheFilesPermissionsAndFollowsALink)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("real")));
    const QString real = pasta.path() + QStringLiteral("/real/alvo.rtf");
    GravaBytes(real, kAntigo);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, alvo));

    form->bSaveClick();

    EXPECT_THAT(plataforma.Textos(), IsEmpty());
    EXPECT_TRUE(QFileInfo(alvo).isSymLink());
    EXPECT_EQ(LeBytes(real), Novo());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entradas(pasta.path() + QStringLiteral("/real")), QStringList({"alvo.rtf"}));
}

TEST_F(Salvar, ANameAsLongAsTheFolderAllowsStillSaves)
{
    // The temporary's name is longer than the target's; it must still fit.
    plataforma.arquivoEscolhido = pasta.path() + QLatin1Char('/') + QString(120, QChar(u'ç')) + QStringLiteral(".rtf");
    form->bSaveClick();
    EXPECT_THAT(plataforma.Textos(), IsEmpty());
    EXPECT_EQ(LeBytes(plataforma.arquivoEscolhido), Novo());
}

}  // namespace
}  // namespace ct
