#pragma once

#include "controls/WindowDescription.h"

#include <QPoint>
#include <QRect>

// The description's twips as Qt pixels.
namespace ringolo::window {

using controls::pixels;

inline QPoint twipsPoint(controls::TwipsPoint p) { return {pixels(p.x), pixels(p.y)}; }

inline QRect twipsRect(controls::TwipsRect r)
{
    const controls::PixelRect p = pixels(r);
    return {p.x, p.y, p.width, p.height};
}

} // namespace ringolo::window
