#include "colour/RingColours.h"

#include <array>

namespace ringolo::colour {
namespace {

struct E12Digits {
    double e12Mantissa;
    int first;
    int second;
};

constexpr std::array<E12Digits, 12> e12Digits{{
    {1.2, 1, 2}, {1.5, 1, 5}, {1.8, 1, 8}, {2.2, 2, 2}, {2.7, 2, 7}, {3.3, 3, 3},
    {3.9, 3, 9}, {4.7, 4, 7}, {5.6, 5, 6}, {6.8, 6, 8}, {8.2, 8, 2}, {10, 1, 0},
}};

// Multipliers of 10^7 and up would need violet, grey and white, which the code reserves.
constexpr int highestMultiplier = 6;

} // namespace

DigitRings digitRingsFor(double e12Mantissa)
{
    for (const E12Digits& row : e12Digits)
        if (row.e12Mantissa == e12Mantissa)
            return {digitColour(row.first), digitColour(row.second)};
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
