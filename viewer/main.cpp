// contratos: a viewer for a library of Portuguese contract templates.
#include <QApplication>
#include <cstdio>

#include "platform/plataforma.h"
#include "platform/processo.h"
#include "platform/tela.h"
#include "windows/inicio.h"

int main(int argc, char** argv)
{
    // Before anything that may start a thread.
    ct::IgnoraLimiteDeArquivo();
    ct::UsaBarramentoDaSessao();
    if (const std::string falta = ct::FaltaTela(argc, argv); !falta.empty()) {
        std::fprintf(stderr, "%s\n", falta.c_str());
        return 1;
    }
    ct::PreparaFormasBrasileiras();
    QApplication app(argc, argv);
    ct::InstalaTraducoes(app);
    ct::PlataformaQt plataforma;
    return ct::IniciaPrograma(plataforma);
}
