// The picture store of the game screen: for every picture index 0..62 a first
// picture (a board piece on white, a walker frame, a scenery picture) and a
// second one (the same piece on black, or a scenery picture of its own).
#pragma once

#include "model/catalogue.h"
#include "platform/picture.h"
#include "platform/programdir.h"

#include <array>
#include <future>

namespace qv {

// Size and blank fill of one picture; a zero size means the index has no such picture.
struct pictureshape {
    int width, height;
    rgb blank;
};

// The size each picture must have (and the blank stand-in of a missing file).
pictureshape firstshape(int index);
pictureshape secondshape(int index);

// File names in the program folder, empty where the index has no such file.
std::string firstfile(int index);
std::string secondfile(int index);

// The tests read a store at once, as the game never does, through this
// class, which only they define.
class picturestoreprobe;

class picturestore {
public:
    std::array<picture, pics::count> picTile; // first pictures
    std::array<picture, pics::count> picMask; // second pictures

    // Blank pictures of the right sizes: white first pictures and black second
    // ones, so a board piece draws nothing.
    picturestore();
    // Starts reading every picture of the folder on helper threads and
    // returns at once, so that the game screen's controls are made while the
    // files are decoded (see waitpieces and waitscenery); a missing or
    // unreadable picture becomes a blank of its size.
    explicit picturestore(const programfolder &folder);
    // Waits for pictures still being read.
    ~picturestore();
    picturestore(const picturestore &) = delete;
    picturestore &operator=(const picturestore &) = delete;

    // Until it returns, the scenery pictures (hills, river, pier, river
    // mouth and sea, city wall) may still be being read: they are the
    // largest pictures by far and no open-play or puzzle board shows them, so
    // the first screen need not wait for them. Whoever draws them calls this
    // first.
    void waitscenery() const;
    // Until it returns, every other picture may still be being read; the
    // drawing passes call it first.
    void waitpieces() const;

private:
    friend class picturestoreprobe;
    // Reads every picture of the folder, at once or on helper threads; a
    // missing or unreadable one stays a blank of its size. At once, returns
    // the number of files that could not be read.
    int read(const programfolder &folder, bool inbackground);
    mutable std::shared_future<void> pieces_, scenery_;
};

} // namespace qv
