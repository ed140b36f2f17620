#include "calc/NumberConversion.h"

#include <cstdio>
#include <cstdlib>

// The web module's conversions: wasi-libc's strtod and snprintf, both exact (correctly rounded
// both ways) and without the tables of std::to_chars and fast_float. Its C library reads and
// writes only the C locale's point, and the module never calls setlocale.
namespace ringolo::calc {

double readPlainDecimal(const std::string& plain)
{
    // Too small rounds to zero or a subnormal; too large is HUGE_VAL. errno says the same.
    return std::strtod(plain.c_str(), nullptr);
}

std::size_t writeGeneral15(double value, char (&text)[generalTextSize])
{
    const int length = std::snprintf(text, generalTextSize, "%.15G", value);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

} // namespace ringolo::calc
