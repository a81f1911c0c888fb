#include "view/pictures.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace qv {

namespace {

using namespace pics;

bool among(int i, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), i) != set.end();
}

bool tallpiece(int i)
{
    return among(i, {apartment1, market1, market2, market3, doctorpic, church1, church3, school1,
                     school3, school2, church2, tavern1, tavern3, tavern2, wallx, wally, walltower});
}

bool walkerframe(int i)
{
    return among(i, {walkn1, walkn2, walkn3, walks1, walks2, walke1, walke2, walke3, walkw1, walkw2});
}

} // namespace

picturespec firstspec(int i)
{
    if (i == 27 || i < 0 || i >= count) return {0, 0, rgbwhite};
    if (i == riverhills) return {1000, 460, rgbblack};
    if (i == rivermouth) return {288, 144, rgbblack};
    if (i == citywall) return {965, 293, rgbblack};
    if (walkerframe(i) || i == walkerbuffer || i == roadpatchns || i == roadpatchwe)
        return {12, 17, rgbwhite};
    if (i == apartment2 || i == apartment3) return {63, 33, rgbwhite};
    if (tallpiece(i)) return {64, 64, rgbwhite};
    return {64, 32, rgbwhite};
}

picturespec secondspec(int i)
{
    if (i == 27 || i < 0 || i >= count) return {0, 0, rgbblack};
    if (i == hills) return {1800, 500, rgbblack};
    if (i == pier || i == sea) return {288, 144, rgbblack};
    if (i == citywall || walkerframe(i)) return {0, 0, rgbblack};
    if (i == walkerbuffer || i == roadpatchns || i == roadpatchwe) return {12, 17, rgbblack};
    if (i == apartment2 || i == apartment3) return {63, 33, rgbblack};
    if (tallpiece(i)) return {64, 64, rgbblack};
    return {64, 32, rgbblack};
}

std::string firstfile(int i) { return "pictures/" + std::to_string(i) + "a.png"; }
std::string secondfile(int i) { return "pictures/" + std::to_string(i) + "b.png"; }

picturestore::picturestore()
{
    for (int i = 0; i < count; ++i) {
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
    for (int i = 0; i < count; ++i) {
        auto a = firstspec(i), b = secondspec(i);
        if (a.width) jobs.push_back({&picTile[i], folder.file(firstfile(i)), a});
        if (b.width) jobs.push_back({&picMask[i], folder.file(secondfile(i)), b});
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
