#pragma once

#include "colour/Palette.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The rings of any resistor value: two or three digit rings, the multiplier, the tolerance.
namespace ringolo::colour {

struct Ring {
    Colour fill;
    std::optional<Colour> stripe; // the highlight stripe, as gold and silver rings have it
};

struct ColourCode {
    std::array<Ring, 5> rings{}; // left to right; the first `count` are the resistor's
    std::size_t count = 0;       // 4 with two digit rings, 5 with three

    std::span<const Ring> shown() const { return std::span(rings).first(count); }
};

// `digits`: the value's significant digits as one number, 56 for 5.6 with two digit rings, 294
// for 2.94 with three. `multiplierExponent` is that of a two-digit code, as ring three of the
// window shows it; three digit rings take it one decade lower. The tolerance ring: gold 5 %,
// silver 10 %, red 2 %, brown 1 %, green 0,5 %; any other percentage is out of range.
ColourCode colourCodeFor(int digits, int digitRings, int multiplierExponent,
                         double tolerancePercent);

// The rings' Dutch names joined by ", ": "groen, blauw, bruin, goud".
std::string describeCode(const ColourCode& code);

} // namespace ringolo::colour
