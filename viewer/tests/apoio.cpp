/*
 * Supplies the files and environment changes the tests rely on. PastaDados creates dados/ inside
 * its temporary folder and writes the four data files there byte for byte. Variavel records a
 * variable's value and whether it was set, then restores or removes it on destruction.
 * EscreveScript makes a script that only its owner may read, write and run. Every write goes
 * through Grava, which writes nothing when the file cannot be opened.
 */
#include "tests/apoio.h"

#include <QFile>
#include <QDir>

#include "library/gerador.h"

namespace ct::teste {

namespace {
void Grava(const QString& caminho, const std::string& bytes)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
}  // namespace

PastaDados::PastaDados(const std::string& indice, const std::string& indicer, const std::string& html,
                       const std::string& rtf)
{
    QDir(pasta.path()).mkdir(QStringLiteral("dados"));
    const QString d = pasta.path() + QStringLiteral("/dados/");
    Grava(d + QStringLiteral("indice.dat"), indice);
    Grava(d + QStringLiteral("indicer.dat"), indicer);
    Grava(d + QStringLiteral("contratos.h"), html);
    Grava(d + QStringLiteral("contratos.r"), rtf);
}

std::string PastaDados::CaminhoApp() const
{
    return pasta.path().toStdString() + "/";
}

std::string Cp(const char* utf8)
{
    return gerador::ParaCp1252(utf8);
}

// Only the pointer to the name is kept, so the string it points to must live as long as this
// object.
Variavel::Variavel(const char* nome, const char* valor)
    : nome_(nome), antigo_(qgetenv(nome)), tinha_(qEnvironmentVariableIsSet(nome))
{
    if (valor)
        qputenv(nome, valor);
    else
        qunsetenv(nome);
}

Variavel::~Variavel()
{
    if (tinha_)
        qputenv(nome_, antigo_);
    else
        qunsetenv(nome_);
}

void EscreveScript(const QString& caminho, const QString& texto)
{
    Grava(caminho, texto.toStdString());
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace ct::teste
