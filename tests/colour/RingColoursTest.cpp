#include "colour/RingColours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

using namespace ringolo::colour;
namespace p = ringolo::colour::palette;

struct DigitCase {
    double e12Mantissa;
    Colour ringOne;
    Colour ringTwo;
    friend void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.e12Mantissa; }
};

class DigitRingsTable : public testing::TestWithParam<DigitCase> {};

TEST_P(DigitRingsTable, PaintsBothDigits)
{
    const auto& c = GetParam();
    const DigitRings rings = digitRingsFor(c.e12Mantissa);
    EXPECT_EQ(rings.ringOne, c.ringOne) << c.e12Mantissa;
    EXPECT_EQ(rings.ringTwo, c.ringTwo) << c.e12Mantissa;
}

INSTANTIATE_TEST_SUITE_P(
    E12, DigitRingsTable,
    testing::Values(DigitCase{1.2, p::brown, p::red}, DigitCase{1.5, p::brown, p::green},
                    DigitCase{1.8, p::brown, p::grey}, DigitCase{2.2, p::red, p::red},
                    DigitCase{2.7, p::red, p::violet}, DigitCase{3.3, p::orange, p::orange},
                    DigitCase{3.9, p::orange, p::white}, DigitCase{4.7, p::yellow, p::violet},
                    DigitCase{5.6, p::green, p::blue}, DigitCase{6.8, p::blue, p::grey},
                    DigitCase{8.2, p::grey, p::red}, DigitCase{10, p::brown, p::black},
                    // not an E12 value: no colour of the code
                    DigitCase{5.5, p::outOfRange, p::outOfRange},
                    DigitCase{0, p::outOfRange, p::outOfRange}));

// The ten digits' colours, and none for a number that is no digit.
TEST(DigitColour, IsOutOfRangePastBothEnds)
{
    EXPECT_EQ(digitColour(0), p::black);
    EXPECT_EQ(digitColour(9), p::white);
    for (const int notADigit : {-1, 10, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(digitColour(notADigit), p::outOfRange) << notADigit;
}

struct MultiplierCase {
    int exponent;
    Colour ring;
    std::optional<Colour> stripe;
    friend void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.exponent; }
};

class MultiplierRingTable : public testing::TestWithParam<MultiplierCase> {};

TEST_P(MultiplierRingTable, PaintsRingAndStripe)
{
    const auto& c = GetParam();
    const MultiplierRing ring = multiplierRingFor(c.exponent);
    EXPECT_EQ(ring.ring, c.ring) << c.exponent;
    EXPECT_EQ(ring.stripe, c.stripe) << c.exponent;
}

INSTANTIATE_TEST_SUITE_P(
    Exponents, MultiplierRingTable,
    testing::Values(MultiplierCase{-1000, p::outOfRange, std::nullopt},
                    MultiplierCase{-3, p::outOfRange, std::nullopt},
                    MultiplierCase{-2, p::silver, p::white}, MultiplierCase{-1, p::gold, p::yellow},
                    MultiplierCase{0, p::black, std::nullopt},
                    MultiplierCase{1, p::brown, std::nullopt}, MultiplierCase{2, p::red, std::nullopt},
                    MultiplierCase{3, p::orange, std::nullopt},
                    MultiplierCase{4, p::yellow, std::nullopt},
                    MultiplierCase{5, p::green, std::nullopt},
                    MultiplierCase{6, p::blue, std::nullopt},
                    MultiplierCase{7, p::outOfRange, std::nullopt},
                    MultiplierCase{300, p::outOfRange, std::nullopt}));

struct Named {
    Colour colour;
    std::uint32_t rgb;
    std::string_view dutch;
    friend void PrintTo(const Named& c, std::ostream* os) { *os << c.dutch; }
};

class ColourCode : public testing::TestWithParam<Named> {};

// By value and by name together, so no colour can take another's value or name unseen.
TEST_P(ColourCode, HasItsRgbValueAndDutchName)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.colour.rgb, c.rgb);
    EXPECT_EQ(dutchName(Colour{c.rgb}), c.dutch);
}

INSTANTIATE_TEST_SUITE_P(
    Palette, ColourCode,
    testing::Values(Named{p::black, 0x000000, "zwart"}, Named{p::brown, 0x804000, "bruin"},
                    Named{p::red, 0xFF0000, "rood"}, Named{p::orange, 0xFF8000, "oranje"},
                    Named{p::yellow, 0xFFFF00, "geel"}, Named{p::green, 0x00C000, "groen"},
                    Named{p::blue, 0x0000FF, "blauw"}, Named{p::violet, 0xFF00FF, "violet"},
                    Named{p::grey, 0xC0C0C0, "grijs"}, Named{p::white, 0xFFFFFF, "wit"},
                    Named{p::gold, 0xEAB62B, "goud"}, Named{p::silver, 0xBBBBBB, "zilver"},
                    Named{p::outOfRange, 0xC8FDBB, "buiten bereik"}));

TEST(Palette, HoldsTheExactRgbValues)
{
    EXPECT_EQ(p::gold.rgb, 0xEAB62Bu);
    EXPECT_EQ(p::green.green(), 0xC0);
    EXPECT_EQ(p::brown.red(), 0x80);
    EXPECT_EQ(p::orange.blue(), 0x00);
    EXPECT_EQ(describeRings(p::green, p::blue, p::brown, p::gold), "groen, blauw, bruin, goud");
    EXPECT_EQ(dutchName(p::outOfRange), "buiten bereik");
}

// A screen reader says so of a ring painted in a colour of no digit, multiplier or tolerance.
TEST(Palette, NamesAnyOtherColourUnknown)
{
    EXPECT_EQ(dutchName(p::resistorBody), "onbekend");
    EXPECT_EQ(describeRings(p::green, Colour{0x123456}, p::brown, p::gold),
              "groen, onbekend, bruin, goud");
}

} // namespace
