// The game's random source. The game seeds it from the clock; tests seed it
// or give it the exact values it is to return.
#pragma once

#include "model/number.h"

#include <cstdint>
#include <random>

namespace qv {

class randomsource {
public:
    virtual ~randomsource() = default;
    // A uniform value in [0, 1).
    virtual double rnd() = 0;
    // A whole number from 1 to n, each draw independent: Int(n * r + 1).
    int draw(int n) { return static_cast<int>(Int(n * rnd() + 1)); }
};

class seededrandom final : public randomsource {
public:
    explicit seededrandom(std::uint64_t seed) : engine_(seed) {}
    double rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void seed(std::uint64_t s) { engine_.seed(s); }

private:
    std::mt19937_64 engine_;
};

} // namespace qv
