/*
 * Builds the news line and the message box as children of the game window, both hidden at first.
 * shownews sets the news line's caption and starts Timer4. Each tick advances the shared count in
 * the city state, and the fifteenth hides the line, zeroes the count and stops the timer. Every
 * way of showing the message box passes through showat, and its OK button hides it.
 */
#include "view/news.h"

#include "platform/timer.h"

namespace qv {

namespace {
constexpr int newsticksshown = 15;
}

newsline::newsline(QWidget *window, citystate &cs, timer &Timer4) : cs_(cs), timer_(Timer4)
{
    haber = new ui::flatbutton(QString(), window, ui::colours::sidepanel, ui::gamefont(ui::pt::p975));
    haber->setObjectName(QStringLiteral("haber"));
    haber->setGeometry(168, 48, 329, 33);
    haber->hide();
}

void newsline::shownews(const std::string &text)
{
    haber->setText(QString::fromStdString(text));
    timer_.start();
}

void newsline::Timer4_Timer()
{
    cs_.newsticks += 1;
    // Only the first tick after shownews finds the line hidden; later ticks leave it as it is.
    if (haber->isHidden()) haber->show();
    // A count already past the end (a damaged or foreign saved game) ends
    // the line as well, instead of keeping it up for good.
    if (cs_.newsticks >= newsticksshown) {
        haber->hide();
        // This is the only reset. shownews keeps the count, so a message set while another is up
        // ends when the earlier one would have.
        cs_.newsticks = 0;
        timer_.stop();
    }
}

messagebox::messagebox(QWidget *window)
{
    bilgi = ui::makeplainframe(window, QRect(200, 200, 297, 153), ui::colours::menu);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    ui::makefield(bilgi, QRect(8, 8, 281, 137), ui::colours::backdrop);
    ui::makebuttonface(bilgi, QRect(16, 16, 265, 121));
    bilgilabel = new QLabel(bilgi);
    bilgilabel->setObjectName(QStringLiteral("bilgilabel"));
    bilgilabel->setGeometry(24, 24, 249, 81);
    bilgilabel->setFont(ui::gamefont(ui::pt::p1125));
    bilgilabel->setWordWrap(true);
    bilgilabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bilgilabel->setAutoFillBackground(true);
    QPalette p = bilgilabel->palette();
    p.setColor(QPalette::Window, QColor(ui::colours::menu));
    p.setColor(QPalette::WindowText, Qt::black);
    bilgilabel->setPalette(p);
    Command21 = new ui::flatbutton(QStringLiteral("OK"), bilgi, ui::colours::menu, ui::gamefont(ui::pt::p1425));
    Command21->setObjectName(QStringLiteral("Command21"));
    Command21->setGeometry(112, 104, 81, 25);
    // OK hides the frame only; the label keeps its text, which reopen without a new text shows
    // again.
    Command21->onclick = [this] { Command21_Click(); };
    bilgi->hide();
}

void messagebox::showmessage(const std::string &text) { showmessage(text, QPoint(200, 200)); }

void messagebox::showmessage(const std::string &text, QPoint where)
{
    bilgilabel->setText(QString::fromStdString(text));
    showat(where);
}

void messagebox::reopen(const std::optional<std::string> &text)
{
    if (text) bilgilabel->setText(QString::fromStdString(*text));
    showat(QPoint(200, 200));
}

void messagebox::showat(QPoint where)
{
    bilgi->move(where);
    bilgi->show();
    // raise puts the box above sibling widgets made later in the window.
    bilgi->raise();
}

void messagebox::Command21_Click() { bilgi->hide(); }

} // namespace qv
