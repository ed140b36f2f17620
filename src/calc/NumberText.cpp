#include "calc/NumberText.h"

#include "calc/NumberConversion.h"

#include <algorithm>
#include <cmath>

namespace ringolo::calc {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator)
{
    text = trimmed(text);

    // Checked and rewritten into the one plain form every build's reader takes alike: it never
    // sees a locale's text, so "inf", "nan", hexadecimal, a leading '+' or inner spaces cannot
    // slip through it.
    std::string plain;
    plain.reserve(text.size() + 1);
    std::size_t at = 0;
    const auto digitsInto = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            plain += text[at++];
        return at - start;
    };

    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-')
            plain += '-';
        ++at;
    }
    const std::size_t integerDigits = digitsInto();
    std::size_t fractionDigits = 0;
    if (!decimalSeparator.empty() && text.substr(at).starts_with(decimalSeparator)) {
        plain += '.';
        at += decimalSeparator.size();
        fractionDigits = digitsInto();
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;

    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            plain += text[at++];
        if (digitsInto() == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;

    // Too small rounds to zero, the nearest double; too large comes back infinite and is not
    // a number.
    const double value = readPlainDecimal(plain);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

std::string formatNumber(double value, std::string_view decimalSeparator)
{
    if (value == 0)
        return "0"; // negative zero too
    // %.15G: 15 significant digits, exponent form outside 1e-4 .. 1e15, trailing zeros dropped.
    char digits[generalTextSize];
    char* const last = digits + writeGeneral15(value, digits);
    char* const point = std::find(digits, last, '.');
    if (point == last)
        return std::string(digits, last);
    // Written straight into a string of its final length: at most 21 characters, so with a
    // one-byte separator it stays in the small-string buffer and nothing is allocated.
    std::string text(static_cast<std::size_t>(last - digits) - 1 + decimalSeparator.size(), '\0');
    char* out = std::copy(digits, point, text.data());
    out = std::copy(decimalSeparator.begin(), decimalSeparator.end(), out);
    std::copy(point + 1, last, out);
    return text;
}

std::string widestNumberText(std::size_t length, const std::function<double(char)>& width)
{
    // Of each kind of character, the widest; then the widest mix of kinds the number form
    // allows: [sign] digits [separator digits] [E [sign] digits], one digit at least on each
    // side of the E.
    const auto widest = [&](std::string_view among) {
        return *std::ranges::max_element(among, {}, [&](char c) { return width(c); });
    };
    const char digit = widest("0123456789");
    const char sign = widest("+-");
    const char separator = widest(",.");
    const char exponent = widest("Ee");

    std::string best;
    double bestWidth = -1;
    for (const bool leadingSign : {false, true})
        for (const bool fraction : {false, true})
            for (const bool scaled : {false, true})
                for (const bool exponentSign : {false, scaled}) {
                    const std::size_t others = leadingSign + fraction + scaled + exponentSign;
                    const std::size_t digits = length > others ? length - others : 0;
                    if (digits < 1u + scaled)
                        continue;
                    std::string text;
                    if (leadingSign)
                        text += sign;
                    text.append(digits - scaled, digit);
                    if (fraction)
                        text.insert(text.size() - 1, 1, separator); // a digit after it too
                    if (scaled) {
                        text += exponent;
                        if (exponentSign)
                            text += sign;
                        text += digit;
                    }
                    double total = 0;
                    for (char c : text)
                        total += width(c);
                    if (total > bestWidth) {
                        best = std::move(text);
                        bestWidth = total;
                    }
                }
    return best;
}

} // namespace ringolo::calc
