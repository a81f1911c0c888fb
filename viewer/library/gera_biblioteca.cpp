// Writes the viewer's data folder from the library's source:
//   gera_biblioteca SOURCE FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "library/gerador.h"

namespace {

// Writes a ".tmp" file beside the target and renames it over the target only once the write
// succeeded, so a failed write leaves any earlier file in place; the inner block closes the stream
// before the rename.
void Grava(const std::filesystem::path& caminho, const std::string& bytes)
{
    const auto temporario = caminho.string() + ".tmp";
    {
        std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
        saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!saida)
            throw std::runtime_error("não foi possível gravar " + temporario);
    }
    std::filesystem::rename(temporario, caminho);
}

}  // namespace

int main(int argc, char** argv)
{
    // The exit status is 2 for a wrong argument count, 1 for any exception while reading,
    // generating or writing, and 0 otherwise.
    if (argc != 3) {
        std::cerr << "uso: gera_biblioteca FONTE PASTA\n";
        return 2;
    }
    try {
        std::ifstream entrada(argv[1], std::ios::binary);
        if (!entrada)
            throw std::runtime_error(std::string("não foi possível ler ") + argv[1]);
        std::stringstream texto;
        texto << entrada.rdbuf();
        // All four files are built in memory before the folder is touched, so an error in the
        // source writes nothing.
        const auto arquivos = ct::gerador::GeraArquivos(ct::gerador::LeFonte(texto.str()));
        const std::filesystem::path pasta(argv[2]);
        std::filesystem::create_directories(pasta);
        Grava(pasta / "indice.dat", arquivos.indice);
        Grava(pasta / "indicer.dat", arquivos.indicer);
        Grava(pasta / "contratos.h", arquivos.contratosH);
        Grava(pasta / "contratos.r", arquivos.contratosR);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
