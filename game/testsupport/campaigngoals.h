// What each campaign mission decided at a deadline asks, written out for the
// tests of the goals: the deadline year and every bound, each met by its
// value. A bound the mission does not set is none.
#pragma once

#include "model/citystate.h"

#include <optional>

namespace qvtest {

struct expectedgoal {
    int mission, deadline;
    double population;
    std::optional<double> food, gold, religion;
    std::optional<double> allratings; // each of the five ratings
    bool apartmentsonly;              // no residence may show as a tent or a house
};

inline constexpr expectedgoal deadlinegoals[9] = {
    {1, 1717, 500, 1500, {}, {}, {}, false},
    {2, 1719, 1000, {}, 2500, 75, {}, false},
    {3, 1720, 1000, 2000, 2000, {}, {}, false},
    {4, 1721, 1000, {}, {}, {}, {}, false},
    {5, 1723, 1500, {}, 6000, {}, {}, false},
    {6, 1725, 1750, 1000, 1000, {}, {}, false},
    {7, 1727, 1000, {}, {}, {}, 90, true},
    {8, 1729, 1250, {}, {}, {}, 100, true},
    {9, 1730, 750, {}, {}, {}, {}, false},
};

// Puts the town exactly at every bound of `goal` and leaves what the mission
// does not ask for at its poorest: no food, a debt, ratings of 0.
inline void meetgoal(qv::citystate &cs, const expectedgoal &goal)
{
    cs.population = goal.population;
    cs.food = goal.food.value_or(0);
    cs.gold = goal.gold.value_or(-1000);
    const double rating = goal.allratings.value_or(0);
    cs.marketrating = cs.educationrating = cs.healthrating = cs.recreationrating = rating;
    cs.religionrating = goal.religion.value_or(rating);
}

} // namespace qvtest
