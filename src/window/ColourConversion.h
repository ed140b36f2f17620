#pragma once

#include "colour/Palette.h"

#include <QColor>

namespace ringolo::window {

inline QColor toQColor(colour::Colour c) { return QColor(c.red(), c.green(), c.blue()); }

inline colour::Colour fromQColor(const QColor& c)
{
    return colour::Colour{static_cast<std::uint32_t>(c.rgb() & 0xFFFFFFu)};
}

} // namespace ringolo::window
