#include "colour/ColourCode.h"

#include "colour/RingColours.h"
#include "colour/Tolerance.h"

#include <algorithm>

namespace ringolo::colour {
namespace {

struct ToleranceRing {
    double percent;
    Ring ring;
};

constexpr std::array<ToleranceRing, 5> toleranceRings{{
    {5, {initialTolerance().ring, initialTolerance().stripe}},
    {10, {tenPercentTolerance().ring, tenPercentTolerance().stripe}},
    {2, {palette::red, std::nullopt}},
    {1, {palette::brown, std::nullopt}},
    {0.5, {palette::green, std::nullopt}},
}};

} // namespace

ColourCode colourCodeFor(int digits, int digitRings, int multiplierExponent,
                         double tolerancePercent)
{
    ColourCode code;
    digitRings = std::clamp(digitRings, 2, 3); // what the five places hold
    int scale = 1;
    for (int i = 1; i < digitRings; ++i)
        scale *= 10;
    for (; scale > 0; scale /= 10)
        code.rings[code.count++] = {digitColour(digits / scale % 10), std::nullopt};
    const MultiplierRing multiplier = multiplierRingFor(multiplierExponent - (digitRings - 2));
    code.rings[code.count++] = {multiplier.ring, multiplier.stripe};
    Ring tolerance{palette::outOfRange, std::nullopt};
    for (const ToleranceRing& known : toleranceRings)
        if (known.percent == tolerancePercent)
            tolerance = known.ring;
    code.rings[code.count++] = tolerance;
    return code;
}

std::string describeCode(const ColourCode& code)
{
    std::array<Colour, 5> fills{};
    for (std::size_t i = 0; i < code.count; ++i)
        fills[i] = code.rings[i].fill;
    return describeColours(std::span(fills).first(code.count));
}

} // namespace ringolo::colour
