// The game-state file reader on any text: a refused file leaves both records
// exactly as they were, bit for bit; an accepted one is written again and
// reads back to the same text.
#include "fuzztown.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

template <class T>
std::vector<unsigned char> bytesof(const T &record)
{
    std::vector<unsigned char> b(sizeof record);
    std::memcpy(b.data(), &record, sizeof record);
    return b;
}

template <class T>
bool unchanged(const T &record, const std::vector<unsigned char> &before)
{
    return std::memcmp(&record, before.data(), sizeof record) == 0;
}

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
    qvfuzz::game g;
    *g.cs = *running().cs;
    g.gs = running().gs;
    const auto city = bytesof(*g.cs);
    const auto setup = bytesof(g.gs);

    const qv::fileoutcome r = qv::parsegamestate(text, *g.cs, g.gs);
    if (!r.ok) {
        if (r.message.empty()) qvfuzz::broken("a refusal without a reason");
        if (!unchanged(*g.cs, city) || !unchanged(g.gs, setup))
            qvfuzz::broken("a refused file changed the game", r.message);
        return 0;
    }

    // Accepted: what the game would save now reads back to the same file.
    std::string saved;
    if (!qv::gamestatetext(*g.cs, g.gs, saved)) qvfuzz::broken("an accepted file cannot be saved again");
    qvfuzz::game back;
    if (const qv::fileoutcome again = qv::parsegamestate(saved, *back.cs, back.gs); !again.ok)
        qvfuzz::broken("a saved game is refused", again.message);
    std::string resaved;
    if (!qv::gamestatetext(*back.cs, back.gs, resaved) || resaved != saved)
        qvfuzz::broken("a saved game reads back to another text");

    // A campaign file of another mission is refused without a change too.
    const int other = g.gs.gamemode == 2 ? 3 : 2;
    const auto backcity = bytesof(*back.cs);
    const auto backsetup = bytesof(back.gs);
    if (qv::parsegamestate(saved, *back.cs, back.gs, other).ok) qvfuzz::broken("a game of another mode continues a mission");
    if (!unchanged(*back.cs, backcity) || !unchanged(back.gs, backsetup))
        qvfuzz::broken("a file of another mission changed the game");
    return 0;
}
