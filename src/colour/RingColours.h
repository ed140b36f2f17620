#pragma once

#include "colour/Palette.h"

#include <optional>

// Which colours rings 1 to 3 take for a chosen E12 value.
namespace ringolo::colour {

struct DigitRings {
    Colour ringOne; // first digit
    Colour ringTwo; // second digit
};

struct MultiplierRing {
    Colour ring;
    std::optional<Colour> stripe; // the highlight stripe is shown, in this colour, only when set
};

// For one of the twelve E12 mantissas (1.2 ... 8.2, 10). Any other value paints both rings in
// the out-of-range colour.
DigitRings digitRingsFor(double e12Mantissa);

// For the exponent of the multiplier: -2 silver, -1 gold, 0..6 black..blue, else out of range.
MultiplierRing multiplierRingFor(int exponent);

} // namespace ringolo::colour
