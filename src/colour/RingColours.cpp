#include "colour/RingColours.h"

#include "calc/ESeries.h"

#include <cstddef>
#include <cstdint>

namespace ringolo::colour {
namespace {

// Multipliers of 10^7 and up would need violet, grey and white, which the code reserves.
constexpr int highestMultiplier = 6;

} // namespace

DigitRings digitRingsFor(double e12Mantissa)
{
    // The values a mantissa rounds up to: the series' but its first, and 10 (the digits 1, 0).
    const auto e12 = calc::seriesTable(calc::Series::E12).hundredths;
    for (std::size_t i = 1; i <= e12.size(); ++i) {
        const std::uint16_t value = i < e12.size() ? e12[i] : calc::tenHundredths;
        if (calc::mantissaOf(value) == e12Mantissa) {
            const int digits = value == calc::tenHundredths ? 10 : value / 10;
            return {digitColour(digits / 10), digitColour(digits % 10)};
        }
    }
    return {palette::outOfRange, palette::outOfRange};
}

MultiplierRing multiplierRingFor(int exponent)
{
    if (exponent == -2)
        return {palette::silver, palette::white};
    if (exponent == -1)
        return {palette::gold, palette::yellow};
    if (exponent >= 0 && exponent <= highestMultiplier)
        return {digitColour(exponent), std::nullopt};
    return {palette::outOfRange, std::nullopt};
}

} // namespace ringolo::colour
