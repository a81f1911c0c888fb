// Fixed-bound arrays indexed the way the game addresses them: a cell grid by
// (x, y) over its declared bounds, a service grid by (k, x, y), a slot list by
// its slot number. An index outside the bounds is a defect: it trips an
// assertion in test and debug builds and, in a release build, is redirected to
// a scratch cell so that nothing outside the grid is ever read or written.
#pragma once

#include "model/number.h"

#include <array>
#include <cstddef>

namespace qv {

template <typename T, int Lo, int Hi>
class array1 {
public:
    static constexpr int lo = Lo, hi = Hi;
    static constexpr bool inside(int i) { return i >= Lo && i <= Hi; }

    T &operator()(int i) { return inside(i) ? cells_[i - Lo] : stray(i); }
    const T &operator()(int i) const { return inside(i) ? cells_[i - Lo] : stray(i); }
    void fill(const T &v) { cells_.fill(v); }

private:
    static T &stray(int)
    {
        QV_CHECK(!"index outside the declared bounds");
        static T scratch;
        scratch = T();
        return scratch;
    }
    std::array<T, Hi - Lo + 1> cells_{};
};

template <typename T, int XLo, int XHi, int YLo, int YHi>
class array2 {
public:
    static constexpr int xlo = XLo, xhi = XHi, ylo = YLo, yhi = YHi;
    static constexpr bool inside(int x, int y) { return x >= XLo && x <= XHi && y >= YLo && y <= YHi; }

    T &operator()(int x, int y) { return inside(x, y) ? cells_[at(x, y)] : stray(); }
    const T &operator()(int x, int y) const { return inside(x, y) ? cells_[at(x, y)] : stray(); }
    void fill(const T &v) { cells_.fill(v); }
    // Sets every cell of the rectangle x0..x1, y0..y1 (bounds included) to v.
    void fill(int x0, int x1, int y0, int y1, const T &v)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                (*this)(x, y) = v;
    }

private:
    static constexpr std::size_t at(int x, int y)
    {
        return std::size_t(x - XLo) * (YHi - YLo + 1) + std::size_t(y - YLo);
    }
    static T &stray()
    {
        QV_CHECK(!"index outside the declared bounds");
        static T scratch;
        scratch = T();
        return scratch;
    }
    std::array<T, std::size_t(XHi - XLo + 1) * (YHi - YLo + 1)> cells_{};
};

template <typename T, int KLo, int KHi, int XLo, int XHi, int YLo, int YHi>
class array3 {
public:
    static constexpr bool inside(int k, int x, int y)
    {
        return k >= KLo && k <= KHi && x >= XLo && x <= XHi && y >= YLo && y <= YHi;
    }

    T &operator()(int k, int x, int y) { return inside(k, x, y) ? planes_[k - KLo](x, y) : stray(); }
    const T &operator()(int k, int x, int y) const
    {
        return inside(k, x, y) ? planes_[k - KLo](x, y) : stray();
    }
    array2<T, XLo, XHi, YLo, YHi> &plane(int k) { return planes_[k - KLo]; }
    void fill(const T &v)
    {
        for (auto &p : planes_) p.fill(v);
    }

private:
    static T &stray()
    {
        QV_CHECK(!"index outside the declared bounds");
        static T scratch;
        scratch = T();
        return scratch;
    }
    std::array<array2<T, XLo, XHi, YLo, YHi>, KHi - KLo + 1> planes_{};
};

// The board's cell grids: cells 0..30 are the board, -10..39 its margins.
template <typename T>
using cellgrid = array2<T, -10, 39, -10, 39>;
// The service-indexed grids: service 1..5 first, then the cell.
template <typename T>
using servicegrid = array3<T, 1, 5, -10, 39, -10, 39>;

} // namespace qv
