// What the fuzz targets hold the store's readers to: the plainest possible
// reading of each rule, written without any of the readers' shortcuts, and
// the splitting of one fuzz input into several files.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/cp1252.h"

namespace ct::fuzz {

// Stops the run loudly: libFuzzer keeps the input that got here.
inline void Exige(bool condicao, const char* oque)
{
    if (!condicao) {
        std::fprintf(stderr, "broken: %s\n", oque);
        std::abort();
    }
}

inline std::string_view Bytes(const std::uint8_t* dados, std::size_t tamanho)
{
    return tamanho == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(dados), tamanho);
}

// One input holds several files one after another, each ended by the record
// separator 0x1E; the last one runs to the end. Missing files are empty.
inline std::vector<std::string> Partes(std::string_view entrada, std::size_t quantas)
{
    std::vector<std::string> partes;
    for (std::size_t i = 0; i + 1 < quantas; ++i) {
        const std::size_t fim = entrada.find('\x1e');
        partes.emplace_back(entrada.substr(0, fim));
        entrada = fim == std::string_view::npos ? std::string_view() : entrada.substr(fim + 1);
    }
    partes.emplace_back(entrada);
    return partes;
}

// A body lookup as the rule reads: the first marker, then up to the first
// "[[" or terminator after it.
inline std::string_view CorpoReferencia(std::string_view texto, std::string_view terminador, std::string_view chave)
{
    const std::string marcador = "[[" + std::string(chave) + "]]";
    const std::size_t p = texto.find(marcador);
    if (p == std::string_view::npos)
        return {};
    const std::string_view resto = texto.substr(p + marcador.size());
    return resto.substr(0, std::min(resto.find("[["), resto.find(terminador)));
}

// Tag stripping as the rule reads, one position at a time.
inline std::string LimpaReferencia(std::string_view texto)
{
    std::string saida;
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '<') {
            const std::size_t fecha = texto.find('>', i);
            i = fecha == std::string_view::npos ? texto.size() : fecha + 1;
            continue;
        }
        if (texto.size() - i >= 6) {
            std::string seis(texto.substr(i, 6));
            for (char& c : seis)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            if (seis == "&NBSP;") {
                i += 6;
                continue;
            }
        }
        saida.push_back(texto[i++]);
    }
    return saida;
}

inline QString DeCp1252(std::string_view bytes)
{
    QString texto;
    for (const char c : bytes)
        texto.append(QChar(CaractereCp1252(static_cast<unsigned char>(c))));
    return texto;
}

}  // namespace ct::fuzz
