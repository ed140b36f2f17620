#pragma once

#include <QPoint>
#include <QRect>

// Layout is given in twips; 15 of them make one device-independent pixel (96 dpi). Edges are
// converted one by one, so neighbouring controls that touch in twips touch in pixels.
namespace ringolo::window {

inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) { return (2 * twips + twipsPerPixel) / (2 * twipsPerPixel); }

inline QPoint twipsPoint(int x, int y) { return {pixels(x), pixels(y)}; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    const int x = pixels(left);
    const int y = pixels(top);
    return {x, y, pixels(left + width) - x, pixels(top + height) - y};
}

} // namespace ringolo::window
