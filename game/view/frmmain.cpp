/*
 * Runs the game screen window. The constructor builds the board picture, the renderer, the panels
 * and the map view and music from the shared game context, and wirehandlers connects clicks, hover
 * labels and the clock, placement and flow handlers. Form_Load has to run next, before the screen
 * is used: it resets the board geometry and scroll in the shared city state, sets the music and
 * starts the game. The timers come from one table. The screen leaves only through leavetomenu, and
 * finishclose holds back its deletion while letpendingevents is letting events run.
 */
#include "view/frmmain.h"

#include "model/boardrefresh.h"
#include "model/clock.h"
#include "model/earthquake.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace qv {

namespace {

QString picturefolder(const platform &pf)
{
    return QString::fromStdString(pf.folder.file("pictures"));
}

// The game screen's timers: which, interval and whether it runs from the start.
struct timerspec {
    frmmaintimer id;
    int interval;
    bool running;
    void (frmMain::*handler)();
};
// Only Timer1, Timer2, Timer5 and Timer7 run from the start; the others wait until a handler
// starts them.
constexpr timerspec timerspecs[] = {
    {frmmaintimer::Timer1, 200, true, &frmMain::Timer1_Timer},
    {frmmaintimer::Timer2, 1000, true, &frmMain::Timer2_Timer},
    {frmmaintimer::Timer3, 500, false, &frmMain::Timer3_Timer},
    {frmmaintimer::Timer4, 250, false, &frmMain::Timer4_Timer},
    {frmmaintimer::Timer5, 25, true, &frmMain::Timer5_Timer},
    {frmmaintimer::Timer6, 150, false, &frmMain::Timer6_Timer},
    {frmmaintimer::Timer7, 3000, true, &frmMain::Timer7_Timer},
    {frmmaintimer::Timer8, 7500, false, &frmMain::Timer8_Timer},
    {frmmaintimer::Timer9, 1000, false, &frmMain::Timer9_Timer},
    {frmmaintimer::Timer10, 500, false, &frmMain::Timer10_Timer},
    {frmmaintimer::Timer11, 1000, false, &frmMain::Timer11_Timer},
    {frmmaintimer::Timer12, 30, false, &frmMain::Timer12_Timer},
    {frmmaintimer::Timer13, 1000, false, &frmMain::Timer13_Timer},
    {frmmaintimer::Timer14, 1000, false, &frmMain::Timer14_Timer},
    {frmmaintimer::Timer15, 1000, false, &frmMain::Timer15_Timer},
    {frmmaintimer::Timer100, 1000, false, &frmMain::Timer100_Timer},
};

// What the map view draws and reads through the game screen.
mapviewhooks maphooks(frmMain &f)
{
    mapviewhooks h;
    // Each hook holds the screen by reference; the map view is a member of the screen, so it goes
    // with it.
    h.DrawTiles32 = [&f](int w, int ht, int o, int n) { f.render.DrawTiles32(w, ht, o, n); };
    h.DrawTiles2 = [&f](int w, int ht, int o, int n) { f.render.DrawTiles2(w, ht, o, n); };
    h.statusframevisible = [&f] { return f.statusvisible(); };
    h.first = [&f](int i) -> const picture & { return f.pictures.picTile[i]; };
    h.second = [&f](int i) -> const picture & { return f.pictures.picMask[i]; };
    return h;
}

constexpr int fieldpic = 13, fieldgrowingpic = 54, fieldripepic = 55;

} // namespace

int frmMain::addtimers()
{
    for (const auto &t : timerspecs)
        timers.add(t.id, t.interval, [this, h = t.handler] { (this->*h)(); }, t.running);
    return 1;
}

// The renderer, news, music and map view are given references to the board picture and to timers,
// so these have to exist before them.
frmMain::frmMain(gamecontext ctx, std::function<void()> openmenu)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), cs(ctx.cs), gs(ctx.gs), pf(ctx.pf),
      rnd(ctx.rnd), pictures(ctx.pictures), timers(ctx.pf.clock), picScroll(new boardpicture(this)),
      render(cs, gs, pictures, *picScroll), top(this, picturefolder(pf)), side(this, picturefolder(pf)),
      build(side.Frame1, this), news(this, cs, timers[frmmaintimer::Timer4]), puzzle(this),
      demo(this, picturefolder(pf)), menu(this), prefs(this),
      load(this, QString::fromStdString(pf.folder.dir())), messages(this),
      music(cs, pf.music, pf.folder, timers[frmmaintimer::Timer100], [this] { letpendingevents(); }),
      map(cs, gs, pf, rnd, timers, maphooks(*this)),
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
    setGeometry(0, 0, 800, 600);
    // The board picture is far larger than the 800 by 600 window; only the part over the window
    // shows, and scrolling moves it.
    picScroll->setGeometry(-592, -228, 1984, 1056);
    // Raised above the panels made after it, which would otherwise be drawn over it.
    build.tileinfo->raise();
    wirehandlers();
}

frmMain::~frmMain() { timers.stopall(); }

void frmMain::wirehandlers()
{
    side.gmmenu->onclick = [this] { gmmenu_Click(); };
    side.Command5->onclick = [this] { Command5_Click(); };
    side.Statusreport->onclick = [this] { Statusreport_Click(); };
    side.Label3->onclick = [this] { Label3_Click(); };
    menu.Command17->onclick = [this] { Command17_Click(); };
    menu.Command19->onclick = [this] { Command19_Click(); };
    menu.savegame->onclick = [this] { savegame_Click(); };
    menu.ldgame->onclick = [this] { ldgame_Click(); };
    demo.Label16->onclick = [this] { Label16_Click(); };
    demo.Label17->onclick = [this] { Label17_Click(); };
    prefs.Command7->onclick = [this] { Command7_Click(); };
    prefs.scrollspeedminus->onclick = [this] { scrollspeedminus_Click(); };
    prefs.zoomminus->onclick = [this] { zoomminus_Click(); };
    prefs.gamespeedminus->onclick = [this] { gamespeedminus_Click(); };
    prefs.gamespeedplus->onclick = [this] { gamespeedplus_Click(); };
    prefs.spriteonoff->onclick = [this] { spriteonoff_Click(); };
    // activated fires only on a choice by the player, not on setCurrentText, so setmusicchoice
    // calls Combo1_Click itself.
    QObject::connect(prefs.Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });

    // The map view fills the view-mode box, lays the legend and lights the
    // side panel's labels under the pointer (by their hover numbers).
    map.createcontrols(this, side.Frame17, picScroll);
    map.setbanner(puzzle.Frame21);
    map.setspritebutton(prefs.spriteonoff);
    // Each pair gives a hover number the map view uses and the label it lights for that number.
    const std::pair<int, ui::clicklabel *> hover[] = {
        {7, side.Statusreport},   {8, side.Command5},       {9, build.inform},        {10, build.building},
        {11, side.gmmenu},        {21, side.Label3},        {12, build.command1[7]},  {13, build.command1[0]},
        {14, build.command1[8]},  {15, build.command1[1]},  {16, build.command1[4]},  {17, build.command1[2]},
        {18, build.command1[5]},  {19, build.command1[3]},  {20, build.command1[6]}};
    for (const auto &[number, label] : hover) map.sethoverlabel(number, label);

    wireclock();
    wireplacement();
    wireflow();
}

// --- start-up ------------------------------------------------------------------

void frmMain::Form_Load()
{
    // The city state is shared across game screens, so the sizes, place and scroll a game before
    // left are set back here.
    setGeometry(0, 0, 800, 600);
    cs.tilewidth = 64;
    cs.tileheight = 64;
    cs.boardsize = 31;
    cs.tileoffsety = 16;
    picScroll->move(-592, -228);
    cs.scrollx = 0;
    cs.scrolly = 0;
    // A quake of the game before ends with it: no shaking, no report here.
    resetquake(cs, *this);
    timers[frmmaintimer::Timer14].stop();
    puzzle.Frame21->hide();
    // A screen opened for loading stays silent until the load starts the music.
    if (gs.loadonstart != 1) {
        cs.musicseconds = 0;
        cs.musictrack = 0;
        // Sets the choice box and then starts that choice through Combo1_Click.
        setmusicchoice("Auto play");
    }
    // The mission is loaded before the new game is made, and the load-on-start setup runs after
    // it, before the scenery is drawn.
    loadmission();
    newgame(cs, gs, rnd, *this);
    loadatstart();
    render.drawscenery(true);
}

void frmMain::loadatstart()
{
    // Only a screen opened to load a game hides its panels and shows the load frame; any other
    // start returns here.
    if (gs.loadonstart != 1) return;
    top.Frame14->hide();
    load.frameload->hide();
    side.Frame6->hide();
    build.tileinfo->hide();
    side.Frame2->hide();
    picScroll->hideoutline();
    timers[frmmaintimer::Timer5].stop();
    timers[frmmaintimer::Timer6].stop();
    // The same tile sizes, offset and board size Form_Load set.
    render.DrawTiles(64, 64, 16, 31);
    picScroll->clear();
    load.refresh();
    load.showcentred();
    timers[frmmaintimer::Timer2].stop();
    timers[frmmaintimer::Timer6].stop();
    timers[frmmaintimer::Timer7].stop();
}

void frmMain::startpuzzletest(const std::string &goaltext)
{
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
    for (int i : {2, 3, 4, 5}) build.command1[i]->hide();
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
    // An index outside the build buttons is ignored.
    if (index >= 0 && index < int(build.command1.size())) build.command1[index]->show();
}

void frmMain::playeffect(const std::string &file)
{
    pf.sound.sndPlaySound(pf.folder.file(file), snd_async);
}

void frmMain::clicksound()
{
    // The click sounds only while sound is exactly 1.
    if (gs.soundon == 1) playeffect("sound1.wav");
}

// --- return to the menu -----------------------------------------------------------------

void frmMain::returntomenu()
{
    music.close();
    leavetomenu();
}

void frmMain::leavetomenu()
{
    // After the first close, later calls do nothing, so openmenu_ runs once.
    if (closed_) return;
    // With the application's default hook this ends the program.
    if (openmenu_) openmenu_();
    hide();
    finishclose();
}

// The window may be asked to close from inside a handler of its own, even
// from events let through in the middle of a theme start; its timers stop at
// once, and it is deleted only once control is back in the main event loop.
void frmMain::finishclose()
{
    closed_ = true;
    timers.stopall();
    // Inside letpendingevents the deletion is left to Timer100_Timer, which deletes the screen
    // once no nested run is active.
    if (nested_ > 0)
        deletepending_ = true;
    else
        deleteLater();
}

void frmMain::letpendingevents()
{
    // A count rather than a flag, so runs nested within one another add up and the screen counts
    // as idle only when all have ended.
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
    menu.open();
}

void frmMain::Command17_Click() { menu.gamemenu->hide(); }

void frmMain::Command19_Click()
{
    clicksound();
    returntomenu();
}

void frmMain::Label16_Click()
{
    timers[frmmaintimer::Timer13].stop();
    returntomenu();
}

void frmMain::Label17_Click()
{
    timers[frmmaintimer::Timer13].stop();
    returntomenu();
}

void frmMain::Timer10_Timer()
{
    timers[frmmaintimer::Timer10].stop();
    music.close();
    picScroll->clear();
    leavetomenu();
}

// --- music and preferences -----------------------------------------------------------------

void frmMain::Timer100_Timer()
{
    // The music is served first, and a pending deletion is only done afterwards.
    music.Timer100_Timer();
    // A close served inside the theme start left the deletion to this point,
    // the end of the handler that let the events run.
    if (deletepending_ && nested_ == 0) {
        deletepending_ = false;
        deleteLater();
    }
}

void frmMain::Combo1_Click() { music.choose(prefs.Combo1->currentText().toStdString()); }

void frmMain::setmusicchoice(const std::string &choice)
{
    prefs.Combo1->setCurrentText(QString::fromStdString(choice));
    Combo1_Click();
}

void frmMain::Command5_Click()
{
    clicksound();
    prefs.showpref->move(200, 200);
    prefs.showpref->show();
    prefs.showpref->raise();
    // Any speed other than the three named ones becomes normal before its caption is shown.
    if (cs.speed != speeds::fast && cs.speed != speeds::normal && cs.speed != speeds::slow)
        cs.speed = speeds::normal;
    prefs.gamespeed->setText(QString::fromStdString(speedcaption(cs.speed)));
    // A flag of exactly 1 shows On and exactly 0 shows Off; any other value leaves the caption as
    // it was.
    auto onoff = [](double flag, QPushButton *b) {
        if (flag == 1) b->setText(QStringLiteral("On"));
        else if (flag == 0) b->setText(QStringLiteral("Off"));
    };
    onoff(gs.soundon, prefs.scrollspeedminus);
    onoff(cs.farmanimation, prefs.zoomminus);
    onoff(cs.spriteson, prefs.spriteonoff);
}

void frmMain::Command7_Click() { prefs.showpref->hide(); }

void frmMain::scrollspeedminus_Click()
{
    // Sound toggles between 1 and 0; any other value is left as it is.
    if (gs.soundon == 1) {
        gs.soundon = 0;
        prefs.scrollspeedminus->setText(QStringLiteral("Off"));
    } else if (gs.soundon == 0) {
        gs.soundon = 1;
        prefs.scrollspeedminus->setText(QStringLiteral("On"));
    }
}

void frmMain::zoomminus_Click()
{
    // Turning the animation on returns at once; turning it off, or any value other than 0 or 1,
    // goes on to reset the fields.
    if (cs.farmanimation == 0) {
        cs.farmanimation = 1;
        prefs.zoomminus->setText(QStringLiteral("On"));
        return;
    }
    if (cs.farmanimation == 1) {
        cs.farmanimation = 0;
        prefs.zoomminus->setText(QStringLiteral("Off"));
    }
    // Growing and ripe fields go back to bare ones at once, in whatever view.
    for (int y = 0; y <= 30; ++y)
        for (int x = 0; x <= 30; ++x) {
            // The board runs from 0 to 30 in each direction.
            const double pic = cs.tilepic(x, y);
            // Each changed tile is marked for redraw so that the repaint below draws it again.
            if (pic == fieldgrowingpic || pic == fieldripepic) {
                cs.tilepic(x, y) = fieldpic;
                cs.redraw(x, y) = 1;
            }
        }
    repaintboard(cs, render, {.tall = tallpass::DrawTiles2, .clearafter = markrange::withedge});
}

// --- handlers of the map view ----------------------------------------------------------------

void frmMain::Timer5_Timer() { map.Timer5_Timer(); }
// The map view's timer handlers and the sprite button are passed straight to the map view.
void frmMain::Timer6_Timer() { map.Timer6_Timer(); }
void frmMain::Timer7_Timer() { map.Timer7_Timer(); }
void frmMain::spriteonoff_Click() { map.spriteonoff_Click(); }

} // namespace qv
