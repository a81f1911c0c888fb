#include "view/viewpanels.h"

#include "view/viewmodes.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace qv {

namespace {

QFont comic(double points)
{
    QFont f("Comic Sans MS");
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, QRect place, const QFont &font,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

QColor qcolour(rgb c) { return QColor((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff); }
rgb fromqcolour(const QColor &c) { return rgb(c.red()) << 16 | rgb(c.green()) << 8 | rgb(c.blue()); }

} // namespace

void clicklabel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void clicklabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onclick) onclick();
}

viewmodebox::viewmodebox(const QString &background, QWidget *parent) : QFrame(parent)
{
    setObjectName("Frame17");
    setFrameShape(QFrame::NoFrame);
    resize(145, 81);
    Image11 = new QLabel(this);
    Image11->setObjectName("Image11");
    Image11->setGeometry(0, 0, 145, 80);
    QPixmap pic(background);
    if (!pic.isNull()) Image11->setPixmap(pic);
    Label8 = label(this, "VIEW MODE", {16, 8, 113, 21}, comic(12));
    Label8->setObjectName("Label8");
    currentview = label(this, QString::fromStdString(viewcaption(views::normal)), {8, 30, 129, 21}, comic(11.25));
    currentview->setObjectName("currentview");
    for (int i = 0; i < views::count; ++i) {
        auto *b = new clicklabel(QString::fromStdString(seercaption(i)), this);
        b->setObjectName(QString("seer_%1").arg(i));
        b->setGeometry(24 * i, 56, 25, 25);
        b->setFont(comic(9.75));
        b->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        b->setCursor(Qt::PointingHandCursor);
        b->onclick = [this, i] {
            if (onseer) onseer(i);
        };
        seer[i] = b;
    }
}

legendframe::legendframe(QWidget *parent) : QFrame(parent)
{
    setObjectName("Frame13");
    setFrameShape(QFrame::NoFrame);
    setGeometry(views::legendhiddenleft, views::legendhiddentop, 433, 65);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(p);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    Label15 = label(this, "LEGEND:", {8, 0, 73, 17}, comic(9.75), left);
    Label15->setObjectName("Label15");
    Label10 = label(this, "Blue:Residences which have access to the selected building   ", {24, 16, 449, 17},
                    comic(9), left);
    Label10->setObjectName("Label10");
    Label11 = label(this, "Red:Residences which do not have access to the selected building   ",
                    {24, 32, 473, 17}, comic(9), left);
    Label11->setObjectName("Label11");
    Label14 = label(this, "Grey:Non residential buildings", {24, 48, 457, 17}, comic(9), left);
    Label14->setObjectName("Label14");
}

outlineoverlay::outlineoverlay(QWidget *board) : QWidget(board)
{
    setObjectName("Line1");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(board->rect());
    board->installEventFilter(this);
    raise();
}

bool outlineoverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
    return false;
}

void outlineoverlay::dirty(const line &l)
{
    if (l.visible) update(QRect(l.a, l.b).normalized().adjusted(-3, -3, 3, 3));
}

void outlineoverlay::setlinevisible(int i, bool visible)
{
    if (lines_[i].visible == visible) return;
    lines_[i].visible = true;
    dirty(lines_[i]);
    lines_[i].visible = visible;
}

void outlineoverlay::setlineends(int i, int x1, int y1, int x2, int y2)
{
    dirty(lines_[i]);
    lines_[i].a = {x1, y1};
    lines_[i].b = {x2, y2};
    dirty(lines_[i]);
}

void outlineoverlay::setlinecolor(int i, rgb colour)
{
    if (lines_[i].colour == colour) return;
    lines_[i].colour = colour;
    dirty(lines_[i]);
}

void outlineoverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const line &l : lines_) {
        if (!l.visible) continue;
        p.setPen(QPen(qcolour(l.colour), 2));
        p.drawLine(l.a, l.b);
    }
}

int widgetpointerscreen::boardleft() const { return board_->x(); }
int widgetpointerscreen::boardtop() const { return board_->y(); }
void widgetpointerscreen::moveboard(int left, int top) { board_->move(left, top); }
int widgetpointerscreen::boardwidth() const { return board_->width(); }
int widgetpointerscreen::boardheight() const { return board_->height(); }

rgb widgetpointerscreen::labelcolor(int number) const
{
    const QWidget *l = labels_[number - 1];
    return l ? fromqcolour(l->palette().color(l->foregroundRole())) : colours::black;
}

void widgetpointerscreen::setlabelcolor(int number, rgb colour)
{
    QWidget *l = labels_[number - 1];
    if (!l) return;
    QPalette p = l->palette();
    if (p.color(l->foregroundRole()) == qcolour(colour)) return;
    p.setColor(l->foregroundRole(), qcolour(colour));
    l->setPalette(p);
}

} // namespace qv
