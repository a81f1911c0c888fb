// A body file: every template once, each behind its marker "[[key]]".
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace ct {

class TextoCorpos {
public:
    // terminador: "{{" for the HTML bodies, "\{\{" for the rich-text ones.
    // comTabela: keep a table of where each key's body starts, for a file
    // that is looked up once per template in a walk over the library; a file
    // looked up only now and then is searched directly.
    explicit TextoCorpos(std::string terminador = "{{", bool comTabela = true);

    // Takes the whole content of the file.
    void Atribui(std::string texto);
    const std::string& Texto() const { return texto_; }

    // The body behind the first marker of the key: up to the next "[[" or
    // terminator, or the end of the file. Empty when the key has no marker.
    std::string_view Corpo(std::string_view chave) const;

private:
    std::string_view CorpoDesde(std::size_t inicio) const;
    std::size_t ProcuraMarcador(std::string_view chave) const;
    void MontaTabela() const;

    std::string terminador_;
    bool comTabela_;
    std::string texto_;
    // Where the body of each key starts, for the first marker of that key.
    // A walk over the library looks up every template, and searching the
    // whole file each time grows with its square. Built at the first lookup,
    // so that the start-up does no more than read the files.
    mutable std::unordered_map<std::string, std::size_t> inicios_;
    mutable bool tabelaMontada_ = false;
};

}  // namespace ct
