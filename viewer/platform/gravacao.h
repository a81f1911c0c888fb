// Writing a file the user chose without ever losing the one it replaces.
//
// The content goes to a hidden temporary beside the target, named
// ".<name>.contratos-tmp-XXXXXX"; it is written whole, synced and closed,
// every step checked, and only then renamed over the target. On any failure
// up to the rename the temporary is removed and the old file stays as it
// was. After the rename the folder is synced so that the new name survives a
// power cut; the save has succeeded by then, whether that sync does or not.
//
// A write killed half-way leaves its temporary behind. The next save into
// the same folder removes every such leftover: this program's own pattern
// only, regular files of the current user only. Only one copy of the viewer
// runs per user (see trava.h), and it saves on its one thread, so no
// leftover can be a write still in progress.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace ct {

// The system calls a save goes through, one per step, so that tests can make
// any one of them fail. The base class makes the real calls.
class ChamadasArquivo {
public:
    virtual ~ChamadasArquivo() = default;
    virtual int Cria(const char* caminho, mode_t modo);  // open(O_CREAT | O_EXCL | O_WRONLY)
    virtual ssize_t Escreve(int fd, const void* dados, std::size_t tamanho);
    virtual int Sincroniza(int fd);  // fsync of the file
    virtual int Fecha(int fd);
    virtual int Renomeia(const char* de, const char* para);
    virtual int SincronizaPasta(const char* pasta);  // open the folder, fsync it, close it
};

// True when a file name is one of this program's temporaries.
bool EhTemporarioDoVisor(std::string_view nome);

// The temporary's name for a target's file name and a six-character suffix.
std::string NomeTemporario(std::string_view nome, std::string_view sufixo);

// Removes the leftover temporaries of killed writes from a folder (bytes of
// the local file-name encoding). Nothing else is touched.
void RemoveTemporariosAbandonados(const std::string& pasta);

// Writes conteudo to arquivo as described above; a symbolic link is followed
// to the file it names, as a plain write would. False on any failure up to
// the rename, with the old file, if there was one, unchanged.
bool GravaArquivo(const QString& arquivo, std::string_view conteudo, ChamadasArquivo& chamadas);

}  // namespace ct
