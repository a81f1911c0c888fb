#include "rules/progressfile.h"

#include "model/plainfile.h"

#include <charconv>
#include <limits>

namespace qv {

namespace {

// A sound file is one short line; anything past this is not worth reading.
constexpr std::size_t longestline = 4096;
// A file far beyond any progress file is neither read nor copied.
constexpr std::size_t largestprogressfile = std::size_t(16) << 20;

bool missionvalid(std::int64_t v) { return v >= modes::firstmission && v <= modes::campaignfinished; }
bool flagvalid(std::int64_t v) { return v == 0 || v == 1; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole number in decimal digits, a leading "-" allowed, within 32 bits.
bool parseitem(std::string_view s, std::int64_t &out)
{
    s = trimmed(s);
    if (s.empty()) return false;
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty() || s.size() > 12) return false;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (negative) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = v;
    return true;
}

} // namespace

std::string progresstext(const progress &p)
{
    // Appended piece by piece: "," + std::to_string(...) sets off a false
    // overlap warning in g++ 12 at full optimisation.
    std::string line = std::to_string(p.mission);
    line += ',';
    line += std::to_string(p.item2);
    for (std::int32_t flag : p.puzzlesolved) {
        line += ',';
        line += std::to_string(flag);
    }
    line += "\r\n";
    return line;
}

progressread parseprogress(std::string_view text)
{
    const auto lineend = text.find_first_of("\r\n");
    if (lineend != std::string_view::npos) text = text.substr(0, lineend);
    if (text.size() > longestline) text = text.substr(0, longestline);

    progressread r;
    int good = 0;
    bool more = true; // items left on the line
    for (int item = 1; item <= progressitemcount && more; ++item) {
        const auto comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        more = comma != std::string_view::npos;
        if (more) text.remove_prefix(comma + 1);

        std::int64_t v = 0;
        if (!parseitem(field, v)) continue;
        if (item == 1) {
            if (!missionvalid(v)) continue;
            r.items.mission = static_cast<std::int32_t>(v);
        } else if (item == 2) {
            r.items.item2 = static_cast<std::int32_t>(v);
        } else {
            if (!flagvalid(v)) continue;
            r.items.puzzlesolved[item - 3] = static_cast<std::int32_t>(v);
        }
        ++good;
    }
    if (good < progressitemcount) {
        r.state = progressstate::damaged;
        r.problem = "The progress file config.dat is damaged: " + std::to_string(progressitemcount - good) +
                    " of its 12 items could not be read and count as not won.";
    }
    return r;
}

progressread readprogress(const std::string &path)
{
    const plainfile file = readplainfile(path, largestprogressfile);
    progressread r;
    if (file.state == plainfilestate::missing) {
        r.state = progressstate::missing;
        r.problem = "The progress file config.dat is missing: no mission or puzzle counts as won yet.";
        return r;
    }
    if (!file.ok()) {
        r.state = progressstate::unreadable;
        r.problem = "The progress file config.dat cannot be read (" + file.reason() +
                    "): no mission or puzzle counts as won for now.";
        return r;
    }
    return parseprogress(file.content);
}

progresswrite writeprogress(const std::string &path, const progress &p, const fileops &ops)
{
    // A failed or interrupted write leaves the old file as it was.
    const safewriteoutcome w = writefilesafely(path, progresstext(p), ops);
    if (w.ok()) return {};
    return {false, "The progress could not be saved in config.dat (" + w.reason() + ")."};
}

std::string damagedcopypath(const std::string &path) { return path + ".bak"; }

bool keepdamagedcopy(const std::string &path)
{
    // The copy goes through the same safe write, so a copy cut short never
    // replaces an older one.
    const plainfile file = readplainfile(path, largestprogressfile);
    return file.ok() && writefilesafely(damagedcopypath(path), file.content).ok();
}

void setprogress(gamesetup &gs, const progress &p)
{
    gs.gamemode = p.mission;
    gs.configitem2 = p.item2;
    for (int k = 1; k <= 10; ++k) gs.puzzlesolved(k) = p.puzzlesolved[k - 1];
}

} // namespace qv
