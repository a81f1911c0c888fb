// Helpers shared by the viewer's tests: data folders written on the fly and
// a fake desktop that records what the windows asked of it.
#pragma once

#include <QByteArray>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "platform/plataforma.h"

namespace ct::teste {

// A program folder with dados/ holding the four files as given (bytes).
struct PastaDados {
    PastaDados(const std::string& indice, const std::string& indicer, const std::string& html, const std::string& rtf);
    std::string CaminhoApp() const;
    QTemporaryDir pasta;
};

// UTF-8 source text to Windows-1252 bytes.
std::string Cp(const char* utf8);

// An environment variable of this process set (or, with a null value,
// removed) for one scope, and put back as it was after it.
class Variavel {
public:
    Variavel(const char* nome, const char* valor);
    ~Variavel();
    Variavel(const Variavel&) = delete;
    Variavel& operator=(const Variavel&) = delete;

private:
    const char* nome_;
    QByteArray antigo_;
    bool tinha_;
};

// Writes an executable shell script (a stand-in for a program of the desktop).
void EscreveScript(const QString& caminho, const QString& texto);

class PlataformaFalsa : public Plataforma {
public:
    struct Mensagem {
        QWidget* dono;
        QString texto;
    };
    std::vector<Mensagem> mensagens;
    QStringList abertos;
    QString arquivoEscolhido;          // what the save dialog answers
    bool impressoraEscolhida = false;  // what the print dialog answers
    std::function<void(QPrinter&)> configuraImpressora;
    bool abreComSucesso = true;
    int dialogosSalvar = 0;

    void MensagemErro(QWidget* dono, const QString& texto) override { mensagens.push_back({dono, texto}); }
    QString EscolheArquivoRTF(QWidget*) override
    {
        ++dialogosSalvar;
        return arquivoEscolhido;
    }
    QString documentoImpresso;         // the name the print dialog was given
    bool EscolheImpressora(QWidget*, QPrinter& impressora, const QString& documento) override
    {
        documentoImpresso = documento;
        if (impressoraEscolhida && configuraImpressora)
            configuraImpressora(impressora);
        return impressoraEscolhida;
    }
    void Abre(const QString& alvo, std::function<void(bool)> resultado) override
    {
        abertos << alvo;
        resultado(abreComSucesso);
    }
    QStringList Textos() const
    {
        QStringList t;
        for (const auto& m : mensagens)
            t << m.texto;
        return t;
    }
};

}  // namespace ct::teste
