#include "tests/telax.h"

#include <QProcessEnvironment>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ct::teste {
namespace {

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
    return 0;
}

}  // namespace

ServidorX::ServidorX()
{
    XSetErrorHandler(&IgnoraErro);
    // Xvfb picks a free display itself and writes its number once it
    // accepts clients.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(20000))
        return;
    (void)QTest::qWaitFor([&] { return xvfb_.canReadLine() || xvfb_.state() != QProcess::Running; }, 60000);
    const QByteArray numero = xvfb_.readLine().trimmed();
    if (numero.isEmpty())
        return;
    nome_ = QStringLiteral(":") + QString::fromLatin1(numero);
    conexao_ = XOpenDisplay(nome_.toLatin1().constData());
}

ServidorX::~ServidorX()
{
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

JanelaX ServidorX::EsperaJanela(const QString& titulo, int limiteMs) const
{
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
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool ServidorX::Clica(QPoint ponto) const
{
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(ponto.x()),
                    QString::number(ponto.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void ServidorX::Captura(const QString& arquivo) const
{
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-display"), nome_, QStringLiteral("-window"), QStringLiteral("root"), arquivo});
}

}  // namespace ct::teste
