#include "calc/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <string>

namespace {

using ringolo::calc::formatNumber;
using ringolo::calc::parseNumber;

struct FormatCase {
    double value;
    std::string comma; // written with a decimal comma; the same with a point elsewhere
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.comma; }
};

std::string withSeparator(std::string text, const std::string& separator)
{
    std::string out;
    for (char c : text)
        out += c == ',' ? separator : std::string(1, c);
    return out;
}

class FormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, WritesFifteenDigitsUnderEachSeparator)
{
    const auto& [value, comma] = GetParam();
    for (const std::string separator : {",", ".", "\xD9\xAB" /* U+066B, Arabic */}) {
        const std::string expected = withSeparator(comma, separator);
        EXPECT_EQ(formatNumber(value, separator), expected) << "separator " << separator;
        // Whatever is written reads back as the same 15-digit value.
        const auto back = parseNumber(expected, separator);
        ASSERT_TRUE(back.has_value()) << expected;
        EXPECT_EQ(formatNumber(*back, separator), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatNumber,
    testing::Values(FormatCase{495, "495"}, FormatCase{494.99999999999994, "495"},
                    FormatCase{4.95 * 100, "495"}, FormatCase{17.67, "17,67"},
                    FormatCase{2.1, "2,1"}, FormatCase{0.056, "0,056"},
                    FormatCase{-0.001, "-0,001"}, FormatCase{0.0001, "0,0001"},
                    FormatCase{0.00001, "1E-05"}, FormatCase{1e15, "1E+15"},
                    FormatCase{178.5, "178,5"}, FormatCase{100, "100"}, FormatCase{0, "0"},
                    FormatCase{-0.0, "0"}, FormatCase{999999999999999, "999999999999999"},
                    FormatCase{1.5e-300, "1,5E-300"}, FormatCase{1.2345678901234567e100,
                                                              "1,23456789012346E+100"},
                    FormatCase{1e300, "1E+300"}));

TEST(FormatNumberRange, WritesTheLargestDouble)
{
    // Rounded to 15 digits it lies above the range, so it does not read back; the rules never
    // write a value this large (the inputs stop at 1.8e305).
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::max(), ","), "1,79769313486232E+308");
}

struct ParseCase {
    const char* group;
    std::string text;
    std::string separator;
    std::optional<double> expected;
    friend void PrintTo(const ParseCase& c, std::ostream* os)
    {
        *os << c.group << " '" << c.text.substr(0, 20) << "'";
    }
};

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsOnlyTheLocalesForm)
{
    const auto& c = GetParam();
    const auto parsed = parseNumber(c.text, c.separator);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.group << ": '" << c.text << "'";
    if (c.expected) {
        EXPECT_EQ(*parsed, *c.expected) << c.group << ": '" << c.text << "'";
        EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.expected)) << c.text;
    }
}

const std::optional<double> notANumber;

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseNumber,
    testing::Values(
        // well formed
        ParseCase{"valid", "20", ",", 20}, ParseCase{"valid", "2,1", ",", 2.1},
        ParseCase{"valid", "2.1", ".", 2.1}, ParseCase{"valid", "-0,001", ",", -0.001},
        ParseCase{"valid", "+12", ",", 12}, ParseCase{"valid", ",5", ",", 0.5},
        ParseCase{"valid", "5,", ",", 5}, ParseCase{"valid", "1E-05", ",", 1e-5},
        ParseCase{"valid", "1e5", ",", 1e5}, ParseCase{"valid", "1,5E+15", ",", 1.5e15},
        ParseCase{"valid", "  12\t", ",", 12}, ParseCase{"valid", "007", ",", 7},
        ParseCase{"valid", "2\xD9\xAB" "5", "\xD9\xAB", 2.5},
        ParseCase{"valid", "1,005", ",", 1.005},
        ParseCase{"valid", "1E-400", ",", 0.0}, ParseCase{"valid", "-1E-400", ",", -0.0},
        ParseCase{"valid", "0,0000001E-330", ",", 0.0},
        ParseCase{"valid", "1E-0003", ",", 0.001}, ParseCase{"valid", "2,5E+0002", ",", 250},
        ParseCase{"valid", "1E0000", ",", 1},
        // malformed
        ParseCase{"malformed", "", ",", notANumber},
        ParseCase{"malformed", "   ", ",", notANumber},
        ParseCase{"malformed", "abc", ",", notANumber},
        ParseCase{"malformed", "12V", ",", notANumber},
        ParseCase{"malformed", "1,2,3", ",", notANumber},
        ParseCase{"malformed", "2.1", ",", notANumber},
        ParseCase{"malformed", "2,1", ".", notANumber},
        ParseCase{"malformed", "1.000,5", ",", notANumber},
        ParseCase{"malformed", ",", ",", notANumber},
        ParseCase{"malformed", "-", ",", notANumber},
        ParseCase{"malformed", "+-1", ",", notANumber},
        ParseCase{"malformed", "1E", ",", notANumber},
        ParseCase{"malformed", "1E+", ",", notANumber},
        ParseCase{"malformed", "E5", ",", notANumber},
        ParseCase{"malformed", "0x10", ",", notANumber},
        ParseCase{"malformed", "inf", ",", notANumber},
        ParseCase{"malformed", "-inf", ",", notANumber},
        ParseCase{"malformed", "nan", ",", notANumber},
        ParseCase{"malformed", "1 2", ",", notANumber},
        ParseCase{"malformed", "\xD9\xAB", "\xD9\xAB", notANumber},
        // overflow
        ParseCase{"overflow", "1E309", ",", notANumber},
        ParseCase{"overflow", "-1E309", ",", notANumber},
        ParseCase{"overflow", "1E999999999999", ",", notANumber},
        ParseCase{"overflow", "1E0400", ",", notANumber},
        ParseCase{"overflow", "1E+000000000309", ",", notANumber},
        ParseCase{"overflow", std::string(400, '9') + "E-5", ",", notANumber}));

} // namespace

namespace {

TEST(FormatNumberSeparator, WritesALongSeparatorWhole)
{
    const std::string separator(40, '#');
    EXPECT_EQ(ringolo::calc::formatNumber(2.5, separator), "2" + separator + "5");
    EXPECT_EQ(ringolo::calc::parseNumber("2" + separator + "5", separator), 2.5);
}

} // namespace

namespace {

// Every text of `length` characters over `alphabet` that has the number form, by brute force.
double widestByBruteForce(std::size_t length, const std::map<char, double>& widths)
{
    static const std::regex form("[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([Ee][+-]?[0-9]+)?");
    std::string alphabet;
    for (const auto& [c, w] : widths)
        alphabet += c;
    double widest = -1;
    std::string text(length, alphabet[0]);
    for (std::size_t n = 0;; ++n) {
        std::size_t rest = n;
        double total = 0;
        for (char& c : text) {
            c = alphabet[rest % alphabet.size()];
            rest /= alphabet.size();
            total += widths.at(c);
        }
        if (rest > 0)
            return widest;
        if (total > widest && std::regex_match(text, form))
            widest = total;
    }
}

TEST(WidestNumberText, IsTheWidestTextOfTheNumberForm)
{
    // A sans serif's proportions, a face whose signs and separators are wider than its digits,
    // and a fixed-pitch one; two digits stand for all ten.
    const std::map<char, double> faces[] = {
        {{'0', 6}, {'8', 6}, {'+', 6}, {'-', 3}, {',', 3}, {'.', 3}, {'E', 7}, {'e', 6}},
        {{'0', 4}, {'8', 5}, {'+', 5}, {'-', 9}, {',', 8}, {'.', 2}, {'E', 3}, {'e', 7}},
        {{'0', 5}, {'8', 5}, {'+', 5}, {'-', 5}, {',', 5}, {'.', 5}, {'E', 5}, {'e', 5}},
    };
    static const std::regex form("[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([Ee][+-]?[0-9]+)?");
    for (const auto& widths : faces) {
        const auto width = [&](char c) { return widths.contains(c) ? widths.at(c) : 0.0; };
        for (std::size_t length = 1; length <= 5; ++length) {
            const std::string text = ringolo::calc::widestNumberText(length, width);
            SCOPED_TRACE(text);
            EXPECT_EQ(text.size(), length);
            EXPECT_TRUE(std::regex_match(text, form));
            double total = 0;
            for (char c : text)
                total += width(c);
            EXPECT_EQ(total, widestByBruteForce(length, widths));
        }
    }
}

TEST(WidestNumberText, TakesTheWidestOfEachKind)
{
    // Seven characters in a sans serif: the exponent and its sign are wider than two digits.
    const std::map<char, double> widths{{'8', 6}, {'+', 6}, {'-', 3}, {',', 3}, {'.', 3},
                                        {'E', 7}, {'e', 6}};
    const auto width = [&](char c) { return widths.contains(c) ? widths.at(c) : 5.0; };
    EXPECT_EQ(ringolo::calc::widestNumberText(7, width), "88888E8");
    EXPECT_EQ(ringolo::calc::widestNumberText(1, width), "8");
}

} // namespace
