#include "view/pictures.h"

#include "assets/picturefiles.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace qv {

namespace {

const assets::BoardPicture *entry(int i)
{
    for (const auto &b : assets::boardPictures)
        if (b.index == i) return &b;
    return nullptr;
}

} // namespace

// The walker buffer has no file: the frame being drawn is copied into it.
picturespec firstspec(int i)
{
    if (i == pics::walkerbuffer) return {12, 17, rgbwhite};
    const auto *b = entry(i);
    if (!b || !b->first) return {0, 0, rgbwhite};
    // A missing first picture must leave the board alone when ANDed on it,
    // a missing scenery picture when ORed on it.
    return {b->width, b->height, b->role == assets::PictureRole::scenery ? rgbblack : rgbwhite};
}

picturespec secondspec(int i)
{
    if (i == pics::walkerbuffer) return {12, 17, rgbblack};
    const auto *b = entry(i);
    if (!b || !b->second) return {0, 0, rgbblack};
    return {b->secondWidth, b->secondHeight, rgbblack};
}

std::string firstfile(int i)
{
    const auto *b = entry(i);
    return b && b->first ? std::string(assets::pictureFolder) + "/" + b->first : std::string();
}

std::string secondfile(int i)
{
    const auto *b = entry(i);
    return b && b->second ? std::string(assets::pictureFolder) + "/" + b->second : std::string();
}

picturestore::picturestore()
{
    for (int i = 0; i < pics::count; ++i) {
        auto a = firstspec(i), b = secondspec(i);
        if (a.width) picTile[i] = picture(a.width, a.height, a.blank);
        if (b.width) picMask[i] = picture(b.width, b.height, b.blank);
    }
}

int picturestore::load(const programfolder &folder)
{
    // Decoding is the slow part of the screen's start; spread it over a few threads.
    struct job {
        picture *target;
        std::string path;
        picturespec spec;
        bool ok = true;
    };
    std::vector<job> jobs;
    for (int i = 0; i < pics::count; ++i) {
        auto a = firstspec(i), b = secondspec(i);
        if (a.width && !firstfile(i).empty()) jobs.push_back({&picTile[i], folder.file(firstfile(i)), a});
        if (b.width && !secondfile(i).empty()) jobs.push_back({&picMask[i], folder.file(secondfile(i)), b});
    }
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (std::size_t j = w; j < jobs.size(); j += workers) {
                auto &jb = jobs[j];
                jb.ok = jb.target->load(jb.path, jb.spec.width, jb.spec.height, jb.spec.blank);
            }
        });
    for (auto &t : threads) t.join();
    return int(std::count_if(jobs.begin(), jobs.end(), [](const job &j) { return !j.ok; }));
}

} // namespace qv
