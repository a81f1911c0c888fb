// What the game and its display guardian say to each other. The guardian
// gets its end of a stream socket as descriptor `fd`; the game holds the
// other end and nothing else does, so the guardian reads end-of-file as soon
// as the game ends, however it ends.
#pragma once

namespace qv::guardianlink {

constexpr int fd = 3;
// Guardian to game: the screen as it was is recorded, switching is safe.
constexpr char ready = 'r';
// Game to guardian: the screen runs in a size of the game's.
constexpr char switched = 's';
// Game to guardian: the screen is back as recorded, with no added mode.
constexpr char restored = 'R';

} // namespace qv::guardianlink
