// The native side of the number parity test: generates over a million doubles and over a
// million texts and prints what the native rules make of each, one line a case:
//   F <IEEE bits, hex> <formatNumber(value, ".")>
//   P <separator: 0 ",", 1 ".", 2 "\u066B"> <text, hex> <parseNumber's bits, hex, or ->
// tests/web/number-parity.mjs runs the same cases through the web tree's module and probe.
//
// Usage: ringolo_number_oracle [SEED]
#include "calc/InputCheck.h"
#include "calc/NumberText.h"
#include "calc/ResistorSelection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ringolo;

constexpr std::string_view separators[] = {",", ".", "\u066B"};
constexpr double largest = std::numeric_limits<double>::max();

std::mt19937_64 random64;

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// Through the native rules' own reader, which takes subnormals as they are.
double fromText(const std::string& text)
{
    const auto value = calc::parseNumber(text, ".");
    if (!value) {
        std::fprintf(stderr, "ringolo_number_oracle: cannot read %s\n", text.c_str());
        std::exit(2);
    }
    return *value;
}

std::string hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const char c : bytes) {
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return text;
}

std::size_t formats = 0, parses = 0;

void format(double value)
{
    if (!std::isfinite(value))
        return;
    ++formats;
    std::printf("F %016llx %s\n", static_cast<unsigned long long>(bitsOf(value)),
                calc::formatNumber(value, ".").c_str());
}

// `text` written with a point, read under `separator`, which takes the point's place.
void parse(std::string_view text, std::size_t separator)
{
    std::string written;
    for (const char c : text)
        written += c == '.' ? std::string(separators[separator]) : std::string(1, c);
    ++parses;
    const auto value = calc::parseNumber(written, separators[separator]);
    if (value)
        std::printf("P %zu %s %016llx\n", separator, hex(written).c_str(),
                    static_cast<unsigned long long>(bitsOf(*value)));
    else
        std::printf("P %zu %s -\n", separator, hex(written).c_str());
}

void parseUnderAny(std::string_view text) { parse(text, random64() % 3); }

// Finite, non-zero, either sign.
double randomBits()
{
    for (;;) {
        const double value = std::bit_cast<double>(random64());
        if (std::isfinite(value) && value != 0)
            return value;
    }
}

std::string digits(std::size_t count, bool leadingNonZero = true)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + random64() % 9 : random64() % 10));
    return text;
}

// The exact decimal digits of odd * 2^power, and the power of ten they stand at: a decimal
// integer times 10^exponent. Base 10^9 limbs, least significant first.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal exactly(std::uint64_t odd, int power)
{
    std::vector<std::uint64_t> limbs{odd % 1000000000, odd / 1000000000 % 1000000000,
                                     odd / 1000000000000000000};
    const auto multiply = [&](std::uint64_t by) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = limb * by + carry;
            limb = product % 1000000000;
            carry = product / 1000000000;
        }
        while (carry != 0) {
            limbs.push_back(carry % 1000000000);
            carry /= 1000000000;
        }
    };
    // odd * 2^p, or odd * 5^-p / 10^-p: factors that keep each product below 2^64.
    for (int left = std::abs(power); left > 0;) {
        const int step = std::min(left, power > 0 ? 29 : 12);
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= power > 0 ? 2 : 5;
        multiply(factor);
        left -= step;
    }
    while (limbs.size() > 1 && limbs.back() == 0)
        limbs.pop_back();
    Decimal d{std::to_string(limbs.back()), power > 0 ? 0 : power};
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        d.digits += std::string(9 - limb.size(), '0') + limb;
    }
    return d;
}

std::string decremented(std::string digits)
{
    std::size_t at = digits.size();
    while (at-- > 0) {
        if (digits[at] != '0') {
            --digits[at];
            break;
        }
        digits[at] = '9';
    }
    if (digits.size() > 1 && digits[0] == '0')
        digits.erase(0, 1);
    return digits;
}

std::string withExponent(const std::string& digits, int exponent)
{
    return digits + "e" + std::to_string(exponent);
}

// The point halfway between a positive finite `value` and the next double up, exactly, and
// a hair above and below it (twenty digits further).
void halfwayTexts(double value)
{
    const std::uint64_t bits = bitsOf(value);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int power = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        power = biased - 1075;
    }
    const Decimal tie = exactly(2 * mantissa + 1, power - 1);
    parseUnderAny(withExponent(tie.digits, tie.exponent));
    parseUnderAny(withExponent(tie.digits + std::string(19, '0') + "1", tie.exponent - 20));
    parseUnderAny(withExponent(decremented(tie.digits) + std::string(20, '9'), tie.exponent - 20));
}

// Texts of the forms the rules refuse or take, assembled from pieces: signs, digits, points,
// exponents, blanks, and what strtod or a locale would read where the rules do not.
std::string assembled()
{
    static constexpr std::string_view pieces[] = {
        "0", "1", "5", "9", "12", "007", "999999999999999", "1234567890123456789", ".", ".",
        "e", "E", "e+", "e-", "E-3", "e308", "e309", "e-324", "e99999", "-", "+", " ", "\t",
        "\n", "\r", "\v", "\f", "0x", "0X1p3", "p-2", "inf", "INF", "infinity", "nan",
        "nan(1)", "NaN", "_", "'", ",", "\u066B", "\u0661", "\u00A0", "\xFF", "a", "d", "f",
        "\u2212", "\u202F", "1.5", "2,5",
    };
    std::string text;
    const std::size_t count = 1 + random64() % 7;
    for (std::size_t i = 0; i < count; ++i)
        text += pieces[random64() % std::size(pieces)];
    return text;
}

// A number written as a person might: blanks around, a sign, digits, a fraction, an exponent.
std::string written()
{
    std::string text;
    static constexpr std::string_view blanks[] = {"", "", "", " ", "\t", "  \t "};
    text += blanks[random64() % std::size(blanks)];
    text += "\0\0-+"[random64() % 4];
    if (text.back() == '\0')
        text.pop_back();
    const std::size_t lengths[] = {0, 1, 2, 3, 7, 15, 17, 25, 40, 400};
    text += digits(lengths[random64() % std::size(lengths)], random64() % 4 != 0);
    if (random64() % 2 != 0)
        text += "." + digits(lengths[random64() % std::size(lengths)], false);
    if (random64() % 3 == 0) {
        text += "eE"[random64() % 2];
        text += "\0-+"[random64() % 3];
        if (text.back() == '\0')
            text.pop_back();
        text += std::to_string(random64() % (random64() % 2 ? 30 : 400));
    }
    text += blanks[random64() % std::size(blanks)];
    return text;
}

// `count` doubles from `from` one step at a time towards `to`.
template <class Use>
void walk(double from, double to, int count, Use use)
{
    for (int i = 0; i < count; ++i, from = std::nextafter(from, to))
        use(from);
}

} // namespace

int main(int argc, char** argv)
{
    random64.seed(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 19);

    // Doubles to write.
    std::vector<double> values;
    const auto keep = [&](double value) {
        format(value);
        values.push_back(value);
    };
    for (int i = 0; i < 250000; ++i) // any bit pattern
        keep(randomBits());
    for (int e = -323; e <= 308; ++e) { // powers of ten and the doubles around them
        double value = fromText("1e" + std::to_string(e));
        for (int step = 0; step < 4; ++step)
            value = std::nextafter(value, 0.0);
        for (int step = 0; step < 9; ++step, value = std::nextafter(value, largest))
            keep(value);
    }
    for (int i = 0; i < 50000; ++i) // subnormals
        keep(std::bit_cast<double>(random64() % (std::uint64_t{1} << 52) + 1));
    walk(std::numeric_limits<double>::denorm_min(), largest, 200, keep);
    walk(std::numeric_limits<double>::min(), 0.0, 200, keep);
    walk(largest, 0.0, 10000, keep); // the largest finite values
    // Halfway at the fifteenth digit: a sixteenth digit 5, and the doubles either side of the
    // nearest one.
    for (int i = 0; i < 50000; ++i) {
        const double nearest =
            fromText(digits(15) + "5e" + std::to_string(static_cast<int>(random64() % 608) - 330));
        keep(std::nextafter(nearest, 0.0));
        keep(nearest);
        keep(std::nextafter(nearest, largest));
    }
    for (int i = 0; i < 100000; ++i) // decimals of at most fifteen digits
        keep(fromText(digits(1 + random64() % 15) + "e" +
                      std::to_string(static_cast<int>(random64() % 60) - 30)));
    // Every value the rules write: each input they keep (thousandths), and each result.
    for (int k = 1; k <= 300000; ++k)
        keep(*calc::roundDownToThousandths(k / 1000.0));
    for (int i = 0; i < 40000; ++i) {
        const double led = (1 + random64() % 20000) / 1000.0;
        const double supply = led + (1 + random64() % 50000) / 1000.0;
        const double current = (1 + random64() % 2000000) / 1000.0;
        const calc::ResistorSelection s = calc::selectResistor(current, led, supply, ".");
        if (!s.result)
            continue;
        for (const double value : {s.result->exactResistance, s.result->e12Value,
                                   s.result->e12Current, s.result->dissipatedPower})
            keep(value);
    }

    // Texts to read: what the rules write read back, under every separator; the exact halfway
    // points between doubles and their neighbours; numbers as people write them; and forms
    // assembled from pieces the rules refuse.
    for (const double value : values)
        parseUnderAny(calc::formatNumber(value, "."));
    for (int i = 0; i < 20000; ++i)
        halfwayTexts(std::abs(randomBits()));
    walk(largest, 0.0, 50, halfwayTexts); // above the largest: infinite, not a number
    walk(std::numeric_limits<double>::denorm_min(), largest, 50, halfwayTexts);
    for (int i = 0; i < 150000; ++i)
        parseUnderAny(written());
    for (int i = 0; i < 150000; ++i)
        parseUnderAny(assembled());

    std::fprintf(stderr, "ringolo_number_oracle: %zu doubles, %zu texts\n", formats, parses);
    return 0;
}
