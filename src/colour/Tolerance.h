#pragma once

#include "colour/Palette.h"

#include <string_view>

// The fourth ring: 5 % gold or 10 % silver. Its colour is the only place the state lives.
namespace ringolo::colour {

struct ToleranceLook {
    Colour ring;   // Shape5
    Colour stripe; // Shape9
    std::string_view caption;
};

// 5 %: how the window starts. Known at compile time, so the window's description is plain data.
constexpr ToleranceLook initialTolerance()
{
    return {palette::gold, palette::yellow, "5% (tolerantie)"};
}

// 10 %: silver with a white stripe.
constexpr ToleranceLook tenPercentTolerance()
{
    return {palette::silver, palette::white, "10% (tolerantie)"};
}

// What a click on the tolerance caption turns the ring into: silver after gold, gold after
// anything else.
ToleranceLook toleranceAfterClick(Colour currentRing);

} // namespace ringolo::colour
