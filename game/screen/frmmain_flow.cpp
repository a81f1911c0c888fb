// The game screen's handlers of saved games and its answers to the game
// flow's port. The steps of saving, of a load, of the rebuild after it, of
// the screen's opening and of the campaign continuation are the flow's
// (flow/ingame.h).
#include "screen/frmmain.h"

#include <QFile>
#include <QMessageBox>

namespace qv {

namespace {

std::string filenameof(const QString &name) { return QFile::encodeName(name).toStdString(); }

} // namespace

void frmMain::wireflow()
{
    load.cmdload->onclick = [this] { cmdload_Click(); };
    load.cmdcancel->onclick = [this] { cmdcancel_Click(); };
    modalbox = [this](const std::string &text, const std::string &title) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

bool frmMain::modal(const std::string &text, const std::string &title)
{
    // Other handlers run while the box is up; one of them may close the
    // screen, which is then deleted only after this handler has ended.
    ++nested_;
    if (modalbox) modalbox(text, title);
    --nested_;
    if (!closed_) return true;
    deletewhenpending();
    return false;
}

// --- SAVE GAME ------------------------------------------------------------------------

// The SAVE GAME frame is made at the first Save click: few games are saved in
// the first minutes, and it is among the dearest panels to make.
saveframe &frmMain::savepanel()
{
    if (!save) {
        save.emplace(this, QString::fromStdString(pf.folder.dir()));
        restack(save->framesave, {messages.bilgi, Frame13, status});
        save->cmdsave->onclick = [this] { cmdsave_Click(); };
        save->Cancelsave->onclick = [this] { Cancelsave_Click(); };
    }
    return *save;
}

void frmMain::savegame_Click()
{
    clicksound();
    menupanel().gamemenu->hide();
    savepanel().refresh();
    save->showforplay();
}

void frmMain::cmdsave_Click()
{
    clicksound();
    savegame(cs, gs, pf.folder, filenameof(save->txtsavename->text()), filenameof(selectedname(save->File2)), *this);
}

void frmMain::Cancelsave_Click()
{
    clicksound();
    save->framesave->hide();
    menupanel().open();
}

// --- LOAD GAME ------------------------------------------------------------------------

void frmMain::ldgame_Click()
{
    clicksound();
    menupanel().gamemenu->hide();
    showloadforplay();
}

void frmMain::cmdload_Click()
{
    clicksound();
    startload(cs, gs, filenameof(selectedname(load.File1)), *this, load.paused);
}

void frmMain::cmdcancel_Click()
{
    clicksound();
    cancelload(gs, *this);
}

void frmMain::Timer3_Timer()
{
    loadtick(cs, gs, rnd, pf.folder, filenameof(selectedname(load.File1)), *this, load.paused);
}

// --- what the game flow asks of the screen --------------------------------------------------

// The widget of a panel of play.
QWidget *frmMain::panelof(playpanel which) const
{
    switch (which) {
    case playpanel::topbar: return top.Frame14;
    case playpanel::sidepanel: return side.Frame6;
    case playpanel::infobox: return build.tileinfo;
    case playpanel::preferencesbox: return side.Frame2;
    case playpanel::puzzlebanner: return puzzle.Frame21;
    }
    QV_CHECK(false);
    return top.Frame14;
}

bool frmMain::panelshown(playpanel which) const { return !panelof(which)->isHidden(); }
void frmMain::setpanelshown(playpanel which, bool shown) { panelof(which)->setVisible(shown); }

void frmMain::showloadforplay()
{
    load.refresh();
    load.showforplay();
}

void frmMain::hideloadframe() { load.frameload->hide(); }
void frmMain::hidesaveframe() { save->framesave->hide(); }
void frmMain::opengamemenu() { menupanel().open(); }
void frmMain::clearboard() { picScroll->clear(); }
void frmMain::homeboard() { picScroll->move(boardstart::left, boardstart::top); }
void frmMain::showloadnotice() { load.shownotice(); }
void frmMain::hideloadnotice() { load.Frametoload->hide(); }

void frmMain::showview() { map.showview(); }
void frmMain::infomode() { hand->infopanel(); }

void frmMain::hidebuildbutton(int index)
{
    if (index >= 0 && index < int(build.command1.size())) build.command1[index]->hide();
}

void frmMain::repaintgame()
{
    render.DrawTiles(tallset.width, tallset.height, tallset.offsety, tallset.size);
    render.DrawTiles2(tallset.width, tallset.height, tallset.offsety, tallset.size);
}

} // namespace qv
