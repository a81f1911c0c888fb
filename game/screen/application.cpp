#include "screen/application.h"

#include "flow/gamefiles.h"
#include "screen/frmmain.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>

namespace qv {

application::application(platform &pf, randomsource &rnd)
    : pf_(pf), rnd_(rnd), cs_(std::make_unique<citystate>())
{
    alert = [this](const QString &title, const QString &text) {
        // The box belongs to the window it speaks over: the menu, or the
        // game screen while no menu is open.
        QWidget *over = menu_ ? static_cast<QWidget *>(menu_.data()) : screen_.data();
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, over);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
}

application::~application()
{
    delete screen_.data();
    delete menu_.data();
    restoredisplay();
}

void application::start()
{
    firstmenu *m = openmenu();
    // Files missing from the folder leave the board black or the game
    // silent; the player hears of it once, at the start.
    const std::vector<std::string> missing = missinggamefiles(pf_.folder);
    if (missing.empty()) return;
    const std::string notice = missingfilesnotice(pf_.folder, missing);
    std::fprintf(stderr, "Quorvale: %s\n", notice.c_str());
    if (!m->closed()) m->shownotice(QStringLiteral("Missing files"), QString::fromStdString(notice));
}

firstmenu *application::openmenu()
{
    auto *m = new firstmenu(menucontext{gs_, pf_, displayswitched_, progressreported_, menuhost_});
    menu_ = m;
    m->Form_Load();
    if (!m->closed()) m->show();
    return m;
}

frmMain *application::opengamescreen()
{
    // Read once, at the first game screen of the run (the menu opens without
    // them), while the screen's controls are being made.
    if (!pictures_) pictures_ = std::make_unique<picturestore>(pf_.folder);
    // The second step of every return to the menu: a fresh menu opens.
    auto *screen = new frmMain(gamecontext{*cs_, gs_, pf_, rnd_, *pictures_}, [this] { openmenu(); });
    screen_ = screen;
    pictures_->waitpieces();
    screen->Form_Load();
    screen->show();
    return screen;
}

frmMain *application::gamescreen() const { return screen_.data(); }

void application::endprogram()
{
    ended_ = true;
    restoredisplay();
    QCoreApplication::quit();
}

void application::endonrequest()
{
    if (ended_) return;
    if (frmMain *screen = gamescreen(); screen && !screen->closed()) screen->closemusic();
    ended_ = true;
    restoredisplay();
    // exit() rather than quit(): a game screen refuses to be closed, and a
    // modal box may be running its own loop.
    QCoreApplication::exit(0);
}

void application::restoredisplay()
{
    if (!displayswitched_ || !gs_.origsaved.hasvalue() || gs_.origsaved != 1) return;
    displayswitched_ = false;
    pf_.display.change(gs_.origwidth.get(), whole(gs_.origheight));
}

} // namespace qv
