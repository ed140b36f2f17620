#pragma once

#include "controls/WindowDescription.h"

#include <windows.h>

// The description's twips as pixels at a window's DPI. Each edge is rounded on its own, as
// controls::pixels does at 96 dpi, so controls that touch in twips touch at every DPI.
namespace ringolo::win32 {

inline constexpr UINT standardDpi = USER_DEFAULT_SCREEN_DPI; // 96: 15 twips a pixel
inline constexpr int twipsPerInch = 1440;

constexpr int pixels(int twips, UINT dpi) {
    const int d = static_cast<int>(dpi);
    return (2 * twips * d + twipsPerInch) / (2 * twipsPerInch);
}
static_assert(pixels(4455, standardDpi) == controls::pixels(4455));
static_assert(pixels(1, standardDpi) == controls::pixels(1));

constexpr RECT pixels(controls::TwipsRect r, UINT dpi) {
    return {pixels(r.left, dpi), pixels(r.top, dpi), pixels(r.left + r.width, dpi),
            pixels(r.top + r.height, dpi)};
}

constexpr POINT pixels(controls::TwipsPoint p, UINT dpi) {
    return {pixels(p.x, dpi), pixels(p.y, dpi)};
}

// One device-independent pixel, as whole pixels: borders and lines stay solid, never blurred.
constexpr int hairline(UINT dpi) {
    return dpi < 2 * standardDpi ? 1 : static_cast<int>(dpi / standardDpi);
}

} // namespace ringolo::win32
