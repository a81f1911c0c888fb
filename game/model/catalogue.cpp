/*
 * Builds the texts made from the catalogue's facts (unlock messages, mission titles, puzzle goal
 * lines) and finds the scenery a game mode plays beside.
 */
#include "model/catalogue.h"

namespace qv {

std::string unlockmessage(const buildinginfo &b)
{
    // The button name is lowered letter by letter: "Tavern" reads "tavern" in the message.
    std::string name(b.name);
    for (char &c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return " Congratulations, your settlement  has more than " + std::to_string(b.unlockat) +
           " inhabitants,    you can now build " + name + ".";
}

scenery sceneryfor(double gamemode)
{
    // Each part's scenery over the modes from its first mission to its last;
    // the first part's reaches down below the campaign.
    for (auto first = missions.begin(); first != missions.end();) {
        // A part's missions stand together in the list, so last walks to the final mission of
        // first's part.
        auto last = first;
        while (last + 1 != missions.end() && last[1].part == first->part) ++last;
        // The first part's span has no lower end: mode 0.5 gets hills, while mode 20 passes every
        // part and gets none.
        const bool above = first == missions.begin() || gamemode >= first->goal.mission;
        if (above && gamemode <= last->goal.mission) return first->part->around;
        first = last + 1;
    }
    return scenery::none;
}

std::string missiontitle(const mission &m) { return "MISSION " + std::to_string(m.goal.mission); }

std::string puzzlegoaltext(const puzzle &p)
{
    const std::string n = std::to_string(p.target);
    switch (p.kind) {
    case puzzlekind::people: return "Goal: " + n + " people";
    case puzzlekind::residences: return "Goal: Place " + n + " residences on the map";
    case puzzlekind::gold: return "Goal: " + n + " golds in one year";
    }
    return {};
}

} // namespace qv
