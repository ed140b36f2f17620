#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The second half of a "Bereken" click: exact resistance, display unit, the E12 value it rounds
// up to, and the current and power at that value.
namespace ringolo::calc {

// The twelve values a chosen E12 mantissa can take, in order.
inline constexpr std::array<double, 12> e12Mantissas{1.2, 1.5, 1.8, 2.2, 2.7, 3.3,
                                                     3.9, 4.7, 5.6, 6.8, 8.2, 10};

struct ResistorResult {
    double exactResistance = 0; // ohm, rounded down to hundredths
    double mantissa = 0;        // 1 <= mantissa <= 10
    int decade = 0;             // as it stands when the results are written
    int unitExponent = 0;       // 0 for "Ohm", 3 for "Kilo Ohm"
    std::string_view unitText;
    double e12Mantissa = 0;
    int ringThreeExponent = 0;
    double e12Value = 0;        // in the display unit
    double e12Current = 0;      // milliampere, rounded down to hundredths
    double dissipatedPower = 0; // milliwatt, rounded down to hundredths
    // For the exact resistance, the E12 value, the current and the power boxes, in that order.
    std::array<std::string, 4> texts;
};

enum class Refusal {
    None,
    TooSmall,   // below one hundredth of an ohm
    OutOfRange, // a step left the range of double
};

struct ResistorSelection {
    Refusal refusal = Refusal::None;
    std::optional<ResistorResult> result; // set exactly when refusal is None
};

// Expects values that passed checkInputs: current > 0, 0 < ledVoltage < supplyVoltage.
ResistorSelection selectResistor(double current, double ledVoltage, double supplyVoltage,
                                 std::string_view decimalSeparator);

} // namespace ringolo::calc
