#pragma once

#include <string>

// A table's text written with a decimal comma, under another separator.
inline std::string localised(const std::string& comma, const std::string& separator)
{
    std::string out;
    for (char c : comma)
        out += c == ',' ? separator : std::string(1, c);
    return out;
}
