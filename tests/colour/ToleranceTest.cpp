#include "colour/Tolerance.h"

#include <gtest/gtest.h>

namespace {

using namespace ringolo::colour;
namespace p = ringolo::colour::palette;

struct ToleranceCase {
    const char* name;
    Colour from;
    Colour ring;
    Colour stripe;
    std::string_view caption;
    friend void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }
};

class ToleranceClick : public testing::TestWithParam<ToleranceCase> {};

TEST_P(ToleranceClick, SwitchesOnTheExactGold)
{
    const auto& c = GetParam();
    const ToleranceLook next = toleranceAfterClick(c.from);
    EXPECT_EQ(next.ring, c.ring) << c.name;
    EXPECT_EQ(next.stripe, c.stripe) << c.name;
    EXPECT_EQ(next.caption, c.caption) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    States, ToleranceClick,
    testing::Values(
        ToleranceCase{"gold", p::gold, p::silver, p::white, "10% (tolerantie)"},
        ToleranceCase{"silver", p::silver, p::gold, p::yellow, "5% (tolerantie)"},
        ToleranceCase{"nearly gold", Colour{0xEAB62A}, p::gold, p::yellow, "5% (tolerantie)"},
        ToleranceCase{"black", p::black, p::gold, p::yellow, "5% (tolerantie)"}));

TEST(Tolerance, StartsAtFivePercentGold)
{
    const ToleranceLook start = initialTolerance();
    EXPECT_EQ(start.ring, p::gold);
    EXPECT_EQ(start.stripe, p::yellow);
    EXPECT_EQ(start.caption, "5% (tolerantie)");
}

} // namespace
