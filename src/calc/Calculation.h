#pragma once

#include "calc/InputCheck.h"
#include "calc/ResistorSelection.h"

#include <array>
#include <optional>
#include <string_view>

// One whole "Bereken" click, from the three box texts to everything the window must show.
namespace ringolo::calc {

struct ClickOutcome {
    InputCheck input;             // values and the texts to write back into the input boxes
    std::array<bool, 3> rowRed{}; // indexed by InputRowIndex
    std::string_view message;     // shown when not empty
    std::optional<ResistorResult> result; // empty: results, units and picture stay as they are
};

ClickOutcome calculateClick(const std::array<std::string_view, 3>& boxTexts,
                            std::string_view decimalSeparator);

} // namespace ringolo::calc
