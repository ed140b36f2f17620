#pragma once

#include <cstddef>
#include <string>

// The two exact conversions under the number rules (NumberText.h), which check every text's form
// first. One implementation per build, chosen by CMake (RINGOLO_NUMBER_CONVERSION): std::to_chars
// and fast_float natively, the C library's in the web module, where their tables would be most of
// its size.
namespace ringolo::calc {

// The double nearest to `plain`, already in the one form [-]digits[.digits][e[+-]digits] with at
// least one digit before the exponent; infinite when it is too large for a double.
double readPlainDecimal(const std::string& plain);

// printf's "%.15G" of a finite, non-zero `value` into `text`; returns the length written.
constexpr std::size_t generalTextSize = 32; // every double at 15 digits fits
std::size_t writeGeneral15(double value, char (&text)[generalTextSize]);

} // namespace ringolo::calc
