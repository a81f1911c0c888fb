// The viewer's start-up: load the library behind the status window, allow
// one running copy, open the main window.
#pragma once

#include <QString>

namespace ct {

class Biblioteca;
class Plataforma;
class Status;

// The application's title before the viewer sets its own: the program
// file's name up to its first dot, every letter after the first in lower case.
QString TituloPadrao(const QString& arquivoPrograma);

// Finds the data folder beside the program and loads the library while the
// status window says so. On failure shows "Erro ao abrir arquivos de dados"
// and returns false: the program must end.
bool InicializacaoUteis(Biblioteca& biblioteca, Status& status, Plataforma& plataforma,
                        const QString& arquivoPrograma);

// The whole program, after the application object exists. Returns the exit code.
int IniciaPrograma(Plataforma& plataforma);

}  // namespace ct
