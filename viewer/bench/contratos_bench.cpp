// Start-up load and a full search walk over a large library (2,000
// templates), against merely reading the four data files; then the main
// window showing and searching a template of 32 MB on one line, and one of
// tables nested twenty deep.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/gerador.h"
#include "platform/plataforma.h"
#include "store/busca.h"
#include "store/contratos_uteis.h"
#include "store/formstatus.h"
#include "windows/contratos_main.h"
#include "windows/dialogolocalizar.h"
#include "windows/visorhtml.h"

namespace {

constexpr int kModelos = 2000;

// The real library, repeated under new titles until it holds kModelos templates.
struct BibliotecaGrande {
    BibliotecaGrande()
    {
        std::ifstream entrada(CONTRATOS_FONTE, std::ios::binary);
        std::stringstream texto;
        texto << entrada.rdbuf();
        const auto base = ct::gerador::LeFonte(texto.str());
        ct::gerador::Fonte grande;
        int n = 0;
        for (int rodada = 1; n < kModelos; ++rodada) {
            for (const auto& categoria : base.categorias) {
                ct::gerador::Categoria c{categoria.nome + " " + std::to_string(rodada), {}};
                for (auto m : categoria.modelos) {
                    if (n == kModelos)
                        break;
                    m.titulo += " " + std::to_string(rodada);
                    m.chaveRTF += " " + std::to_string(rodada);
                    c.modelos.push_back(m);
                    ++n;
                }
                grande.categorias.push_back(c);
            }
        }
        const auto arquivos = ct::gerador::GeraArquivos(grande);
        std::filesystem::create_directories(pasta.path().toStdString() + "/dados");
        for (const auto& [nome, bytes] : {std::pair{"indice.dat", &arquivos.indice}, {"indicer.dat", &arquivos.indicer},
                                          {"contratos.h", &arquivos.contratosH}, {"contratos.r", &arquivos.contratosR}}) {
            std::ofstream saida(Caminho() + "dados/" + nome, std::ios::binary);
            saida.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            bytesCorpos += nome[0] == 'c' ? bytes->size() : 0;
            bytesTotal += bytes->size();
        }
    }
    std::string Caminho() const { return pasta.path().toStdString() + "/"; }

    QTemporaryDir pasta;
    std::size_t bytesCorpos = 0;
    std::size_t bytesTotal = 0;
};

const BibliotecaGrande& Grande()
{
    static const BibliotecaGrande grande;
    return grande;
}

void LeituraDosArquivos(benchmark::State& state)
{
    const auto& g = Grande();
    for (auto _ : state) {
        for (const char* nome : {"indice.dat", "indicer.dat", "contratos.h", "contratos.r"}) {
            std::string bytes;  // each file into memory of its own, as a program reading them would
            ct::LeArquivo(g.Caminho() + "dados/" + nome, bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.bytesTotal));
    state.counters["MB_corpos"] = static_cast<double>(g.bytesCorpos) / 1e6;
}
BENCHMARK(LeituraDosArquivos)->Unit(benchmark::kMillisecond);

void CargaNaPartida(benchmark::State& state)
{
    const auto& g = Grande();
    for (auto _ : state) {
        ct::Biblioteca b;
        b.CaminhoApp = g.Caminho();
        if (b.CarregaDados() != ct::Biblioteca::Falha::nenhuma)
            state.SkipWithError("the library did not load");
        benchmark::DoNotOptimize(b.Indice.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.bytesTotal));
}
BENCHMARK(CargaNaPartida)->Unit(benchmark::kMillisecond);

// The whole start-up up to the first template on screen: the load, then the
// first lookup, which also builds the table of where each body starts.
void CargaEPrimeiroModelo(benchmark::State& state)
{
    const auto& g = Grande();
    for (auto _ : state) {
        ct::Biblioteca b;
        b.CaminhoApp = g.Caminho();
        b.CarregaDados();
        benchmark::DoNotOptimize(b.TextoContrato(b.Indice[0][1]).data());
    }
}
BENCHMARK(CargaEPrimeiroModelo)->Unit(benchmark::kMillisecond);

void BuscaSemResultado(benchmark::State& state)
{
    const auto& g = Grande();
    ct::Biblioteca b;
    b.CaminhoApp = g.Caminho();
    b.CarregaDados();
    ct::Localizador localizador(b);
    const QString texto = QStringLiteral("cláusula que não existe em lugar algum");
    for (auto _ : state) {
        ct::PosBusca pos{0, 1};
        if (localizador.Busca(texto, pos, true, +1))
            state.SkipWithError("found what is not there");
    }
    state.counters["modelos"] = kModelos;
    state.counters["por_modelo"] =
        benchmark::Counter(kModelos, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BuscaSemResultado)->Unit(benchmark::kMillisecond);

// A library of three templates: a short one, one whose body is 32 MB of
// words on one line with a rare word near its end, and one of tables nested
// twenty deep.
struct BibliotecaPesada {
    static constexpr std::size_t kBytes = 32u << 20;
    BibliotecaPesada()
    {
        std::string enorme = "<p class=MsoNormal>";
        enorme.reserve(kBytes + 64);
        while (enorme.size() < kBytes - 100)
            enorme += "cl\xe1usula do contrato ";
        enorme += "raridade final</p>";
        std::string aninhadas;
        for (int i = 0; i < 20; ++i)
            aninhadas += "<table border=1><tr><td>a";
        aninhadas += "fundo";
        for (int i = 0; i < 20; ++i)
            aninhadas += "</td><td>b</td></tr><tr><td>c</td></tr></table>";
        std::filesystem::create_directories(pasta.path().toStdString() + "/dados");
        Escreve("indice.dat", "==Grandes\r\nCurto\r\nEnorme\r\nTabelas\r\n");
        Escreve("indicer.dat", "==Grandes\r\nCurto\r\nEnorme\r\nTabelas\r\n");
        Escreve("contratos.h", "[[Curto]]<p class=MsoNormal>Curto.</p>{{[[Enorme]]" + enorme + "{{[[Tabelas]]" + aninhadas + "{{");
        Escreve("contratos.r", "[[Curto]]Curto\\{\\{");
        biblioteca.CaminhoApp = pasta.path().toStdString() + "/";
        biblioteca.CarregaDados();
    }
    void Escreve(const char* nome, const std::string& bytes)
    {
        std::ofstream saida(pasta.path().toStdString() + "/dados/" + nome, std::ios::binary);
        saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    QTemporaryDir pasta;
    ct::Biblioteca biblioteca;
};

class PlataformaMuda : public ct::Plataforma {
public:
    void MensagemErro(QWidget*, const QString&) override { ++erros; }
    QString EscolheArquivoRTF(QWidget*) override { return {}; }
    bool EscolheImpressora(QWidget*, QPrinter&, const QString&) override { return false; }
    void Abre(const QString&, std::function<void(bool)> resultado) override { resultado(false); }
    int erros = 0;
};

// The main window with the heavy library, on the short template.
struct JanelaPesada {
    JanelaPesada() : form(Pesada().biblioteca, plataforma, status) { form.show(); }
    static BibliotecaPesada& Pesada()
    {
        static BibliotecaPesada pesada;
        return pesada;
    }
    void Mostra(int modelo)
    {
        form.cContrato->setCurrentIndex(modelo);
        form.cContratoChange();
        benchmark::DoNotOptimize(form.html->viewport()->grab());  // the first screen painted
    }
    PlataformaMuda plataforma;
    ct::Status status;
    ct::TformContratos form;
};

// From the short template to the 32 MB one, until its first screen is painted.
void ModeloDe32MBAparece(benchmark::State& state)
{
    JanelaPesada janela;
    for (auto _ : state) {
        state.PauseTiming();
        janela.Mostra(0);
        state.ResumeTiming();
        janela.Mostra(1);
    }
    state.counters["meta_s"] = 2.0;
}
BENCHMARK(ModeloDe32MBAparece)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the short template, the find button and a search for a word that
// only the 32 MB body holds, near its end: the walk, the hit shown, the
// view's own search.
void BuscaNoModeloDe32MB(benchmark::State& state)
{
    JanelaPesada janela;
    for (auto _ : state) {
        state.PauseTiming();
        janela.Mostra(0);
        janela.form.bFindClick();
        janela.form.FindDialog->DefineTexto(QStringLiteral("RARIDADE"));
        janela.form.FindDialog->DefineParaBaixo(true);
        state.ResumeTiming();
        janela.form.FindDialogFind();
        if (janela.form.cContrato->currentIndex() != 1)
            state.SkipWithError("the search did not stop at the large template");
    }
    state.counters["meta_s"] = 1.0;
}
BENCHMARK(BuscaNoModeloDe32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk in the store alone: tags stripped and letters upper-cased
// over the 32 MB body.
void BuscaNoArmazemDe32MB(benchmark::State& state)
{
    ct::Localizador localizador(JanelaPesada::Pesada().biblioteca);
    const QString texto = QStringLiteral("raridade");
    for (auto _ : state) {
        ct::PosBusca pos{0, 1};
        if (!localizador.Busca(texto, pos, true, +1) || pos.Y != 2)
            state.SkipWithError("the search did not stop at the large template");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BibliotecaPesada::kBytes));
}
BENCHMARK(BuscaNoArmazemDe32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Tables nested twenty deep, until the first screen is painted.
void TabelasAninhadasAparecem(benchmark::State& state)
{
    JanelaPesada janela;
    for (auto _ : state) {
        state.PauseTiming();
        janela.Mostra(0);
        state.ResumeTiming();
        janela.Mostra(2);
    }
    state.counters["meta_s"] = 2.0;
}
BENCHMARK(TabelasAninhadasAparecem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
