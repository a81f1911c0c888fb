// The game screen's handlers of saved games and its answers to the game
// flow's port. The steps of a load, of the rebuild after it, of the screen's
// opening and of the campaign continuation are the flow's (flow/ingame.h).
#include "screen/frmmain.h"

#include "rules/gamestatefile.h"

#include <QFile>
#include <QMessageBox>

namespace qv {

namespace {

constexpr const char *loaderror = "Error loading saved game";
constexpr const char *saveerror = "Save Error";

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
    if (deletepending_ && nested_ == 0) {
        deletepending_ = false;
        deleteLater();
    }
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
    std::string target;
    const QString typed = save->txtsavename->text();
    if (!typed.isEmpty()) {
        // ".sav" goes on whatever the name already ends with.
        const std::string name = filenameof(typed) + gamestate::extension;
        if (const fileoutcome ok = checksavename(filenameof(typed)); !ok.ok) {
            modal(ok.message, saveerror);
            return;
        }
        target = pf.folder.file(name);
    } else {
        const QString chosen = selectedname(save->File2);
        if (chosen.isEmpty()) {
            modal("Choose from the list or enter a new one!", saveerror);
            return;
        }
        target = pf.folder.file(filenameof(chosen));
    }
    if (const fileoutcome written = writegamestate(target, cs, gs); !written.ok) {
        // The frame stays open for another name.
        modal(written.message, saveerror);
        return;
    }
    save->framesave->hide();
    shownews("Game saved");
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
    load.refresh();
    showloadframe();
}

void frmMain::showloadframe() { load.showforplay(); }

void frmMain::cmdload_Click()
{
    clicksound();
    if (selectedname(load.File1).isEmpty()) {
        modal("Please select a game for loading", loaderror);
        return;
    }
    pauseforload(cs, gs, *this, load.paused);
}

void frmMain::cmdcancel_Click()
{
    clicksound();
    load.frameload->hide();
    if (gs.loadonstart == 1)
        timers[frmmaintimer::Timer10].start();
    else
        menupanel().open();
}

void frmMain::Timer3_Timer()
{
    const std::string problem = loadtick(cs, gs, rnd, pf.folder, filenameof(selectedname(load.File1)), *this, load.paused);
    if (!problem.empty()) loadfailed(problem);
}

// The file was refused and the screen is back as the click found it: the
// problem is shown, and the list offers another choice.
void frmMain::loadfailed(const std::string &message)
{
    if (!modal(message, loaderror)) return;
    load.refresh();
    if (gs.loadonstart == 1)
        load.showcentred();
    else
        showloadframe();
}

// --- what the game flow asks of the screen --------------------------------------------------

std::vector<QWidget *> frmMain::playpanels() { return {top.Frame14, side.Frame6, build.tileinfo, side.Frame2}; }
void frmMain::hideloadframe() { load.frameload->hide(); }
QWidget *frmMain::puzzlebanner() { return puzzle.Frame21; }
void frmMain::clearboard() { picScroll->clear(); }
void frmMain::homeboard() { picScroll->move(boardstart::left, boardstart::top); }
void frmMain::showloadnotice() { load.shownotice(); }
void frmMain::hideloadnotice() { load.Frametoload->hide(); }

void frmMain::showview() { map.showview(); }
void frmMain::showinfobox() { build.tileinfo->show(); }

void frmMain::showsidepanel()
{
    side.Frame6->show();
    side.Frame2->show();
}

void frmMain::showtopbar() { top.Frame14->show(); }

void frmMain::infomode()
{
    build.tileinfo->move(642, 347);
    build.Label4->setText(QStringLiteral("INFO MODE"));
    build.buildcurrent->setText(QString());
    build.buildprice->setText(QString());
}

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
