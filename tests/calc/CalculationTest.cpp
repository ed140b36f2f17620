#include "calc/Calculation.h"
#include "calc/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ringolo::calc;

struct BadInputCase {
    const char* name;
    std::array<std::string, 3> typed;
    std::array<bool, 3> rowRed;
    std::array<std::optional<std::string>, 3> writtenBack; // empty: the typed text stays
    friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, IsRefusedWithOneMessageAndNoResult)
{
    const auto& c = GetParam();
    const ClickOutcome outcome = calculateClick({c.typed[0], c.typed[1], c.typed[2]}, ",");
    EXPECT_EQ(outcome.message, refusedInputMessage) << c.name;
    EXPECT_FALSE(outcome.result.has_value()) << c.name;
    EXPECT_EQ(outcome.rowRed, c.rowRed) << c.name;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(outcome.input.rows[i].rewrittenText, c.writtenBack[i]) << c.name << " row " << i;
}

const std::optional<std::string> kept;

INSTANTIATE_TEST_SUITE_P(
    Classes, BadInput,
    testing::Values(
        BadInputCase{"not a number", {"twintig", "2,1", "12"}, {true, false, false},
                     {kept, "2,1", "12"}},
        BadInputCase{"empty box", {"20", "", "12"}, {false, true, false}, {"20", kept, "12"}},
        BadInputCase{"point under a comma locale", {"20", "2.1", "12"}, {false, true, false},
                     {"20", kept, "12"}},
        BadInputCase{"thousandths not finite", {"1E306", "2,1", "12"}, {true, false, false},
                     {kept, "2,1", "12"}},
        // The resistance overflows: every row is to blame, and no loop may run for ever.
        BadInputCase{"infinite resistance", {"1", "2", "1E+304"}, {true, true, true},
                     {"1", "2", "1E+304"}},
        BadInputCase{"infinite resistance, tiny current", {"0,001", "1", "1E+303"},
                     {true, true, true}, {"0,001", "1", "1E+303"}},
        // The resistance is finite but the power is not.
        BadInputCase{"infinite power", {"1E+300", "1", "1E+298"}, {true, true, true},
                     {"1E+300", "1", "1E+298"}}));

TEST(Calculation, LargeButFiniteValuesStillGiveResults)
{
    // 1e304 ohm: near the top of the range of double, and still worked out.
    const ClickOutcome outcome = calculateClick({"1", "2", "1E+301"}, ",");
    ASSERT_TRUE(outcome.result.has_value()) << outcome.message;
    EXPECT_EQ(outcome.result->unitText, kiloOhmUnit);
    EXPECT_EQ(outcome.result->texts[1], "1,2E+301");
}

} // namespace
