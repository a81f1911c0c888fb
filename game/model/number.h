// The game's number conventions, in one place.
//
// Every numeric member of the state records behaves as a double. A member that
// was never given a value reads as 0 everywhere but stays distinguishable, so a
// saved game can write it as an empty item. Whole-number parameters and the
// 16- and 32-bit members round to the nearest whole number, halves to even;
// Int is the floor.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#ifndef NDEBUG
#include <cassert>
#define QV_CHECK(cond) assert(cond)
#else
#define QV_CHECK(cond) ((void)0)
#endif

namespace qv {

// The integer part as the game uses it: floor, so Int(-0.5) is -1.
inline double Int(double v) { return std::floor(v); }

// A value used as a whole number: nearest, halves to the even one (2.5 -> 2, 3.5 -> 4).
inline double halfeven(double v)
{
    double r = std::round(v);                 // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)  // exact half: pick the even neighbour
        r = 2.0 * std::round(v / 2.0);
    return r;
}

// halfeven as an int, for grid indices and counters.
inline int whole(double v) { return static_cast<int>(halfeven(v)); }

// A numeric member: a double that may hold no value. No value reads as 0.
class num {
public:
    constexpr num() = default;
    constexpr num(double v) : value_(v), set_(true) {}

    constexpr operator double() const { return value_; }
    constexpr bool hasvalue() const { return set_; }
    // Back to the state of a member never given a value in the run.
    void clear() { value_ = 0; set_ = false; }

    num &operator=(double v) { value_ = v; set_ = true; return *this; }
    num &operator+=(double v) { return *this = value_ + v; }
    num &operator-=(double v) { return *this = value_ - v; }
    num &operator*=(double v) { return *this = value_ * v; }
    num &operator/=(double v) { return *this = value_ / v; }
    num &operator++() { return *this = value_ + 1; }
    num &operator--() { return *this = value_ - 1; }
    double operator++(int) { double old = value_; *this = value_ + 1; return old; }
    double operator--(int) { double old = value_; *this = value_ - 1; return old; }

private:
    double value_ = 0;
    bool set_ = false;
};

// A signed whole-number member of fixed width (16 or 32 bits). It starts at 0,
// and a fractional value given to it is rounded halves to even.
template <typename T>
class fixedint {
public:
    constexpr fixedint() = default;
    fixedint(double v) { *this = v; }

    constexpr operator double() const { return value_; }
    constexpr T get() const { return value_; }

    fixedint &operator=(double v)
    {
        double r = halfeven(v);
        QV_CHECK(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max());
        if (r < std::numeric_limits<T>::min()) r = std::numeric_limits<T>::min();
        if (r > std::numeric_limits<T>::max()) r = std::numeric_limits<T>::max();
        value_ = static_cast<T>(r);
        return *this;
    }
    fixedint &operator+=(double v) { return *this = value_ + v; }
    fixedint &operator-=(double v) { return *this = value_ - v; }
    fixedint &operator++() { return *this = value_ + 1.0; }
    fixedint &operator--() { return *this = value_ - 1.0; }

private:
    T value_ = 0;
};

using int16 = fixedint<std::int16_t>;
using int32 = fixedint<std::int32_t>;

} // namespace qv
