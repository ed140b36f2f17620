#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The first half of a "Bereken" click: read the three boxes, round each value down to
// thousandths, decide what goes back into each box and which rows are refused.
namespace ringolo::calc {

enum InputRowIndex : std::size_t { CurrentRow = 0, LedVoltageRow = 1, SupplyVoltageRow = 2 };

struct InputRow {
    // Rounded down to thousandths; empty when the text is not a number or the rounding is not
    // finite.
    std::optional<double> value;
    // What the box shows after the click; empty means the box keeps what the user typed.
    std::optional<std::string> rewrittenText;
    bool refused = false;
};

struct InputCheck {
    std::array<InputRow, 3> rows; // indexed by InputRowIndex
    bool inputInvalid = false;

    double current() const { return *rows[CurrentRow].value; }
    double ledVoltage() const { return *rows[LedVoltageRow].value; }
    double supplyVoltage() const { return *rows[SupplyVoltageRow].value; }
};

// floor(value * 1000) / 1000, or empty when that is not finite.
std::optional<double> roundDownToThousandths(double value);

InputCheck checkInputs(const std::array<std::string_view, 3>& boxTexts,
                       std::string_view decimalSeparator);

} // namespace ringolo::calc
