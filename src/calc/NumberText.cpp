#include "calc/NumberText.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <system_error>

namespace ringolo::calc {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A number rewritten for std::from_chars: on the stack when short, as typed numbers are.
class PlainNumber {
public:
    explicit PlainNumber(std::size_t capacity)
    {
        if (capacity > sizeof small_) {
            large_.resize(capacity);
            data_ = large_.data();
        }
    }
    PlainNumber(const PlainNumber&) = delete;
    PlainNumber& operator=(const PlainNumber&) = delete;

    void operator+=(char c) { data_[size_++] = c; }
    char operator[](std::size_t i) const { return data_[i]; }
    char front() const { return data_[0]; }
    std::size_t size() const { return size_; }
    const char* data() const { return data_; }

private:
    char small_[64];
    std::string large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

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

    // Rewritten into the one form std::from_chars reads; it alone never sees a locale's text,
    // so "inf", "nan", hex and a leading '+' cannot slip through it. Typed numbers fit the
    // buffer on the stack; longer texts (pasted, or from the tests) take the heap.
    PlainNumber plain(text.size() + 1);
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
    // Where the first significant digit stands, to tell an underflow from an overflow.
    const std::size_t integerStart = plain.size();
    const std::size_t integerDigits = digitsInto();
    std::size_t fractionDigits = 0;
    if (!decimalSeparator.empty() && text.substr(at).starts_with(decimalSeparator)) {
        plain += '.';
        at += decimalSeparator.size();
        fractionDigits = digitsInto();
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;

    long exponent = 0; // saturated: only its sign and rough size matter below
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += 'e';
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negative = text[at] == '-';
            plain += text[at++];
        }
        const std::size_t start = at;
        if (digitsInto() == 0)
            return std::nullopt;
        for (std::size_t i = start; i < at; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000L);
        if (negative)
            exponent = -exponent;
    }
    if (at != text.size())
        return std::nullopt;

    double value = 0;
    const auto [end, error] =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (error == std::errc{} && end == plain.data() + plain.size())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;

    // Out of range: too small means the nearest double is zero; too large is not a number.
    // The decimal exponent of the first significant digit tells which.
    long magnitude = 0;
    std::size_t first = integerStart;
    while (first < plain.size() && (plain[first] == '0' || plain[first] == '.'))
        ++first;
    const std::size_t point = integerStart + integerDigits;
    magnitude = first < point ? static_cast<long>(point - first) - 1
                              : -static_cast<long>(first - point);
    if (magnitude + exponent < 0)
        return plain.front() == '-' ? -0.0 : 0.0;
    return std::nullopt;
}

std::string formatNumber(double value, std::string_view decimalSeparator)
{
    if (value == 0)
        return "0"; // negative zero too
    // %.15g: 15 significant digits, exponent form outside 1e-4 .. 1e15, trailing zeros dropped.
    char digits[32]; // every double at 15 digits fits
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    (void)error;
    // Assembled on the stack and made a string once: at most 21 characters, so with a one-byte
    // separator it stays in the small-string buffer and nothing is allocated.
    char text[32 + 16];
    if (decimalSeparator.size() > 16) { // no locale has one this long; still written whole
        std::string long_(digits, end);
        if (const auto e = long_.find('e'); e != std::string::npos)
            long_[e] = 'E';
        if (const auto point = long_.find('.'); point != std::string::npos)
            long_.replace(point, 1, decimalSeparator);
        return long_;
    }
    std::size_t length = 0;
    for (const char* c = digits; c != end; ++c) {
        if (*c == '.') {
            std::memcpy(text + length, decimalSeparator.data(), decimalSeparator.size());
            length += decimalSeparator.size();
        } else {
            text[length++] = *c == 'e' ? 'E' : *c;
        }
    }
    return std::string(text, length);
}

} // namespace ringolo::calc
