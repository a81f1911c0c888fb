// contratos: a viewer for a library of Portuguese contract templates.
#include <QApplication>

#include "platform/plataforma.h"
#include "windows/inicio.h"

int main(int argc, char** argv)
{
    ct::PreparaDatasBrasileiras();
    QApplication app(argc, argv);
    ct::InstalaTraducoes(app);
    ct::PlataformaQt plataforma;
    return ct::IniciaPrograma(plataforma);
}
