// The game-state file reader on any text: a refused file leaves both records
// exactly as they were, bit for bit; an accepted one is written again and
// reads back to the same text.
#include "fuzztown.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The bytes of both records, kept to compare after a refusal. The buffers
// and games live for the whole run: a fresh town-sized allocation per input
// would cost more than the reading itself.
struct snapshot {
    std::vector<unsigned char> city = std::vector<unsigned char>(sizeof(qv::citystate));
    std::vector<unsigned char> setup = std::vector<unsigned char>(sizeof(qv::gamesetup));

    void take(const qvfuzz::game &g)
    {
        std::memcpy(city.data(), g.cs.get(), city.size());
        std::memcpy(setup.data(), &g.gs, setup.size());
    }
    bool same(const qvfuzz::game &g) const
    {
        return std::memcmp(g.cs.get(), city.data(), city.size()) == 0 &&
               std::memcmp(&g.gs, setup.data(), setup.size()) == 0;
    }
};

// The records the reader starts from: a game in progress, so that any
// change a refusal made would show.
const qvfuzz::game &running()
{
    static const qvfuzz::game g = qvfuzz::livedintown();
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    static qvfuzz::game g, back;
    static snapshot before;
    *g.cs = *running().cs;
    g.gs = running().gs;
    before.take(g);

    const qv::fileoutcome r = qv::parsegamestate(text, *g.cs, g.gs);
    if (!r.ok) {
        if (r.message.empty()) qvfuzz::broken("a refusal without a reason");
        if (!before.same(g)) qvfuzz::broken("a refused file changed the game", r.message);
        return 0;
    }

    // Accepted: what the game would save now reads back to the same file.
    std::string saved;
    if (!qv::gamestatetext(*g.cs, g.gs, saved)) qvfuzz::broken("an accepted file cannot be saved again");
    static const qvfuzz::game blank;
    *back.cs = *blank.cs;
    back.gs = blank.gs;
    if (const qv::fileoutcome again = qv::parsegamestate(saved, *back.cs, back.gs); !again.ok)
        qvfuzz::broken("a saved game is refused", again.message);
    std::string resaved;
    if (!qv::gamestatetext(*back.cs, back.gs, resaved) || resaved != saved)
        qvfuzz::broken("a saved game reads back to another text");

    // A campaign file of another mission is refused without a change too.
    const int other = g.gs.gamemode == 2 ? 3 : 2;
    before.take(back);
    if (qv::parsegamestate(saved, *back.cs, back.gs, other).ok) qvfuzz::broken("a game of another mode continues a mission");
    if (!before.same(back)) qvfuzz::broken("a file of another mission changed the game");
    return 0;
}
