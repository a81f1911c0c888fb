#include "view/renderer.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

struct sceneryplace {
    qv::scenery around;
    bool second; // the index's second picture rather than its first
    int index;
    int width, height;
    int left, top;
    bool counted; // raises drawcount
};

// Where each scenery's pictures go, drawn in this order over the black land
// behind the playable square: the hills, the river and the sea of the coast,
// the city wall of the castle.
constexpr std::array<sceneryplace, 10> sceneryplaces = {{
    {scenery::hills, true, pics::hills, 1804, 504, 73, 29, true},
    {scenery::coast, false, pics::riverhills, 1004, 464, 983, 67, false},
    {scenery::coast, true, pics::pier, 290, 146, 455, 202, false},
    {scenery::coast, false, pics::rivermouth, 290, 146, 821, 19, false},
    {scenery::coast, true, pics::sea, 290, 146, 699, 80, false},
    {scenery::coast, true, pics::sea, 290, 146, 577, 141, false},
    {scenery::coast, true, pics::sea, 290, 146, 333, 263, false},
    {scenery::coast, true, pics::sea, 290, 146, 211, 324, false},
    {scenery::coast, true, pics::sea, 290, 146, 89, 385, false},
    {scenery::castle, false, pics::citywall, 965, 293, 508, 254, false},
}};

} // namespace

int renderer::leftof(int x, int y, int w, int s)
{
    return whole(w / 2.0 * (x - y) + w * s / 2.0 - w / 2.0);
}

int renderer::talltopof(int x, int y, int h, int o) { return whole((h / 2.0 - o) * (x + y)); }

int renderer::flattopof(int x, int y, int h, int o)
{
    return whole(2 * (h / 2.0 - o) * (x + y) + 32);
}

void renderer::maskedpair(int index, int left, int top, int w, int h, bool scaled)
{
    picture &board = board_.canvas();
    const bool known = index >= 0 && index < pics::count;
    static const picture none;
    const picture &first = known ? pics_.picTile[index] : none;
    const picture &second = known ? pics_.picMask[index] : none;
    cs_.drawx = left;
    cs_.drawy = top;
    // The tall pass scales the piece's 64 by 64 block to w by h, a plain
    // transfer with the sizes in use; plain transfers make the pair in one sweep.
    if (scaled && (w != 64 || h != 64)) {
        cs_.bltresult = stretchblit(board, left, top, w, h, first, 0, 0, 64, 64, rop::srcand);
        cs_.drawcount += 1;
        cs_.bltresult = stretchblit(board, left, top, w, h, second, 0, 0, 64, 64, rop::srcpaint);
        cs_.drawcount += 1;
    } else {
        cs_.bltresult = maskedblit(board, left, top, w, h, first, second);
        cs_.drawcount += 2;
    }
}

void renderer::DrawTiles(int w, int h, int o, int s)
{
    pics_.waitpieces();
    const int width = w * s;
    const int height = whole(h * s / 2.0 + h);
    const int top = whole(board_.clientheight() / 2.0 - height / 2.0);
    const int left = whole(board_.clientwidth() / 2.0 - width / 2.0);
    board_.placeboard(left, top, width, height);
    for (int y = 0; y <= s - 1; ++y)
        for (int x = 0; x <= s - 1; ++x) {
            cs_.drawcellx = x;
            cs_.drawcelly = y;
            const int index = cs_.tilepic(x, y).get();
            const int l = leftof(x, y, w, s);
            const int tall = talltopof(x, y, h, o);
            if (cs_.talltile(x, y) == 1)
                maskedpair(index, l, tall, w, h, false);
            else // a flat piece covers the lower half of the tall block
                maskedpair(index, l, tall + h / 2, w, h / 2, false);
        }
}

void renderer::DrawTiles32(int w, int h, int o, int s)
{
    pics_.waitpieces();
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            if (cs_.redraw(x, y) != 1 || cs_.talltile(x, y) != 0) continue;
            cs_.drawcellx = x;
            cs_.drawcelly = y;
            maskedpair(cs_.tilepic(x, y).get(), leftof(x, y, w, s), flattopof(x, y, h, o), w, h, false);
        }
}

void renderer::tallpass(int w, int h, int o, int s)
{
    pics_.waitpieces();
    drawscenery();
    // Every tall piece again, whatever its flag: a flat piece repainted up and
    // to the left of it has covered its upper half.
    for (int y = 0; y <= boardcells::last; ++y)
        for (int x = 0; x <= boardcells::last; ++x) {
            if (cs_.talltile(x, y) != 1) continue;
            cs_.drawcellx = x;
            cs_.drawcelly = y;
            maskedpair(cs_.tilepic(x, y).get(), leftof(x, y, w, s), talltopof(x, y, h, o), w, h, true);
        }
    board_.present();
}

void renderer::DrawTiles2(int w, int h, int o, int s) { tallpass(w, h, o, s); }

void renderer::DrawTiles3(int w, int h, int o, int s)
{
    tallpass(w, h, o, s);
    cs_.reserved1 = 0;
    cs_.reserved2 = 0;
}

void renderer::drawscenery(bool present)
{
    picture &board = board_.canvas();
    const scenery around = sceneryfor(gs_.gamemode);
    std::vector<const sceneryplace *> places;
    for (const auto &sc : sceneryplaces)
        if (sc.around == around) places.push_back(&sc);
    if (!places.empty()) pics_.waitscenery();
    auto sourceof = [&](const sceneryplace &sc) -> const picture & {
        return sc.second ? pics_.picMask[sc.index] : pics_.picTile[sc.index];
    };
    // ORing the same scenery twice changes nothing, so a board pixel that
    // nothing wrote since the last OR already holds it: the OR is needed only
    // in the tiles written since. Another scenery (a new mission, a picture
    // read again) or another board picture needs it everywhere.
    std::vector<std::pair<const picture *, qint64>> ored{{&board, 0}};
    for (const sceneryplace *sc : places) ored.emplace_back(&sourceof(*sc), sourceof(*sc).image().cacheKey());
    if (!board.trackingwrites())
        board.trackwrites();
    else if (ored != ored_)
        board.markallwritten();
    for (const sceneryplace *sc : places) {
        cs_.bltresult = orscenery(board, sc->left, sc->top, sc->width, sc->height, sourceof(*sc));
        if (sc->counted) cs_.drawcount += 1;
    }
    board.forgetwrites();
    ored_ = std::move(ored);
    if (present && !places.empty()) board_.present();
}

const renderer::sceneryruns &renderer::runsof(const picture &source)
{
    const qint64 key = source.image().cacheKey();
    for (const auto &r : runs_)
        if (r.source == &source && r.key == key) return r;
    sceneryruns r;
    r.source = &source;
    r.key = key;
    // Black gaps shorter than this are ORed with the runs around them.
    constexpr int gap = 16;
    for (int y = 0; y < source.height(); ++y) {
        r.rowstart.push_back(int(r.runs.size()));
        const std::uint32_t *row = source.row(y);
        for (int x = 0; x < source.width();) {
            if ((row[x] & 0xFFFFFFu) == 0) {
                ++x;
                continue;
            }
            int end = x + 1, last = x;
            while (end < source.width() && end - last <= gap) {
                if (row[end] & 0xFFFFFFu) last = end;
                ++end;
            }
            r.runs.emplace_back(x, last + 1 - x);
            x = last + 1;
        }
    }
    r.rowstart.push_back(int(r.runs.size()));
    for (auto &old : runs_)
        if (old.source == &source) {
            old = std::move(r);
            return old;
        }
    runs_.push_back(std::move(r));
    return runs_.back();
}

// The same pixels as one SRCPAINT transfer of the w by h block, given that
// the board's tiles not written since the last OR already hold them.
int renderer::orscenery(picture &board, int left, int top, int w, int h, const picture &source)
{
    if (source.isempty() || board.isempty()) return blit(board, left, top, w, h, source, 0, 0, rop::srcpaint);
    const sceneryruns &r = runsof(source);
    const int rows = std::min(h, source.height());
    std::vector<std::pair<int, int>> spans;
    int band = -1;
    for (int y = 0; y < rows; ++y) {
        const int by = top + y;
        if (by < 0 || by >= board.height()) continue;
        // The written stretches are the same for every row of a tile's height.
        if (by / writtentiles::tilesize != band) {
            band = by / writtentiles::tilesize;
            spans = board.writtenspans(by);
            // Stretches a tile or two apart are ORed as one: pixels that hold
            // the scenery already take it again unchanged, at less cost than
            // another transfer.
            for (std::size_t i = 1; i < spans.size();)
                if (spans[i].first - spans[i - 1].second <= 2 * writtentiles::tilesize) {
                    spans[i - 1].second = spans[i].second;
                    spans.erase(spans.begin() + long(i));
                } else {
                    ++i;
                }
        }
        for (int i = r.rowstart[y]; i < r.rowstart[y + 1]; ++i) {
            const auto [x, width] = r.runs[i];
            const int from = left + x, end = std::min(x + width, w) + left;
            for (const auto &[l, rt] : spans) {
                const int a = std::max(from, l), b = std::min(end, rt);
                if (a < b) blit(board, a, by, b - a, 1, source, a - left, y, rop::srcpaint);
            }
        }
    }
    return 1;
}

} // namespace qv
