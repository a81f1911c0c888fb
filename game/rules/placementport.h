// What the player's hand on the board asks of the rest of the game screen
// beyond the screen port and the development chain: the walker removal and
// the footprint outline of the map view, and the one-shot timer that removes
// buildings cut off from their road. The game screen provides it; tests fake
// it and record the calls.
#pragma once

namespace qv {

// The colours the outline lines carry.
namespace outlinecolours {
constexpr int red = 255;
constexpr int green = 65280;
} // namespace outlinecolours

class placementport {
public:
    virtual ~placementport() = default;

    // Takes every walker off the board picture: erases each one with the road
    // patch of its direction, frees all ten slots and re-blits the tall pieces.
    virtual void removewalkers() = 0;

    // The outline lines Line1(0..7): their present colour, and hiding them.
    virtual int outlinecolour() const = 0;
    virtual void hideoutline() = 0;

    // Timer8, the 7.5 s one-shot removal. Starting it while it runs keeps the
    // running count; its tick calls placement::removecutoff.
    virtual void startremoval() = 0;
    virtual void stopremoval() = 0;
};

} // namespace qv
