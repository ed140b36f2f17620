#include "calc/ResistorSelection.h"

#include "calc/Messages.h"
#include "calc/NumberConversion.h"
#include "calc/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ringolo::calc {
namespace {

// The double nearest to 10^exponent, read from its decimal text: the C libraries' pow differ
// in the last bit (mingw-w64's for most negative and large exponents), and every edition must
// show the same figures.
double powerOfTen(int exponent) { return readPlainDecimal("1e" + std::to_string(exponent)); }

double floorHundredths(double value) { return std::floor(value) / 100.0; }

Refusal fillResult(ResistorResult& r, double current, double ledVoltage, double supplyVoltage,
                   std::string_view decimalSeparator)
{
    const double difference = supplyVoltage - ledVoltage;
    if (const Refusal refusal = scaleResistance(current, difference, r); refusal != Refusal::None)
        return refusal;
    const auto neighbours = neighboursIn(seriesTable(Series::E12).hundredths, r.mantissa);
    if (!neighbours)
        return Refusal::OutOfRange;
    r.e12Mantissa = mantissaOf(neighbours->above);
    const SeriesValue chosen = valueFor(r, r.e12Mantissa, difference);
    r.ringThreeExponent = chosen.ringThreeExponent;
    r.e12Value = chosen.value;
    r.e12Current = chosen.current;
    r.dissipatedPower = chosen.power;
    const double shownResistance = r.mantissa * r.decadeFactor;

    for (double shown : {shownResistance, r.e12Value, r.e12Current, r.dissipatedPower})
        if (!std::isfinite(shown))
            return Refusal::OutOfRange;

    r.texts[0] = formatNumber(shownResistance, decimalSeparator);
    r.texts[1] = formatNumber(r.e12Value, decimalSeparator);
    r.texts[2] = formatNumber(r.e12Current, decimalSeparator);
    r.texts[3] = formatNumber(r.dissipatedPower, decimalSeparator);
    return Refusal::None;
}

} // namespace

Refusal scaleResistance(double current, double difference, ScaledResistance& r)
{
    r.exactResistance = floorHundredths((100000.0 * difference) / current);
    // An infinite resistance would keep the scaling loop below running for ever, a negative one
    // the other.
    if (!std::isfinite(r.exactResistance) || r.exactResistance < 0)
        return Refusal::OutOfRange;
    if (r.exactResistance == 0)
        return Refusal::TooSmall;

    r.mantissa = r.exactResistance;
    while (r.mantissa > 10) { // at most ~308 turns for a finite value
        r.mantissa /= 10;
        ++r.decade;
    }
    while (r.mantissa < 1) { // at most 2 turns, as the resistance is at least 0.01
        r.mantissa *= 10;
        --r.decade;
    }

    if (r.decade >= 3) {
        r.decade -= 3;
        r.unitExponent = 3;
        r.unitText = kiloOhmUnit;
    } else {
        r.unitText = ohmUnit;
    }
    // The same power for the exact resistance and every series value.
    r.decadeFactor = powerOfTen(r.decade);
    r.unitFactor = powerOfTen(r.unitExponent);
    return Refusal::None;
}

std::optional<SeriesNeighbours> neighboursIn(std::span<const std::uint16_t> series,
                                             double mantissa)
{
    if (!(mantissa >= 1 && mantissa <= 10))
        return std::nullopt;
    // The row [v(i), v(i+1)) holding the mantissa, the last one [v(k), 10] with 10 in it: the
    // first value above the mantissa ends it. The series starts at 1, so one always begins it.
    const auto next = std::upper_bound(series.begin(), series.end(), mantissa,
                                       [](double m, std::uint16_t h) { return m < mantissaOf(h); });
    const std::uint16_t below = mantissa == 10 ? tenHundredths : *(next - 1);
    return SeriesNeighbours{below, next == series.end() ? tenHundredths : *next};
}

double currentThrough(const ScaledResistance& scaled, double value, double factor,
                      double difference)
{
    return floorHundredths((100000.0 * difference) / ((value * scaled.unitFactor) * factor));
}

SeriesValue valueFor(const ScaledResistance& scaled, double chosenMantissa, double difference)
{
    // 10 is the digits 1, 0 one decade up.
    int decade = scaled.decade;
    if (chosenMantissa == 10)
        ++decade;
    SeriesValue v;
    v.ringThreeExponent = (decade + scaled.unitExponent) - 1;
    v.value = chosenMantissa * scaled.decadeFactor;
    // Times one changes no bit: the plain current.
    v.current = currentThrough(scaled, v.value, 1.0, difference);
    v.power = floorHundredths((100.0 * difference) * v.current);
    return v;
}

ResistorSelection selectResistor(double current, double ledVoltage, double supplyVoltage,
                                 std::string_view decimalSeparator)
{
    // Filled in place and returned by its one name, so the result's texts are never moved
    // (returning a second object for refusals cost a click 180 of its 9150 instructions).
    ResistorSelection selection;
    selection.refusal = fillResult(selection.result.emplace(), current, ledVoltage,
                                   supplyVoltage, decimalSeparator);
    if (selection.refusal != Refusal::None)
        selection.result.reset();
    return selection;
}

} // namespace ringolo::calc
