#pragma once

#include "calc/ESeries.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The second half of a "Bereken" click: exact resistance, display unit, the E12 value it rounds
// up to, and the current and power at that value. Its steps serve any series and LED count
// (MorePanel.h) as well.
namespace ringolo::calc {

enum class Refusal {
    None,
    TooSmall,   // below one hundredth of an ohm
    OutOfRange, // a step left the range of double
};

// The exact resistance scaled into [1, 10] and its display unit.
struct ScaledResistance {
    double exactResistance = 0; // ohm, rounded down to hundredths
    double mantissa = 0;        // 1 <= mantissa <= 10
    int decade = 0;             // as it stands when the results are written
    int unitExponent = 0;       // 0 for "Ohm", 3 for "Kilo Ohm"
    std::string_view unitText;
    double decadeFactor = 0; // 10^decade
    double unitFactor = 0;   // 10^unitExponent
};

// `difference`: supply voltage less the LEDs' voltage. Refuses a resistance below 0.01 ohm
// (TooSmall), and one below zero or not finite (OutOfRange); `scaled.exactResistance` is set
// either way.
Refusal scaleResistance(double current, double difference, ScaledResistance& scaled);

// A mantissa's neighbours in a series, as hundredths (1000 for 10): `above` is the value it
// rounds up to (a mantissa on a value moves up to the next one; 10 and the last value's row
// give 10), `below` the greatest of the series' values and 10 not above it.
struct SeriesNeighbours {
    std::uint16_t below;
    std::uint16_t above;
};

// None unless 1 <= mantissa <= 10.
std::optional<SeriesNeighbours> neighboursIn(std::span<const std::uint16_t> series,
                                             double mantissa);

// A chosen series value with the current and power it gives.
struct SeriesValue {
    int ringThreeExponent = 0; // multiplier exponent of a two-digit colour code
    double value = 0;          // in the display unit
    double current = 0;        // milliampere, rounded down to hundredths
    double power = 0;          // milliwatt, rounded down to hundredths
};

SeriesValue valueFor(const ScaledResistance& scaled, double chosenMantissa, double difference);

// The current through `value` (in the display unit), in milliampere rounded down to hundredths,
// as the chosen value's current is worked out, but with its resistance in ohms times `factor`
// first: what a resistor at either end of its tolerance lets through.
double currentThrough(const ScaledResistance& scaled, double value, double factor,
                      double difference);

struct ResistorResult : ScaledResistance {
    double e12Mantissa = 0;
    int ringThreeExponent = 0;
    double e12Value = 0;        // in the display unit
    double e12Current = 0;      // milliampere, rounded down to hundredths
    double dissipatedPower = 0; // milliwatt, rounded down to hundredths
    // For the exact resistance, the E12 value, the current and the power boxes, in that order.
    std::array<std::string, 4> texts;
};

struct ResistorSelection {
    Refusal refusal = Refusal::None;
    std::optional<ResistorResult> result; // set exactly when refusal is None
};

// Expects values that passed checkInputs: current > 0, 0 < ledVoltage < supplyVoltage.
ResistorSelection selectResistor(double current, double ledVoltage, double supplyVoltage,
                                 std::string_view decimalSeparator);

} // namespace ringolo::calc
