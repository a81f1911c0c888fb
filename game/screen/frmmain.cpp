/*
 * Builds the game screen window, registers its timers, wires the click handlers and runs the
 * start-up and the return to the menu. Members are built in declaration order, so addtimers runs
 * through the timersmade_ initializer before the panels that take references to Timer4 and
 * Timer100. Closing goes from returntomenu through leavetomenu to finishclose. That sets closed_
 * and stops every timer. Deletion waits through deletepending_ while letpendingevents or a modal
 * box has raised nested_ above zero.
 */
#include "screen/frmmain.h"

#include "model/boardrefresh.h"
#include "model/clock.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace qv {

namespace {

// Full path of "pictures" in the platform folder, given to the top bar, the side panel and the
// demonstration banner.
QString picturefolder(const platform &pf)
{
    return QString::fromStdString(pf.folder.file("pictures"));
}

// The board picture of the tall drawing set: 31 cells of 64 pixels across,
// half as many down plus one piece.
constexpr int boardwidth = tallset.width * tallset.size;
// The product is taken before halving, so an odd height times size loses at most one pixel.
constexpr int boardheight = tallset.height * tallset.size / 2 + tallset.height;

// The board picture, whose whole picture is made on another thread while the
// rest of the screen's controls are made.
boardpicture *newboard(QWidget *window)
{
    // The window is the board's parent, so Qt deletes it with the screen.
    auto *board = new boardpicture(window);
    board->prepare(boardwidth, boardheight);
    return board;
}

} // namespace

int frmMain::addtimers()
{
    // The game screen's timers: which, interval and whether it runs from the start.
    struct timerspec {
        // Key under which frmmaintimers stores the timer; timerof and the constructor look timers
        // up by it.
        frmmaintimer id;
        int interval;
        bool running;
        void (frmMain::*handler)();
    };
    // Only Timer1, Timer2, Timer5 and Timer7 start running. Timer9, Timer11 and Timer15 share
    // intervals::result.
    static constexpr timerspec timerspecs[] = {
        {frmmaintimer::Timer1, intervals::topbar, true, &frmMain::Timer1_Timer},
        {frmmaintimer::Timer2, intervals::clock, true, &frmMain::Timer2_Timer},
        {frmmaintimer::Timer3, intervals::load, false, &frmMain::Timer3_Timer},
        {frmmaintimer::Timer4, intervals::news, false, &frmMain::Timer4_Timer},
        {frmmaintimer::Timer5, intervals::scrolling, true, &frmMain::Timer5_Timer},
        {frmmaintimer::Timer6, intervals::walkers, false, &frmMain::Timer6_Timer},
        {frmmaintimer::Timer7, intervals::spawner, true, &frmMain::Timer7_Timer},
        {frmmaintimer::Timer8, intervals::removal, false, &frmMain::Timer8_Timer},
        {frmmaintimer::Timer9, intervals::result, false, &frmMain::Timer9_Timer},
        {frmmaintimer::Timer10, intervals::cancelledload, false, &frmMain::Timer10_Timer},
        {frmmaintimer::Timer11, intervals::result, false, &frmMain::Timer11_Timer},
        {frmmaintimer::Timer12, intervals::quake, false, &frmMain::Timer12_Timer},
        {frmmaintimer::Timer13, intervals::demonstration, false, &frmMain::Timer13_Timer},
        {frmmaintimer::Timer14, intervals::puzzletest, false, &frmMain::Timer14_Timer},
        {frmmaintimer::Timer15, intervals::result, false, &frmMain::Timer15_Timer},
        {frmmaintimer::Timer100, intervals::music, false, &frmMain::Timer100_Timer},
    };
    // Each member-function pointer is wrapped in a lambda capturing this, so a tick calls that
    // handler on this screen.
    for (const auto &t : timerspecs)
        timers.add(t.id, t.interval, [this, h = t.handler] { (this->*h)(); }, t.running);
    // The value only initializes timersmade_, which forces this call to come before the panels are
    // built.
    return 1;
}

// Maps the flow's names to the screen's timers. Timer1, Timer4 and Timer100 have no playtimer, so
// the flow can neither start nor stop them.
frmmaintimer frmMain::timerof(playtimer which)
{
    switch (which) {
    case playtimer::clock: return frmmaintimer::Timer2;
    case playtimer::scrolling: return frmmaintimer::Timer5;
    case playtimer::walkers: return frmmaintimer::Timer6;
    case playtimer::spawner: return frmmaintimer::Timer7;
    case playtimer::quake: return frmmaintimer::Timer12;
    case playtimer::puzzletest: return frmmaintimer::Timer14;
    case playtimer::loadread: return frmmaintimer::Timer3;
    case playtimer::removal: return frmmaintimer::Timer8;
    case playtimer::demonstration: return frmmaintimer::Timer13;
    case playtimer::cancelreturn: return frmmaintimer::Timer10;
    case playtimer::wonreturn: return frmmaintimer::Timer9;
    case playtimer::lostreturn: return frmmaintimer::Timer11;
    case playtimer::puzzlereturn: return frmmaintimer::Timer15;
    }
    // Reached only for a value outside the listed enumerators; Timer2 is returned so the function
    // still yields a valid key.
    QV_CHECK(false);
    return frmmaintimer::Timer2;
}

bool frmMain::running(playtimer which) const { return timers[timerof(which)].enabled(); }
void frmMain::setrunning(playtimer which, bool running) { timers[timerof(which)].setenabled(running); }

// picScroll is made before render and pointerboard, which hold it. The news line and the music
// schedule receive Timer4 and Timer100, which already exist. The music gets letpendingevents so
// that a theme start runs events with nested_ raised.
frmMain::frmMain(gamecontext ctx, std::function<void()> openmenu)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), cs(ctx.cs), gs(ctx.gs), pf(ctx.pf),
      rnd(ctx.rnd), pictures(ctx.pictures), timers(ctx.pf.clock), picScroll(newboard(this)),
      render(cs, gs, pictures, *picScroll), top(this, picturefolder(pf)), side(this, picturefolder(pf)),
      build(side.Frame1, this), news(this, cs, timers[frmmaintimer::Timer4]), puzzle(this),
      demo(this, picturefolder(pf)), prefs(this),
      load(this, QString::fromStdString(pf.folder.dir())), messages(this),
      music(cs, pf.music, pf.folder, timers[frmmaintimer::Timer100], [this] { letpendingevents(); }),
      map(cs, gs, pf, rnd, *this),
      openmenu_(std::move(openmenu))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvale"));
    setFont(ui::gamefont(ui::pt::p975));
    // The window's colour is the system's menu-text colour; the board covers it.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // The window covers the whole screen. The board sits at the boardstart offset with the full
    // picture size.
    setGeometry(0, 0, screenwidth, screenheight);
    picScroll->setGeometry(boardstart::left, boardstart::top, boardwidth, boardheight);
    // Puts the info box at the top of its siblings' stacking order, above the board.
    build.tileinfo->raise();
    // Called last, once every panel whose controls it connects exists.
    wirehandlers();
}

// Stops every tick before the members the handlers use are destroyed.
frmMain::~frmMain() { timers.stopall(); }

void frmMain::wirehandlers()
{
    side.gmmenu->onclick = [this] { gmmenu_Click(); };
    side.Command5->onclick = [this] { Command5_Click(); };
    side.Statusreport->onclick = [this] { Statusreport_Click(); };
    side.Label3->onclick = [this] { Label3_Click(); };
    demo.Label16->onclick = [this] { Label16_Click(); };
    demo.Label17->onclick = [this] { Label17_Click(); };

    wireview();
    wireplacement();
    wireflow();
}

// --- start-up ------------------------------------------------------------------

void frmMain::Form_Load()
{
    // The geometry is set again before the flow's opening runs with this screen as its port.
    setGeometry(0, 0, screenwidth, screenheight);
    openscreen(cs, gs, rnd, pf.folder, *this);
}

void frmMain::showloadcentred()
{
    load.refresh();
    load.showcentred();
}

void frmMain::drawscenery() { render.drawscenery(true); }

void frmMain::startpuzzletest(const std::string &goaltext)
{
    // The puzzle's goal test starts ticking; the banner's label shows the goal text.
    timers[frmmaintimer::Timer14].start();
    puzzle.label18->setText(QString::fromStdString(goaltext));
}

void frmMain::settopbar(const std::string &gold, const std::string &date)
{
    top.para1->setText(QString::fromStdString(gold));
    top.tarih->setText(QString::fromStdString(date));
}

void frmMain::resetboardcontrols()
{
    build.tileinfo->show();
    picScroll->hideoutline();
    // The buttons that wait for their unlock.
    for (const unlockinfo &u : unlocks) build.command1[u.button()]->hide();
}

void frmMain::startdemonstration()
{
    side.Frame6->hide();
    timers[frmmaintimer::Timer13].start();
    picScroll->hideoutline();
    demo.Frame20->move(623, 0);
}

// --- screen services ---------------------------------------------------------------

void frmMain::shownews(const std::string &text) { news.shownews(text); }

void frmMain::showmessage(const std::string &text) { messages.showmessage(text); }

void frmMain::showbuildbutton(int index)
{
    // Indices outside the build buttons are ignored.
    if (index >= 0 && index < int(build.command1.size())) build.command1[index]->show();
}

void frmMain::playeffect(const std::string &file)
{
    pf.sound.sndPlaySound(pf.folder.file(file), snd_async);
}

// Casting to effectplayer picks that base as the port soundeffect plays through.
void frmMain::clicksound() { soundeffect(gs, static_cast<effectplayer &>(*this), effects::click); }

// --- return to the menu -----------------------------------------------------------------

void frmMain::returntomenu()
{
    // The music is closed before the menu opens.
    music.close();
    leavetomenu();
}

void frmMain::leavetomenu()
{
    // A second return does nothing, so openmenu_ runs at most once.
    if (closed_) return;
    if (openmenu_) openmenu_();
    hide();
    finishclose();
}

// The stacking order is the order of the children list, the lowest first.
void frmMain::restack(QWidget *panel, std::initializer_list<QWidget *> madeafter)
{
    // Walks the children from the lowest upward and stops at the first one listed in madeafter,
    // skipping null entries such as a status frame not yet made. If none is a child, the panel
    // stays where it was. For example, the save frame is restacked under whichever of bilgi,
    // Frame13 and status is lowest.
    for (QObject *o : children())
        for (QWidget *w : madeafter)
            if (w && o == w) {
                panel->stackUnder(w);
                return;
            }
}

// The window may be asked to close from inside a handler of its own, even
// from events let through in the middle of a theme start; its timers stop at
// once, and it is deleted only once control is back in the main event loop.
void frmMain::finishclose()
{
    // Set first, so that modal sees the close and tells its caller to leave.
    closed_ = true;
    timers.stopall();
    // Deleting now would free the screen under a handler that is still running; the flag defers
    // the deletion to deletewhenpending.
    if (nested_ > 0)
        deletepending_ = true;
    else
        deleteLater();
}

void frmMain::deletewhenpending()
{
    // Deletes only once a close has been deferred and no nested event loop remains.
    if (deletepending_ && nested_ == 0) {
        deletepending_ = false;
        deleteLater();
    }
}

void frmMain::letpendingevents()
{
    // While events run here, a close only flags the deletion, because nested_ is above zero.
    ++nested_;
    QCoreApplication::processEvents();
    --nested_;
}

void frmMain::closeEvent(QCloseEvent *e)
{
    // The screen leaves only through the return to the menu.
    e->ignore();
}

// --- news, menus, banner ----------------------------------------------------------------

void frmMain::gmmenu_Click()
{
    clicksound();
    // Building the menu on its first open also wires its buttons.
    menupanel().open();
}

void frmMain::Command17_Click() { menupanel().gamemenu->hide(); }

// The GAME MENU is made at its first opening, which raises it over the rest.
gamemenuframe &frmMain::menupanel()
{
    // Created on first use with the screen as parent. The handlers are wired only then, so they
    // are attached exactly once.
    if (!menu) {
        menu.emplace(this);
        menu->Command17->onclick = [this] { Command17_Click(); };
        menu->Command19->onclick = [this] { Command19_Click(); };
        menu->savegame->onclick = [this] { savegame_Click(); };
        menu->ldgame->onclick = [this] { ldgame_Click(); };
    }
    return *menu;
}

void frmMain::Command19_Click()
{
    clicksound();
    returntomenu();
}

// Both of the demonstration's exit labels lead to the same leave.
void frmMain::Label16_Click() { leavedemonstration(*this); }
void frmMain::Label17_Click() { leavedemonstration(*this); }

// Runs the return after a cancelled load on the flow's side, with this screen as its port.
void frmMain::Timer10_Timer() { cancelledloadreturn(*this); }

} // namespace qv
