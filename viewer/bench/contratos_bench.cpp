// Start-up load and a full search walk over a large library (2,000
// templates), against merely reading the four data files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/gerador.h"
#include "store/busca.h"
#include "store/contratos_uteis.h"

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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
