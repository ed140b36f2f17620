#include "calc/ResistorSelection.h"

#include "calc/Messages.h"
#include "calc/NumberConversion.h"
#include "calc/NumberText.h"

#include <cmath>
#include <string>

namespace ringolo::calc {
namespace {

// The double nearest to 10^exponent, read from its decimal text: the C libraries' pow differ
// in the last bit (mingw-w64's for most negative and large exponents), and every edition must
// show the same figures.
double powerOfTen(int exponent) { return readPlainDecimal("1e" + std::to_string(exponent)); }

double floorHundredths(double value) { return std::floor(value) / 100.0; }

struct E12Interval {
    double from;
    double upTo; // excluded, but for the last row, which includes 10
    double e12Mantissa;
};

constexpr std::array<E12Interval, 12> e12Intervals{{
    {1, 1.2, 1.2}, {1.2, 1.5, 1.5}, {1.5, 1.8, 1.8}, {1.8, 2.2, 2.2},
    {2.2, 2.7, 2.7}, {2.7, 3.3, 3.3}, {3.3, 3.9, 3.9}, {3.9, 4.7, 4.7},
    {4.7, 5.6, 5.6}, {5.6, 6.8, 6.8}, {6.8, 8.2, 8.2}, {8.2, 10, 10},
}};

Refusal fillResult(ResistorResult& r, double current, double ledVoltage, double supplyVoltage,
                   std::string_view decimalSeparator)
{
    const double difference = supplyVoltage - ledVoltage;
    r.exactResistance = floorHundredths((100000.0 * difference) / current);
    // An infinite resistance would keep the scaling loop below running for ever.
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

    // Every row is tested on its own; exactly one matches a mantissa from 1 to 10.
    const E12Interval* match = nullptr;
    for (const E12Interval& row : e12Intervals) {
        const bool isLast = &row == &e12Intervals.back();
        if (r.mantissa >= row.from && (isLast ? r.mantissa <= row.upTo : r.mantissa < row.upTo))
            match = &row;
    }
    if (match == nullptr)
        return Refusal::OutOfRange;
    r.e12Mantissa = match->e12Mantissa;
    if (match == &e12Intervals.back())
        ++r.decade;

    r.ringThreeExponent = (r.decade + r.unitExponent) - 1;
    if (r.e12Mantissa == 10)
        --r.decade;

    const double decadeFactor = powerOfTen(r.decade); // the same power for both boxes
    r.e12Value = r.e12Mantissa * decadeFactor;
    r.e12Current =
        floorHundredths((100000.0 * difference) / (r.e12Value * powerOfTen(r.unitExponent)));
    r.dissipatedPower = floorHundredths((100.0 * difference) * r.e12Current);
    const double shownResistance = r.mantissa * decadeFactor;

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
