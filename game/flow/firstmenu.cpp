// The menu window: its controls, the navigation between the panels and the
// hover highlight of the two button menus.
#include "flow/firstmenu.h"

#include "assets/picturefiles.h"
#include "rules/menutables.h"
#include "platform/picture.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>

namespace qv {

namespace {

// Builds the full path of the picture subfolder inside the platform's program folder; the
// constructor prefixes each control's picture file with it.
QString picturefolder(const platform &pf)
{
    return QString::fromStdString(pf.folder.file(assets::picturesubfolder));
}

// The two marks of the puzzle list; drawn here when their files are missing.
QPixmap markpicture(const QString &file, bool solved)
{
    // The solved mark is 12 by 10 and the unsolved one 7 by 7; the file is read at that size, and
    // the drawn version below keeps the same size, so setmarks resizes the list's marks the same
    // way either way.
    const QSize size = solved ? QSize(12, 10) : QSize(7, 7);
    QPixmap pm = QPixmap::fromImage(readpicturefile(file.toStdString(), size.width(), size.height()));
    if (!pm.isNull()) return pm;
    pm = QPixmap(size);
    pm.fill(QColor(menu::colours::pale));
    QPainter p(&pm);
    if (solved) {
        // A green tick drawn with a 2-pixel pen from (1, 5) down to (4, 8) and up to (11, 1),
        // inside the 12 by 10 picture.
        p.setPen(QPen(QColor(111, 208, 0), 2));
        p.drawLine(1, 5, 4, 8);
        p.drawLine(4, 8, 11, 1);
    } else {
        // The unsolved mark is a solid black square covering the whole 7 by 7 picture, so the pale
        // fill shows only behind the tick.
        p.fillRect(0, 0, 7, 7, Qt::black);
    }
    return pm;
}

// Returns a label sized to its picture and hidden; it only holds the pixmap that setmarks copies
// into each puzzle's mark.
QLabel *hiddenmark(QWidget *parent, const QString &file, bool solved)
{
    auto *l = new QLabel(parent);
    const QPixmap pm = markpicture(file, solved);
    l->setPixmap(pm);
    l->resize(pm.size());
    l->hide();
    return l;
}

// Menu-button text colours change only when they differ, so a pointer
// resting on an item costs no drawing.
void setcolour(ui::clicklabel *l, QColor c)
{
    if (l->textcolour() != c) l->settextcolour(c);
}

// Hover bands of the button menus, in screen pixels. They are fixed: on the
// 800 by 600 screen they lie on the buttons of the centred panels.
struct band {
    // `item` is the code the band maps to; it must match the codes in the items arrays of
    // highlightmain (1, 2, 3, 5, 6) and highlightnew (1, 4, 2, 3).
    int top, bottom, item;
};
// Both button menus share these horizontal limits; highlightmain and highlightnew test them before
// looking up a band.
constexpr int bandleft = 330, bandright = 470;
constexpr band mainbands[] = {{241, 264, 1}, {281, 304, 2}, {321, 344, 3}, {361, 384, 5}, {401, 424, 6}};
constexpr band newbands[] = {{169, 189, 1}, {209, 229, 4}, {249, 269, 2}, {409, 429, 3}};

// Returns the item of the band whose rows hold y, bounds included, or 0 in the gaps. Example: on
// the main menu y = 290 falls in 281..304 and gives 2, while y = 270 lies between 264 and 281 and
// gives 0.
template <std::size_t N>
int itemat(const band (&bands)[N], int y)
{
    for (const band &b : bands)
        if (y >= b.top && y <= b.bottom) return b.item;
    return 0;
}

} // namespace

// Members are built in declaration order, and ctx_ comes last because it is built by moving ctx;
// every initialiser therefore reads the parameter ctx, never ctx_. The background is created
// first, so it sits under the later children.
firstmenu::firstmenu(menucontext ctx)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), gs(ctx.gs), pf(ctx.pf), timers(ctx.pf.clock),
      background(ui::makepicture(this, picturefolder(ctx.pf) + QStringLiteral("/firstmenu-background.png"),
                                 QRect(0, 0, screenwidth, screenheight), qRgb(0, 0, 0))),
      Label10(new QLabel(QStringLiteral("QUORVALE"), this)),
      Picture22(ui::makepicture(this, picturefolder(ctx.pf) + QStringLiteral("/firstmenu-Picture22.png"),
                                QRect(264, 520, 279, 24), menu::colours::panel)),
      Picture20(hiddenmark(this, picturefolder(ctx.pf) + QStringLiteral("/firstmenu-Picture20.png"), true)),
      Picture21(hiddenmark(this, picturefolder(ctx.pf) + QStringLiteral("/firstmenu-Picture21.png"), false)),
      mainp(this, picturefolder(ctx.pf)), newp(this, picturefolder(ctx.pf)), campp(this), briefp(this),
      openp(this), puzzp(this), creditsp(this), loading(this), notice(this), ctx_(std::move(ctx))
{
    setObjectName(QStringLiteral("firstmenu"));
    setWindowTitle(QStringLiteral("FIRSTMENU"));
    setGeometry(0, 0, screenwidth, screenheight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // Mouse tracking makes Qt deliver move events without a button held.
    setMouseTracking(true);

    QFont title(QStringLiteral("Times New Roman"));
    title.setPixelSize(96); // 72 points
    title.setBold(true);
    Label10->setFont(title);
    Label10->setGeometry(120, 24, 553, 105);
    Label10->setAlignment(Qt::AlignCenter);
    QPalette tp = Label10->palette();
    tp.setColor(QPalette::WindowText, QColor(menu::colours::pale));
    Label10->setPalette(tp);
    // The title and the strip lie under the panels, which cover them where they overlap.
    Label10->lower();
    // The order of these two calls matters: the title is lowered first, then the background
    // beneath it, leaving the background at the very bottom.
    background->lower();

    // The timers with launch intervals and Timer1 are only registered here; Label6_Click starts
    // Timer1 and showloading starts the launch timer it is given.
    timers.add(firstmenutimer::Timer1, intervals::notice, [this] { Timer1_Timer(); });
    timers.add(firstmenutimer::Timer2, intervals::launch, [this] { Timer2_Timer(); });
    timers.add(firstmenutimer::Timer3, intervals::launch, [this] { Timer3_Timer(); });
    timers.add(firstmenutimer::Timer4, intervals::launch, [this] { Timer4_Timer(); });
    // One-shot: a problem with config.dat, told once the running handler (a
    // return from the game screen among them) has ended.
    timers.add(firstmenutimer::startnotice, 1, [this] { startnotice_Timer(); });
    // The hover poll runs for as long as the menu exists.
    timers.add(firstmenutimer::Timer5, intervals::menuhover, [this] { Timer5_Timer(); }, true);
    // wire runs last because it dereferences the controls of every panel built above.
    wire();
}

// The handlers capture this, so every timer is stopped before the menu goes away.
firstmenu::~firstmenu() { timers.stopall(); }

// Each lambda captures this. The boxes use a Qt connection with this as its context object, so Qt
// drops that connection when the menu is destroyed.
void firstmenu::wire()
{
    mainp.mainnew->onclick = [this] { mainnew_Click(); };
    mainp.mainload->onclick = [this] { mainload_Click(); };
    mainp.mainhelp->onclick = [this] { mainhelp_Click(); };
    mainp.maincredits->onclick = [this] { maincredits_Click(); };
    mainp.mainquit->onclick = [this] { mainquit_Click(); };

    newp.stcampaign->onclick = [this] { stcampaign_Click(); };
    newp.stpuzzle->onclick = [this] { stpuzzle_Click(); };
    newp.stopen->onclick = [this] { stopen_Click(); };
    newp.stback->onclick = [this] { stback_Click(); };
    newp.stcampaign->onmove = [this] { stcampaign_MouseMove(); };
    newp.stpuzzle->onmove = [this] { stpuzzle_MouseMove(); };
    newp.stopen->onmove = [this] { stopen_MouseMove(); };
    newp.stback->onmove = [this] { stback_MouseMove(); };
    newp.Frame7->onmove = [this] { Frame7_MouseMove(); };

    // k is captured by value, so each of the ten campaign and puzzle labels reports its own index
    // from 0 to 9.
    for (int k = 0; k < 10; ++k) {
        campp.Label6[k]->onclick = [this, k] { Label6_Click(k); };
        campp.Label6[k]->onmove = [this, k] { Label6_MouseMove(k); };
        puzzp.Label20[k]->onclick = [this, k] { Label20_Click(k); };
        puzzp.Label20[k]->onmove = [this, k] { Label20_MouseMove(k); };
    }
    campp.Frame9->onmove = [this] { Frame9_MouseMove(); };
    campp.Command1->onmove = [this] { Command1_MouseMove(); };
    campp.campaignback->onclick = [this] { campaignback_Click(); };

    briefp.Command11->onclick = [this] { Command11_Click(); };
    briefp.Command14->onclick = [this] { Command14_Click(); };

    // The open-play boxes are numbered 1 to 9, the range Check_Click accepts.
    for (int n = 1; n <= 9; ++n)
        connect(openp.Check[n], &QCheckBox::clicked, this, [this, n] { Check_Click(n); });
    openp.openback->onclick = [this] { openback_Click(); };
    openp.opengo->onclick = [this] { opengo_Click(); };

    puzzp.Command23->onclick = [this] { Command23_Click(); };
    creditsp.Command18->onclick = [this] { Command18_Click(); };
}

// The file is looked up in the program folder and played asynchronously, so the handler does not
// wait for the sound.
void firstmenu::playeffect(const std::string &file) { pf.sound.sndPlaySound(pf.folder.file(file), snd_async); }

// Menu clicks sound whatever the sound-effects setting says.
void firstmenu::clicksound() { playeffect(std::string(effects::click)); }

// Integer halving of the free space. Example with screenwidth 800 and screenheight 600: a 300 by
// 200 panel moves to (250, 200). The panel is not shown.
void firstmenu::centre(QWidget *panel)
{
    panel->move((screenwidth - panel->width()) / 2, (screenheight - panel->height()) / 2);
}

void firstmenu::centreandshow(QWidget *panel) { ui::showcentred(panel, screenwidth, screenheight); }

// closed_ makes repeated calls harmless. deleteLater defers deletion to the event loop, so a
// launch timer can still write gs after calling this.
void firstmenu::closemenu()
{
    if (closed_) return;
    closed_ = true;
    timers.stopall();
    hide();
    deleteLater();
}

// If the menu has already closed itself, the event is only accepted; otherwise it closes and asks
// the host to end the program.
void firstmenu::closeEvent(QCloseEvent *e)
{
    // Closed from outside (the window system): the program ends, as after
    // EXIT GAME, and the run puts the display back.
    e->accept();
    if (closed_) return;
    closemenu();
    ctx_.host.endprogram();
}

// --- navigation -------------------------------------------------------------------

void firstmenu::mainnew_Click()
{
    // Each navigation handler follows the same order: click sound, hide the current panel, then
    // centre and show the next one.
    clicksound();
    mainp.main->hide();
    centreandshow(newp.startnew);
}

void firstmenu::maincredits_Click()
{
    clicksound();
    mainp.main->hide();
    centreandshow(creditsp.Frame10);
}

void firstmenu::Command18_Click()
{
    clicksound();
    creditsp.Frame10->hide();
    centreandshow(mainp.main);
}

void firstmenu::stback_Click()
{
    clicksound();
    newp.startnew->hide();
    centreandshow(mainp.main);
}

void firstmenu::stcampaign_Click()
{
    clicksound();
    newp.startnew->hide();
    // The status line is set before the panel shows; Label6_MouseMove and Frame9_MouseMove rewrite
    // it as the pointer moves over the list.
    campp.statuslbl->setText(gs.gamemode > 1 ? QStringLiteral("Status: COMPLETED")
                                              : QStringLiteral("Status: NOT COMPLETED"));
    centreandshow(campp.campaign);
}

void firstmenu::stopen_Click()
{
    clicksound();
    newp.startnew->hide();
    centreandshow(openp.openplay);
}

void firstmenu::campaignback_Click()
{
    clicksound();
    // The locked-mission notice is hidden as well, so it does not stay over the new-game panel.
    // Timer1 may still fire later and hide it again.
    notice.command7->hide();
    campp.campaign->hide();
    centreandshow(newp.startnew);
}

void firstmenu::Command11_Click()
{
    clicksound();
    briefp.Framecpgn->hide();
    centreandshow(campp.campaign);
}

void firstmenu::Command23_Click()
{
    clicksound();
    puzzp.Frame15->hide();
    centreandshow(newp.startnew);
}

void firstmenu::openback_Click()
{
    clicksound();
    openp.openplay->hide();
    centreandshow(newp.startnew);
}

// --- hover ----------------------------------------------------------------------------

void firstmenu::Timer5_Timer()
{
    // The pointer position is polled on each tick. Only the two button menus use it, and only
    // while their panel is shown.
    cursorposok = pf.pointer.GetCursorPos(cursorx, cursory);
    if (shown(mainp.main)) highlightmain();
    if (shown(newp.startnew)) highlightnew();
}

namespace {

// Lights the item's label, darkens the others; true when the item has just
// been lit.
template <std::size_t N>
bool highlight(const std::array<std::pair<int, menu::hoverlabel *>, N> &items, int item)
{
    // lit turns true only when the item's label changes to the highlight colour. A pointer resting
    // on an item therefore plays the choice sound once, not on every tick; item 0 matches no code
    // and darkens every label.
    bool lit = false;
    for (const auto &[code, label] : items) {
        if (code == item) {
            if (label->textcolour() != QColor(menu::colours::highlight)) {
                label->settextcolour(QColor(menu::colours::highlight));
                lit = true;
            }
        } else {
            setcolour(label, Qt::black);
        }
    }
    return lit;
}

} // namespace

void firstmenu::highlightmain()
{
    const std::array<std::pair<int, menu::hoverlabel *>, 5> items{{{1, mainp.mainnew},
                                                                  {2, mainp.mainload},
                                                                  {3, mainp.mainhelp},
                                                                  {5, mainp.maincredits},
                                                                  {6, mainp.mainquit}}};
    // Outside the band columns every label darkens and mainhover keeps its last value.
    if (cursorx < bandleft || cursorx > bandright) {
        highlight(items, 0);
        return;
    }
    // Example: a pointer at (400, 290) maps to item 2, so LOAD GAME lights and the sound plays on
    // the first tick only.
    mainhover = itemat(mainbands, cursory);
    if (highlight(items, int(mainhover))) soundeffect(gs, *this, effects::menuchoice);
}

void firstmenu::highlightnew()
{
    const std::array<std::pair<int, menu::hoverlabel *>, 4> items{{{1, newp.stcampaign},
                                                                  {4, newp.stpuzzle},
                                                                  {2, newp.stopen},
                                                                  {3, newp.stback}}};
    if (cursorx < bandleft || cursorx > bandright) {
        highlight(items, 0);
        return;
    }
    // Example: y = 215 falls in 209..229, which gives item 4, the puzzle button.
    newhover = itemat(newbands, cursory);
    if (highlight(items, int(newhover))) soundeffect(gs, *this, effects::menuchoice);
}

// Each new-game button writes its description into Label4; moving onto the frame itself clears it.
void firstmenu::stcampaign_MouseMove() { newp.Label4->setText(QString::fromLatin1(menu::describecampaign)); }
void firstmenu::stopen_MouseMove() { newp.Label4->setText(QString::fromLatin1(menu::describeopenplay)); }
void firstmenu::stpuzzle_MouseMove() { newp.Label4->setText(QString::fromLatin1(menu::describepuzzle)); }
void firstmenu::stback_MouseMove() { newp.Label4->setText(QString::fromLatin1(menu::describeback)); }
void firstmenu::Frame7_MouseMove() { newp.Label4->setText(QString()); }

// Only the hovered puzzle keeps its border. The click sound plays only when that border is newly
// set, so moving within one label stays silent.
void firstmenu::Label20_MouseMove(int index)
{
    if (index < 0 || index > 9) return;
    for (int k = 0; k < 10; ++k)
        if (k != index) puzzp.Label20[k]->setbordered(false);
    if (!puzzp.Label20[index]->bordered()) {
        puzzp.Label20[index]->setbordered(true);
        clicksound();
    }
}

} // namespace qv
