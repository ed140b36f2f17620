#pragma once

#include <QIcon>

namespace ringolo::window {

// The window icon at 16, 32, 64 and 128 px, the sizes the X11 platform puts in _NET_WM_ICON,
// from indexed pixels rendered from data/nl.ringolo.Ringolo.svg at build time. Read straight
// into images, they need no SVG plugin at run time: 0.8 MiB less peak memory.
QIcon ringoloIcon();

} // namespace ringolo::window
