// A random source for tests that returns exactly the values it is given.
#pragma once

#include "model/random.h"

#include <deque>
#include <utility>

namespace qvtest {

// Returns the values it was given, in order, then `fallback` for ever.
class scriptedrandom final : public qv::randomsource {
public:
    explicit scriptedrandom(std::deque<double> values = {}, double fallback = 0.0)
        : values_(std::move(values)), fallback_(fallback) {}
    void push(double v) { values_.push_back(v); }
    double rnd() override
    {
        if (values_.empty()) return fallback_;
        double v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<double> values_;
    double fallback_;
};

} // namespace qvtest
