#include "calc/NumberConversion.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <limits>

// The native editions' conversions: locale-free by construction, and no C library call that a
// toolkit's setlocale could change. fast_float rather than std::from_chars: the same reader with
// every standard library, libc++'s included, which has no from_chars for double.
namespace ringolo::calc {

double readPlainDecimal(const std::string& plain)
{
    double value = 0;
    const auto [end, error] = fast_float::from_chars(plain.data(), plain.data() + plain.size(),
                                                     value, fast_float::chars_format::general);
    // The form is checked before; only a value past the largest double is left to refuse.
    if (error != std::errc{} || end != plain.data() + plain.size())
        return std::numeric_limits<double>::infinity();
    return value;
}

std::size_t writeGeneral15(double value, char (&text)[generalTextSize])
{
    char* const last =
        std::to_chars(text, text + generalTextSize, value, std::chars_format::general, 15).ptr;
    std::replace(text, last, 'e', 'E');
    return static_cast<std::size_t>(last - text);
}

} // namespace ringolo::calc
