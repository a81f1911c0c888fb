#include "view/mapview.h"


namespace qv {

class mapview::screenadapter final : public viewscreen {
public:
    explicit screenadapter(mapview &m) : m_(m) {}
    void houselevels() override { m_.port_.houselevels(); }
    void DrawTiles32(int w, int h, int o, int n) override { m_.port_.DrawTiles32(w, h, o, n); }
    void DrawTiles2(int w, int h, int o, int n) override { m_.port_.DrawTiles2(w, h, o, n); }
    void setcurrentview(const std::string &caption) override
    {
        if (m_.viewbox) m_.viewbox->currentview->setText(QString::fromStdString(caption));
    }
    void playeffect(const std::string &file) override
    {
        m_.services_.sound.sndPlaySound(m_.services_.folder.file(file), snd_async);
    }
    bool statusframevisible() const override { return m_.port_.statusvisible(); }
    void placelegend(int left, int top) override
    {
        if (m_.Frame13) m_.Frame13->move(left, top);
    }
    void setlegendvisible(bool visible) override
    {
        if (!m_.Frame13) return;
        m_.Frame13->setVisible(visible);
        if (visible) m_.Frame13->raise();
    }
    // The banner's own flag: shown is shown, even while the screen itself is not.
    bool bannervisible() const override { return m_.banner_ && !m_.banner_->isHidden(); }
    void setbannervisible(bool visible) override
    {
        if (m_.banner_) m_.banner_->setVisible(visible);
    }

private:
    mapview &m_;
};

class mapview::controlsadapter final : public walkercontrols {
public:
    explicit controlsadapter(mapview &m) : m_(m) {}
    bool walkclockrunning() const override { return m_.port_.walkclock().enabled(); }
    void setwalkclock(bool running) override { m_.port_.walkclock().setenabled(running); }
    void setspawner(bool running) override { m_.port_.spawner().setenabled(running); }
    void setspritecaption(const std::string &caption) override
    {
        if (m_.spritebutton_) m_.spritebutton_->setText(QString::fromStdString(caption));
    }

private:
    mapview &m_;
};

mapview::mapview(citystate &s, gamesetup &g, platform &services, randomsource &rnd, mapviewport &port)
    : s_(s), g_(g), services_(services), rnd_(rnd), port_(port),
      screen_(std::make_unique<screenadapter>(*this)), controls_(std::make_unique<controlsadapter>(*this))
{
}

mapview::~mapview() = default;

void mapview::createcontrols(QWidget *screen, QFrame *Frame17, boardpicture *picScroll)
{
    board_ = picScroll;
    viewbox = std::make_unique<viewmodebox>(Frame17);
    viewbox->onseer = [this](int i) { seer_Click(i); };
    Frame13 = new legendframe(screen);
    Frame13->raise();
    pointer_ = std::make_unique<boardpointerscreen>(picScroll);
    for (int i = 0; i < views::count; ++i) pointer_->setlabel(i + 1, viewbox->seer[i]);
    canvas_ = std::make_unique<picturewalkercanvas>(
        picScroll->canvas(), [this](int i) -> const picture & { return port_.firstpiece(i); },
        [this](int i) -> const picture & { return port_.secondpiece(i); }, [this] {
        if (board_) board_->present();
    });
}

void mapview::sethoverlabel(int number, ui::clicklabel *label)
{
    if (pointer_) pointer_->setlabel(number, label);
}

void mapview::seer_Click(int index) { qv::chooseview(s_, g_, *screen_, index); }
void mapview::showview() { qv::showview(s_, *screen_); }

void mapview::removewalkers()
{
    if (canvas_) qv::removewalkers(s_, *canvas_);
}

void mapview::spriteonoff_Click()
{
    if (canvas_) qv::togglewalkers(s_, *canvas_, *controls_);
}

void mapview::Timer5_Timer()
{
    if (pointer_) qv::pointertick(s_, g_, services_.pointer, *pointer_);
}

void mapview::Timer6_Timer()
{
    if (canvas_) qv::walkstep(s_, *canvas_);
}

void mapview::Timer7_Timer() { qv::spawnwalker(s_, rnd_, *controls_); }

} // namespace qv
