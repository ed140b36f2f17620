#pragma once

#include "calc/ESeries.h"
#include "colour/ColourCode.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The "Meer" panel: the accepted inputs of the last "Bereken" worked out for any series, a
// number of LEDs in series, the values below and above the exact resistance, the power rating
// to buy and the current across the resistors' tolerance.
namespace ringolo::calc {

inline constexpr int fewestLeds = 1;
inline constexpr int mostLeds = 99;

// The LED count box's text as the rules take it: one or two ASCII digits, 1 to 99. None for
// anything else (empty, 0, a sign, spaces), which turns the box's prompt red.
std::optional<int> ledCountFrom(std::string_view text);

struct MoreRow {
    double mantissa = 0; // the series value chosen, 10 included
    std::string value;   // in `unit`
    std::string_view unit;
    std::string current;     // mA
    std::string power;       // mW
    std::string rating;      // "0,25 W", or "meer dan 5 W"
    std::string currentLow;  // mA, through a resistor at the top of its tolerance
    std::string currentHigh; // mA, at the bottom
    colour::ColourCode code;
    std::string codeWords; // "groen, blauw, bruin, goud"
};

struct MoreResult {
    std::string exact; // as the exact resistance box writes it
    std::string_view exactUnit;
    MoreRow below;
    MoreRow above; // for E12 and one LED, the window's E12 value, current and power
};

struct MoreAnswer {
    bool ledCountRefused = false;     // the count box's prompt in red
    std::string_view message;         // the supply is too low for the LEDs; then no result
    std::optional<MoreResult> result; // neither set: the panel shows nothing
};

// `current`, `ledVoltage` and `supplyVoltage` as a "Bereken" accepted them; `ledCount` 1 to 99,
// any other is refused.
MoreAnswer calculateMore(double current, double ledVoltage, double supplyVoltage, Series series,
                         int ledCount, CaptionTolerance tolerance,
                         std::string_view decimalSeparator);

// The same from the three box texts of the last accepted "Bereken" and the count box's text,
// as the page holds them: texts the input check refuses give no result.
MoreAnswer calculateMore(const std::array<std::string_view, 3>& acceptedTexts, Series series,
                         std::string_view ledCountText, CaptionTolerance tolerance,
                         std::string_view decimalSeparator);

} // namespace ringolo::calc
