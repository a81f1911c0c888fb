/*
 * Builds the build panel's captions from a tool's catalogue entry; demolish is handled apart,
 * before any lookup.
 */
#include "rules/buildings.h"

namespace qv {

std::string toolcaption(int tool)
{
    if (tool == tools::demolish) return std::string(demolishname);
    const buildinginfo *b = buildingfor(tool);
    return b ? std::string(b->name) : std::string();
}

std::string currentcaption(int tool)
{
    if (tool == tools::demolish) return "Current:" + std::string(demolishname);
    const buildinginfo *b = buildingfor(tool);
    // An unknown tool gives empty button and current captions, yet its price reads "Price:-", as
    // demolish's does.
    return b ? "Current:" + std::string(b->current) : std::string();
}

std::string pricecaption(int tool)
{
    const buildinginfo *b = buildingfor(tool);
    return "Price:" + (b ? std::to_string(b->price) : std::string("-"));
}

} // namespace qv
