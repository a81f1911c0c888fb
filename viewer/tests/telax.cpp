/*
 * Runs a private Xvfb server for tests and shares one Xlib connection, opened by the constructor,
 * among every query. When start-up fails, conexao_ stays null, and the window, image and focus
 * queries return empty or false. Janelas lists the shown children of the root, and Clientes also
 * looks inside untitled frames. EsperaJanela and DaTeclado poll through QTest::qWaitFor. Pointer,
 * click and screenshot run xdotool or import as separate processes with DISPLAY set to the same
 * name. The destructor ends the window manager, then the connection, then Xvfb.
 */
#include "tests/telax.h"

#include <QProcessEnvironment>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ct::teste {
namespace {

// Asks for at most 1024 32-bit units of _NET_WM_NAME as UTF8_STRING. For this 8-bit format,
// quantos is the byte count. A window without the property, or one already gone, yields an empty
// title.
QString Titulo(Display* conexao, Window janela)
{
    Atom tipo = None;
    int formato = 0;
    unsigned long quantos = 0, resta = 0;
    unsigned char* dados = nullptr;
    const Atom nome = XInternAtom(conexao, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(conexao, "UTF8_STRING", False);
    QString titulo;
    if (XGetWindowProperty(conexao, janela, nome, 0, 1024, False, utf8, &tipo, &formato, &quantos, &resta, &dados) ==
            Success &&
        dados) {
        titulo = QString::fromUtf8(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(quantos));
        XFree(dados);
    }
    return titulo;
}

// Windows come and go while the test looks at them: a request about one
// that has just gone fails, and is only passed over (Xlib's own handler
// would end the test's process).
int IgnoraErro(Display*, XErrorEvent*)
{
    // Returning 0 lets Xlib continue, and the failed call reports failure through its own return
    // value, which callers check.
    return 0;
}

}  // namespace

ServidorX::ServidorX()
{
    // Installed before any request, so errors on the connection opened below already reach it.
    XSetErrorHandler(&IgnoraErro);
    // Xvfb picks a free display itself and writes its number once it
    // accepts clients.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    // Without a started process, or later without a number line, the constructor returns with
    // conexao_ null, and Iniciado() reports false.
    if (!xvfb_.waitForStarted(20000))
        return;
    (void)QTest::qWaitFor([&] { return xvfb_.canReadLine() || xvfb_.state() != QProcess::Running; }, 60000);
    // -displayfd 1 makes Xvfb write its number to stdout; a line "5\n" becomes ":5".
    const QByteArray numero = xvfb_.readLine().trimmed();
    if (numero.isEmpty())
        return;
    nome_ = QStringLiteral(":") + QString::fromLatin1(numero);
    conexao_ = XOpenDisplay(nome_.toLatin1().constData());
}

ServidorX::~ServidorX()
{
    // The window manager is a client of this display, so it ends first. terminate, then kill after
    // 5 s, and the second wait reaps a killed process.
    if (gerenciador_.state() != QProcess::NotRunning) {
        gerenciador_.terminate();
        if (!gerenciador_.waitForFinished(5000))
            gerenciador_.kill();
        gerenciador_.waitForFinished(5000);
    }
    if (conexao_)
        XCloseDisplay(conexao_);
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000))
            xvfb_.kill();
        xvfb_.waitForFinished(5000);
    }
}

std::vector<JanelaX> ServidorX::Janelas() const
{
    std::vector<JanelaX> janelas;
    if (!conexao_)
        return janelas;
    Window raiz = 0, pai = 0, *filhas = nullptr;
    unsigned int quantas = 0;
    // XQueryTree gives the root's children in stacking order, bottom first. Their x and y are
    // already screen coordinates, because their parent is the root.
    if (!XQueryTree(conexao_, DefaultRootWindow(conexao_), &raiz, &pai, &filhas, &quantas))
        return janelas;
    for (unsigned int i = 0; i < quantas; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(conexao_, filhas[i], &a) && a.map_state == IsViewable)
            janelas.push_back({filhas[i], Titulo(conexao_, filhas[i]), QRect(a.x, a.y, a.width, a.height)});
    }
    XFree(filhas);
    return janelas;
}

bool ServidorX::IniciaGerenciador()
{
    if (!conexao_)
        return false;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), nome_);
    gerenciador_.setProcessEnvironment(ambiente);
    // openbox's stderr goes to the test's own stderr.
    gerenciador_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gerenciador_.start(QStringLiteral("openbox"), {});
    if (!gerenciador_.waitForStarted(20000))
        return false;
    // A window manager that runs says so on the root window.
    const Atom marca = XInternAtom(conexao_, "_NET_SUPPORTING_WM_CHECK", False);
    // The wait stops early if openbox exits. Success needs both the one-window property and a
    // process still running.
    return QTest::qWaitFor(
        [&] {
            Atom tipo = None;
            int formato = 0;
            unsigned long quantos = 0, resta = 0;
            unsigned char* dados = nullptr;
            const bool tem = XGetWindowProperty(conexao_, DefaultRootWindow(conexao_), marca, 0, 1, False, XA_WINDOW,
                                                &tipo, &formato, &quantos, &resta, &dados) == Success &&
                             quantos == 1;
            if (dados)
                XFree(dados);
            return tem || gerenciador_.state() == QProcess::NotRunning;
        },
        30000) &&
           gerenciador_.state() == QProcess::Running;
}

std::vector<JanelaX> ServidorX::Clientes() const
{
    std::vector<JanelaX> clientes;
    for (const JanelaX& quadro : Janelas()) {
        // A titled top-level window has no frame around it and is kept as it stands.
        if (!quadro.titulo.isEmpty()) {
            clientes.push_back(quadro);
            continue;
        }
        Window raiz = 0, pai = 0, *filhas = nullptr;
        unsigned int quantas = 0;
        if (!XQueryTree(conexao_, quadro.id, &raiz, &pai, &filhas, &quantas))
            continue;
        for (unsigned int i = 0; i < quantas; ++i) {
            XWindowAttributes a;
            const QString titulo = Titulo(conexao_, filhas[i]);
            int x = 0, y = 0;
            Window filha = 0;
            // A child's x and y are relative to its frame, so XTranslateCoordinates finds its
            // origin on the root instead.
            if (!titulo.isEmpty() && XGetWindowAttributes(conexao_, filhas[i], &a) && a.map_state == IsViewable &&
                XTranslateCoordinates(conexao_, filhas[i], DefaultRootWindow(conexao_), 0, 0, &x, &y, &filha))
                clientes.push_back({filhas[i], titulo, QRect(x, y, a.width, a.height)});
        }
        XFree(filhas);
    }
    return clientes;
}

QImage ServidorX::Imagem(const JanelaX& janela) const
{
    if (!conexao_)
        return {};
    // Reads from the window's own origin at the size stored in lugar. Each pixel value is copied
    // unchanged into the RGB32 image, whose alpha byte Qt ignores.
    XImage* imagem = XGetImage(conexao_, janela.id, 0, 0, static_cast<unsigned>(janela.lugar.width()),
                               static_cast<unsigned>(janela.lugar.height()), AllPlanes, ZPixmap);
    if (!imagem)
        return {};
    QImage copia(janela.lugar.size(), QImage::Format_RGB32);
    for (int y = 0; y < copia.height(); ++y)
        for (int x = 0; x < copia.width(); ++x)
            copia.setPixel(x, y, static_cast<QRgb>(XGetPixel(imagem, x, y)));
    XDestroyImage(imagem);
    return copia;
}

JanelaX ServidorX::EsperaJanela(const QString& titulo, int limiteMs) const
{
    // An id of 0 means nothing has been found yet. A later match overwrites an earlier one, so
    // among windows with the same title the topmost wins.
    JanelaX achada{0, {}, {}};
    (void)QTest::qWaitFor(
        [&] {
            for (const JanelaX& j : Janelas())
                if (j.titulo == titulo)
                    achada = j;
            return achada.id != 0;
        },
        limiteMs);
    return achada;
}

bool ServidorX::DaTeclado(const JanelaX& janela) const
{
    const QPoint centro = janela.lugar.center();
    // --sync makes xdotool wait until the pointer has reached the centre before the focus polling
    // starts.
    if (!conexao_ || !Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centro.x()),
                               QString::number(centro.y())}))
        return false;
    return QTest::qWaitFor(
        [&] {
            Window foco = 0;
            int modo = 0;
            XGetInputFocus(conexao_, &foco, &modo);
            // The focus may lie on a window inside the top-level one.
            for (Window w = foco; w != 0 && w != PointerRoot && w != DefaultRootWindow(conexao_);) {
                if (w == janela.id)
                    return true;
                Window raiz = 0, pai = 0, *filhas = nullptr;
                unsigned int quantas = 0;
                // A failed query ends this attempt only; qWaitFor tries again until 30 s pass.
                if (!XQueryTree(conexao_, w, &raiz, &pai, &filhas, &quantas))
                    return false;
                if (filhas)
                    XFree(filhas);
                w = pai;
            }
            return false;
        },
        30000);
}

bool ServidorX::Xdotool(const QStringList& argumentos) const
{
    QProcess xdotool;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), nome_);
    xdotool.setProcessEnvironment(ambiente);
    xdotool.start(QStringLiteral("xdotool"), argumentos);
    // True only when xdotool finished within 30 s, without crashing, and with exit code 0.
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool ServidorX::Clica(QPoint ponto) const
{
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(ponto.x()),
                    QString::number(ponto.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void ServidorX::Captura(const QString& arquivo) const
{
    // Blocks until ImageMagick's import ends, and its exit code is not checked.
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-display"), nome_, QStringLiteral("-window"), QStringLiteral("root"), arquivo});
}

}  // namespace ct::teste
