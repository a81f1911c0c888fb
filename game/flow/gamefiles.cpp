#include "flow/gamefiles.h"

#include "assets/picturefiles.h"
#include "model/plainfile.h"

namespace qv {

namespace {

// What the game's readers would refuse counts as missing: they take only a
// plain file of a size the game's own files could have.
bool isfile(const std::string &path) { return plainfilecheck(path, largestassetfile) == plainfilestate::ok; }

// A list of names shown in full up to this many; beyond, "and N more".
constexpr std::size_t namesshown = 6;

} // namespace

std::vector<std::string> missinggamefiles(const programfolder &folder)
{
    std::vector<std::string> wanted;
    const std::string pictures = std::string(assets::picturesubfolder) + "/";
    for (const auto &p : assets::boardpieces)
        for (const char *f : {p.first, p.second})
            if (f) wanted.push_back(pictures + f);
    for (const auto &p : assets::panelpictures) wanted.push_back(pictures + p.file);
    for (const char *f : assets::soundfiles) wanted.push_back(f);
    for (const char *f : assets::themefiles) wanted.push_back(f);

    std::vector<std::string> missing;
    for (const std::string &f : wanted)
        if (!isfile(folder.file(f))) missing.push_back(f);
    return missing;
}

std::string missingfilesnotice(const programfolder &folder, const std::vector<std::string> &missing)
{
    if (missing.empty()) return {};
    std::string names;
    for (std::size_t i = 0; i < missing.size() && i < namesshown; ++i)
        names += (i == 0 ? "" : ", ") + missing[i];
    if (missing.size() > namesshown) names += " and " + std::to_string(missing.size() - namesshown) + " more";
    if (missing.size() == 1)
        return "A file of the game is missing from " + folder.dir() + ": " + names +
               ". The game goes on without it; what it holds stays blank or silent.";
    return std::to_string(missing.size()) + " files of the game are missing from " + folder.dir() + ": " + names +
           ". The game goes on without them; what they hold stays blank or silent.";
}

} // namespace qv
