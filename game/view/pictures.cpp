#include "view/pictures.h"

#include "assets/picturefiles.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qv {

namespace {

const assets::boardpiecefile *entry(int i)
{
    for (const auto &b : assets::boardpieces)
        if (b.index == i) return &b;
    return nullptr;
}

} // namespace

// The walker buffer has no file: the frame being drawn is copied into it.
pictureshape firstshape(int i)
{
    if (i == pics::walkerbuffer) return {pics::walkerwidth, pics::walkerheight, rgbwhite};
    const auto *b = entry(i);
    if (!b || !b->first) return {0, 0, rgbwhite};
    // A missing first picture must leave the board alone when ANDed on it,
    // a missing scenery picture when ORed on it.
    return {b->width, b->height, b->role == assets::picturerole::scenery ? rgbblack : rgbwhite};
}

pictureshape secondshape(int i)
{
    if (i == pics::walkerbuffer) return {pics::walkerwidth, pics::walkerheight, rgbblack};
    const auto *b = entry(i);
    if (!b || !b->second) return {0, 0, rgbblack};
    return {b->secondwidth, b->secondheight, rgbblack};
}

std::string firstfile(int i)
{
    const auto *b = entry(i);
    return b && b->first ? std::string(assets::picturesubfolder) + "/" + b->first : std::string();
}

std::string secondfile(int i)
{
    const auto *b = entry(i);
    return b && b->second ? std::string(assets::picturesubfolder) + "/" + b->second : std::string();
}

picturestore::picturestore()
{
    for (int i = 0; i < pics::count; ++i) {
        auto a = firstshape(i), b = secondshape(i);
        if (a.width) picTile[i] = picture(a.width, a.height, a.blank);
        if (b.width) picMask[i] = picture(b.width, b.height, b.blank);
    }
}

// No blanks first: reading a picture makes the blank itself when it fails.
picturestore::picturestore(const programfolder &folder) { read(folder, true); }

picturestore::~picturestore()
{
    waitpieces();
    waitscenery();
}

void picturestore::waitscenery() const
{
    if (scenery_.valid()) scenery_.wait();
}

void picturestore::waitpieces() const
{
    if (pieces_.valid()) pieces_.wait();
}

namespace {

struct readjob {
    picture *target;
    std::string path;
    pictureshape shape;
    bool ok = true;
};

// Decoding is the slow part of the screen's start: the files are shared out
// among a few threads, the largest first, each thread taking the next file
// as it becomes free.
int readall(std::vector<readjob> &jobs, unsigned threadcount)
{
    std::stable_sort(jobs.begin(), jobs.end(), [](const readjob &a, const readjob &b) {
        return a.shape.width * a.shape.height > b.shape.width * b.shape.height;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next++) < jobs.size();) {
            auto &jb = jobs[j];
            jb.ok = jb.target->load(jb.path, jb.shape.width, jb.shape.height, jb.shape.blank);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < threadcount; ++w) threads.emplace_back(work);
    work();
    for (auto &t : threads) t.join();
    return int(std::count_if(jobs.begin(), jobs.end(), [](const readjob &j) { return !j.ok; }));
}

bool isscenery(const assets::boardpiecefile *b) { return b && b->role == assets::picturerole::scenery; }

} // namespace

int picturestore::read(const programfolder &folder, bool inbackground)
{
    std::vector<readjob> jobs, scenery;
    for (int i = 0; i < pics::count; ++i) {
        auto a = firstshape(i), b = secondshape(i);
        auto &list = inbackground && isscenery(entry(i)) ? scenery : jobs;
        if (a.width && !firstfile(i).empty()) list.push_back({&picTile[i], folder.file(firstfile(i)), a});
        if (b.width && !secondfile(i).empty()) list.push_back({&picMask[i], folder.file(secondfile(i)), b});
        // A picture without a file (the walker buffer) is a blank of its size.
        if (a.width && firstfile(i).empty() && picTile[i].isempty()) picTile[i] = picture(a.width, a.height, a.blank);
        if (b.width && secondfile(i).empty() && picMask[i].isempty()) picMask[i] = picture(b.width, b.height, b.blank);
    }
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    if (!inbackground) return readall(jobs, threads);
    scenery_ = std::async(std::launch::async, [jobs = std::move(scenery)]() mutable { readall(jobs, 2); }).share();
    pieces_ = std::async(std::launch::async, [jobs = std::move(jobs), threads]() mutable {
                  readall(jobs, threads);
              }).share();
    return 0;
}

} // namespace qv
