/*
 * Builds the status report group box: a close button, a decorative text field and a disabled
 * button as its backdrop, and Frame4 holding fourteen row captions, four month headers, a grid of
 * value labels and the tax-rate row. It starts hidden at the closed place, off the screen.
 * Statusreport_Click records the current month, fills the grid and moves the box to the open
 * place; closing hides it and may bring back the legend. The tax buttons change the model's rate
 * and then rewrite the shown rate from it.
 */
#include "view/statusframe.h"

#include "model/clock.h"
#include "model/decimal.h"
#include "model/housing.h"
#include "model/status.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace qv {

namespace {

// Object names of the row captions, indexed by row in the same order as statusrowcaptions and each
// column's values.
const char *rownames[14] = {"stpop",     "stnetim",  "sttax",  "stmaint", "stconst", "stnetin", "stfoodpro",
                            "stfoodcon", "ststored", "marrat", "schrat",  "churat",  "docrat",  "tavrat"};

// A style-sheet fragment that sets only the background; framecolour and labelcolour are built from
// it once, at start-up.
QString background(int r, int g, int b)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(r).arg(g).arg(b);
}

const QString framecolour = background(192, 192, 255);
const QString labelcolour = background(172, 170, 253);

// The report was laid out for 96 dots per inch: its sizes are given in
// points there and held as pixels, so that its text fits its labels whatever
// the display reports (as on the rest of the game screen).
QFont comic(double points)
{
    QFont f(QStringLiteral("Comic Sans MS"));
    // Points become pixels at 96 per 72; for example, 8.25 points gives 11 pixels, 12 gives 16 and
    // 15.75 gives 21.
    f.setPixelSize(qRound(points * 96 / 72));
    f.setBold(true);
    return f;
}

// Every report label gets the label colour filled behind it and 8.25-point text; centring is used
// for the month headers, the figures and the rate, but not for the row or tax captions.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h, bool centred)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(labelcolour);
    l->setAutoFillBackground(true);
    l->setFont(comic(8.25));
    if (centred) l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, h);
    b->setStyleSheet(framecolour + QStringLiteral(" border: 1px solid rgb(96, 96, 160);"));
    // With no focus policy, clicking a button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

statusframe::statusframe(QWidget *parent, citystate &state, gamesetup &setup, screenport &screen)
    : QGroupBox(QStringLiteral("STATUS REPORT"), parent), state_(state), setup_(setup), screen_(screen)
{
    setObjectName(QStringLiteral("statusframe"));
    // It is created at the closed place and hidden at the end of the constructor; only
    // Statusreport_Click moves it to the open place.
    setGeometry(closedleft, closedtop, 489, 473);
    setFont(comic(15.75));
    setStyleSheet(QStringLiteral("QGroupBox#statusframe { %1 border: 1px solid rgb(96, 96, 160); margin-top: 0px; }"
                                 "QGroupBox#statusframe::title { subcontrol-origin: padding; left: 8px; top: 2px; }")
                      .arg(framecolour));

    statusclose = button(this, "statusclose", QStringLiteral("X"), 464, 0, 25, 27);
    statusclose->setFont(comic(9.75));

    Text3 = new QTextEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(8, 32, 473, 433);
    Text3->setReadOnly(true);
    Text3->setFocusPolicy(Qt::NoFocus);
    Text3->setStyleSheet(background(203, 221, 241) + QStringLiteral(" border: 1px solid rgb(128, 128, 128);"));

    // A disabled button with no caption spanning nearly the whole box; together with Text3 it
    // forms the layered backdrop behind Frame4.
    Command10 = button(this, "Command10", QString(), 16, 40, 457, 417);
    Command10->setEnabled(false);

    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(24, 48, 441, 401);
    Frame4->setFrameShape(QFrame::NoFrame);
    Frame4->setStyleSheet(QStringLiteral("QFrame#Frame4 { %1 }").arg(framecolour));
    Frame4->setFont(comic(14.25));

    for (int row = 0; row < statusrows; ++row)
        rowlabels[row] = label(Frame4, rownames[row], QString::fromLatin1(statusrowcaptions[row]), 16, 32 + 24 * row,
                               129, 19, false);
    static const char *monnames[4] = {"mon1lbl", "mon2lbl", "mon3lbl", "mon4lbl"};
    for (int j = 0; j < statuscolumns; ++j) {
        // Columns are 72 apart but 73 wide, so neighbours overlap by one pixel: column 0 starts at
        // x 144 and column 3 at 360, ending at 433 within Frame4's 441.
        const int x = 144 + 72 * j;
        monlbl[j] = label(Frame4, monnames[j], QString(), x, 8, 73, 19, true);
        for (int i = 0; i < statusrows; ++i) {
            // Names follow stlbl, then the column counted from 1, an underscore and the row
            // counted from 0; for example, column 0, row 5 is stlbl1_5.
            const QByteArray name = "stlbl" + QByteArray::number(j + 1) + "_" + QByteArray::number(i);
            stlbl[j][i] = label(Frame4, name.constData(), QStringLiteral("0"), x, 32 + 24 * i, 73, 19, true);
        }
    }

    taxLabel = label(Frame4, "taxLabel", QStringLiteral(" Tax rate (%)"), 128, 376, 105, 20, false);
    taxrateminus = button(Frame4, "taxrateminus", QStringLiteral("<"), 232, 376, 20, 20);
    taxrateminus->setFont(comic(12));
    // Shows 15 until the report first opens, when Statusreport_Click writes the state's tax rate
    // over it.
    showtaxrate = label(Frame4, "showtaxrate", QStringLiteral("15"), 252, 376, 21, 20, true);
    taxrateplus = button(Frame4, "taxrateplus", QStringLiteral(">"), 272, 376, 20, 20);
    taxrateplus->setFont(comic(12));

    // The decorations lie behind the figures.
    Text3->lower();
    Command10->stackUnder(Frame4);
    // Raised last, so that it stays above every sibling created after it.
    statusclose->raise();

    // Only the close and tax buttons are wired here; Statusreport_Click is left for its caller to
    // invoke.
    connect(statusclose, &QPushButton::clicked, this, &statusframe::statusclose_Click);
    connect(taxrateminus, &QPushButton::clicked, this, &statusframe::taxrateminus_Click);
    connect(taxrateplus, &QPushButton::clicked, this, &statusframe::taxrateplus_Click);
    hide();
}

void statusframe::Statusreport_Click()
{
    soundeffect(setup_, screen_, effects::click);
    showtaxrate->setText(QString::fromStdString(decimaltext(state_.taxrate)));
    // The current column is brought up to date first; the ratings are
    // recomputed only after they were shown, so the rows keep those of the
    // clock's last tick.
    statusrecord(state_, setup_);
    showstatus();
    serviceratings(state_);
    // Moving, showing and then raising puts the report on screen above its siblings; the legend
    // stays hidden while it is open.
    move(openleft, opentop);
    show();
    raise();
    if (legend_) legend_->hide();
}

void statusframe::statusclose_Click()
{
    hide();
    // In view mode 0 the legend stays hidden; in any other mode it returns at (100, 520), and with
    // no legend set nothing is shown.
    if (state_.viewmode != 0 && legend_) {
        legend_->move(100, 520);
        legend_->show();
    }
}

void statusframe::taxrateminus_Click()
{
    // The model function of the same name changes state_.taxrate; the label is then rewritten from
    // the state, so it shows the value the model settled on.
    qv::taxrateminus(state_, screen_);
    showtaxrate->setText(QString::fromStdString(decimaltext(state_.taxrate)));
}

void statusframe::taxrateplus_Click()
{
    qv::taxrateplus(state_, screen_);
    showtaxrate->setText(QString::fromStdString(decimaltext(state_.taxrate)));
}

void statusframe::showstatus()
{
    // Only the first f.filled columns are written; later columns keep their earlier text, so with
    // two filled months, columns 2 and 3 stay as they were.
    const statusfigures f = statusreport(state_, setup_);
    for (int j = 0; j < f.filled; ++j) {
        monlbl[j]->setText(QString::fromStdString(f.columns[j].month));
        for (int i = 0; i < statusrows; ++i) stlbl[j][i]->setText(QString::fromStdString(f.columns[j].values[i]));
    }
}

} // namespace qv
