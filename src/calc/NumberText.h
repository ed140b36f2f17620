#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Number text as the user reads and writes it. The decimal separator is passed in (UTF-8),
// so these rules never ask the environment for a locale.
namespace ringolo::calc {

// The double nearest to the written value: optional sign, digits, optional fraction after
// `decimalSeparator`, optional exponent (E or e, optional sign, digits); spaces and tabs around
// it are allowed. Anything else, and a value too large for a double, is not a number.
std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator);

// At most 15 significant digits, rounded to nearest; fixed notation for decimal exponents -4 to
// 14, otherwise d<sep>dddE+XX. No trailing zeros or separator, no grouping, zero is "0".
// `value` must be finite.
std::string formatNumber(double value, std::string_view decimalSeparator);

// The widest text of `length` characters (at least 1) that parseNumber reads as a number under
// a decimal comma or a decimal point, by the advance widths `width` gives each character: what
// a box must be able to show whole. Of equally wide texts, the first in the order sign, digits,
// separator, exponent.
std::string widestNumberText(std::size_t length, const std::function<double(char)>& width);

} // namespace ringolo::calc
