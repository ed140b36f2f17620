#include "calc/Calculation.h"

#include "calc/Messages.h"

namespace ringolo::calc {

ClickOutcome calculateClick(const std::array<std::string_view, 3>& boxTexts,
                            std::string_view decimalSeparator)
{
    ClickOutcome outcome{checkInputs(boxTexts, decimalSeparator), {}, {}, std::nullopt};
    for (std::size_t i = 0; i < outcome.rowRed.size(); ++i)
        outcome.rowRed[i] = outcome.input.rows[i].refused;
    if (outcome.input.inputInvalid) {
        outcome.message = refusedInputMessage;
        return outcome;
    }

    ResistorSelection selection =
        selectResistor(outcome.input.current(), outcome.input.ledVoltage(),
                       outcome.input.supplyVoltage(), decimalSeparator);
    switch (selection.refusal) {
    case Refusal::None:
        outcome.result = std::move(selection.result);
        break;
    case Refusal::TooSmall:
        outcome.message = tooSmallResistanceMessage;
        break;
    case Refusal::OutOfRange:
        // Values this large cannot be worked with: every row is to blame.
        outcome.rowRed = {true, true, true};
        outcome.message = refusedInputMessage;
        break;
    }
    return outcome;
}

} // namespace ringolo::calc
