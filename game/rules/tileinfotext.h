// The captions of the info panel `tileinfo` and of the build panel's name line
// `namlbl`, as the last inspection and the panel handlers left them. The Qt
// panels show these; the rules write them.
#pragma once

#include <string>

namespace qv {

struct tileinfotext {
    std::string namlbl;
    std::string buildsize = "Effect area:";
    std::string poplbl = "Max. housing:";
    std::string mailbl = "Maintenance:";
    std::string marlbl = "Market access:";
    std::string chulbl = "Church access:";
    std::string schlbl = "School access:";
    std::string doclbl = "Doctor access:";
    std::string tavlbl = "Tavern access:";
    std::string totlbl = "Total:";
};

} // namespace qv
