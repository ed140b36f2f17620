#pragma once

#include <ostream>
#include <string>

// A table's text written with a decimal comma, under another separator.
inline std::string localised(const std::string& comma, const std::string& separator)
{
    std::string out;
    for (char c : comma)
        out += c == ',' ? separator : std::string(1, c);
    return out;
}

// A decimal separator a table runs under, named for the test's name.
struct Locale {
    const char* name;
    std::string separator;
    friend void PrintTo(const Locale& l, std::ostream* os) { *os << l.name; }
};
