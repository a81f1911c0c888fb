// The real program on an X server of the test's own: Xvfb started on a free
// display and ended with the test, a look at its windows, the pointer and
// keys of xdotool, and a screenshot with ImageMagick.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

typedef struct _XDisplay Display;

namespace ct::teste {

// A top-level window that shows on the screen.
struct JanelaX {
    unsigned long id;
    QString titulo;
    QRect lugar;  // on the screen
};

class ServidorX {
public:
    ServidorX();  // 1024 by 768; Iniciado() tells whether it came up
    ~ServidorX();
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    bool Iniciado() const { return conexao_ != nullptr; }
    const QString& Nome() const { return nome_; }  // ":N"

    // The windows that show, from the bottom of the stack to its top.
    std::vector<JanelaX> Janelas() const;

    // Starts a window manager (openbox) on this screen and waits until it
    // has taken it; false when it did not. It ends with the server.
    bool IniciaGerenciador();
    // Under a window manager a program's windows stand inside the manager's
    // frames: the titled windows one level down too, placed on the screen.
    std::vector<JanelaX> Clientes() const;
    // What the screen shows of a window: its pixels as the server holds them.
    QImage Imagem(const JanelaX& janela) const;
    // Polls until a window with this title shows; its place, or an empty
    // window past the limit.
    JanelaX EsperaJanela(const QString& titulo, int limiteMs = 60000) const;

    // Moves the pointer into a window and polls until it has the keyboard
    // (the toolkit takes it once it has shown the window): keys typed
    // before would go elsewhere.
    bool DaTeclado(const JanelaX& janela) const;

    // xdotool with these arguments on this display; true when it did its work.
    bool Xdotool(const QStringList& argumentos) const;
    // Clicks the left button at a point of the screen.
    bool Clica(QPoint ponto) const;
    // Writes the screen to a PNG file.
    void Captura(const QString& arquivo) const;

private:
    QProcess xvfb_;
    QProcess gerenciador_;
    QString nome_;
    Display* conexao_ = nullptr;
};

}  // namespace ct::teste
