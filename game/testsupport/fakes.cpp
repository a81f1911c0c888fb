/*
 * Implements the recording fakes. The wave-sound fake logs each call and returns its fixed result.
 * The media-control and display fakes take answers from the front of a queue and fall back to a
 * small simulation of the device when the queue is empty.
 */
#include "testsupport/fakes.h"

namespace qvtest {

using namespace qv;

int fakewavesound::sndPlaySound(const std::string &path, unsigned flags)
{
    calls.push_back({path, flags});
    return result;
}

std::vector<std::string> fakewavesound::played() const
{
    std::vector<std::string> names;
    for (const call &c : calls) {
        const auto slash = c.path.find_last_of("/\\");
        // Splitting at the last slash or backslash turns both a/b.wav and a\b.wav into b.wav; a
        // path with neither stays whole.
        names.push_back(slash == std::string::npos ? c.path : c.path.substr(slash + 1));
    }
    return names;
}

int fakemediacontrol::mciSendString(const std::string &command)
{
    commands.push_back(command);
    int scripted = -1;
    bool hasscript = !results.empty();
    if (hasscript) {
        scripted = results.front();
        results.pop_front();
        // A scripted failure returns before any parsing, so the open alias, path and playing state
        // stay as they were.
        if (scripted != mci::ok)
            return scripted;
    }

    int natural = mci::ok;
    const std::optional<mcicommand> cmd = parsemcicommand(command);
    if (!cmd) {
        natural = mci::unknowncommand;
    } else if (cmd->verb == mcicommand::close) {
        if (cmd->alias == alias_) {
            alias_.clear();
            openpath_.clear();
            playing_ = false;
        }
    } else if (cmd->verb == mcicommand::open) {
        if (!alias_.empty()) {
            natural = mci::aliasinuse;
        } else {
            alias_ = cmd->alias;
            openpath_ = cmd->path;
            playing_ = false;
        }
    } else if (cmd->alias.empty() || cmd->alias != alias_) {
        natural = mci::notopen;
    } else {
        playing_ = true;
    }
    // A scripted success still applies the simulated change but reports the scripted code.
    return hasscript ? scripted : natural;
}

int fakedisplay::change(int width, int height)
{
    requests.push_back({width, height});
    int r = dispchange::successful;
    if (!results.empty()) {
        r = results.front();
        results.pop_front();
    }
    // Any other result leaves size unchanged, while requests still records every attempt.
    if (r == dispchange::successful)
        size = {width, height};
    return r;
}

} // namespace qvtest
