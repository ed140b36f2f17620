#pragma once

#include <windows.h>

#include <cstdlib>
#include <utility>
#include <vector>

// The pixels of a one-pixel line, both ends included, as the Qt window's raster engine sets
// them: one pixel for every step along the longer axis, the other coordinate taken at an
// eighth of a pixel past the step and rounded down. GDI's own LineTo rounds otherwise.
namespace ringolo::win32 {

constexpr long floorDivide(long numerator, long denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
}

inline std::vector<POINT> linePixels(POINT from, POINT to) {
    std::vector<POINT> pixels;
    const long dx = to.x - from.x, dy = to.y - from.y;
    const bool alongX = std::labs(dx) >= std::labs(dy);
    const long major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const long start = alongX ? from.x : from.y, other = alongX ? from.y : from.x;
    const long step = major < 0 ? -1 : 1;
    for (long i = 0; i != major + step; i += step) {
        // other + (i + 1/8) * minor / major + 1/8, rounded down, in whole numbers.
        const long value =
            major == 0 ? other
                       : floorDivide(8 * other * major + (8 * i + 1) * minor + major, 8 * major);
        pixels.push_back(alongX ? POINT{start + i, value} : POINT{value, start + i});
    }
    return pixels;
}

// The line in `colour`, each pixel `width` pixels square, shifted by `offset`.
inline void paintLine(HDC dc, POINT from, POINT to, int width, COLORREF colour, POINT offset) {
    SetBkColor(dc, colour);
    for (const POINT p : linePixels(from, to)) {
        const RECT r{p.x + offset.x, p.y + offset.y, p.x + offset.x + width, p.y + offset.y + width};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    }
}

} // namespace ringolo::win32
