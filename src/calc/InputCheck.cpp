#include "calc/InputCheck.h"

#include "calc/NumberText.h"

#include <cmath>

namespace ringolo::calc {

std::optional<double> roundDownToThousandths(double value)
{
    const double rounded = std::floor(value * 1000.0) / 1000.0;
    if (!std::isfinite(rounded))
        return std::nullopt;
    return rounded;
}

InputCheck checkInputs(const std::array<std::string_view, 3>& boxTexts,
                       std::string_view decimalSeparator)
{
    InputCheck check;
    for (std::size_t i = 0; i < boxTexts.size(); ++i) {
        InputRow& row = check.rows[i];
        if (const auto typed = parseNumber(boxTexts[i], decimalSeparator))
            row.value = roundDownToThousandths(*typed);
        if (row.value)
            row.rewrittenText = formatNumber(*row.value, decimalSeparator);
        row.refused = !row.value; // text that is no number keeps its row red
    }

    const auto& current = check.rows[CurrentRow].value;
    const auto& led = check.rows[LedVoltageRow].value;
    const auto& supply = check.rows[SupplyVoltageRow].value;
    const bool ledNotBelowSupply = led && supply && *led >= *supply;

    if (current && *current <= 0)
        check.rows[CurrentRow].refused = true;
    if (ledNotBelowSupply || (led && *led <= 0))
        check.rows[LedVoltageRow].refused = true;
    if (ledNotBelowSupply || (supply && *supply <= 0))
        check.rows[SupplyVoltageRow].refused = true;

    for (const InputRow& row : check.rows)
        check.inputInvalid = check.inputInvalid || row.refused;
    return check;
}

} // namespace ringolo::calc
