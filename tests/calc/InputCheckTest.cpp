#include "calc/InputCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ringolo::calc::checkInputs;

struct RoundingCase {
    std::string typed;
    std::string writtenBack;
    bool refused;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.typed; }
};

class RoundingDown : public testing::TestWithParam<RoundingCase> {};

// The current row alone, with valid voltages, so only rounding and its own check matter.
TEST_P(RoundingDown, WritesBackTheFlooredValue)
{
    const auto& [typed, writtenBack, refused] = GetParam();
    const auto check = checkInputs({typed, "2,1", "12"}, ",");
    const auto& row = check.rows[ringolo::calc::CurrentRow];
    ASSERT_TRUE(row.rewrittenText.has_value());
    EXPECT_EQ(*row.rewrittenText, writtenBack);
    EXPECT_EQ(row.refused, refused);
    EXPECT_EQ(check.inputInvalid, refused);
}

INSTANTIATE_TEST_SUITE_P(
    Thousandths, RoundingDown,
    testing::Values(RoundingCase{"20", "20", false}, RoundingCase{"20,0009", "20", false},
                    RoundingCase{"0,0004", "0", true},
                    // the double nearest 1.005 lies just below it
                    RoundingCase{"1,005", "1,004", false},
                    // the floor goes towards minus infinity
                    RoundingCase{"-0,0001", "-0,001", true}, RoundingCase{"-0", "0", true},
                    RoundingCase{"1E-400", "0", true}, RoundingCase{"1,23E10", "12300000000", false},
                    RoundingCase{"0,001", "0,001", false}));

struct RefusalCase {
    const char* name;
    std::array<std::string, 3> typed;
    std::array<bool, 3> refused;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class RowRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(RowRefusal, TurnsExactlyTheOffendingRowsRed)
{
    const auto& c = GetParam();
    const auto check = checkInputs({c.typed[0], c.typed[1], c.typed[2]}, ",");
    bool anyRefused = false;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(check.rows[i].refused, c.refused[i]) << c.name << " row " << i;
        anyRefused = anyRefused || c.refused[i];
        // A number is written back whether or not it passes; other text is kept as typed.
        EXPECT_EQ(check.rows[i].rewrittenText.has_value(), check.rows[i].value.has_value());
    }
    EXPECT_EQ(check.inputInvalid, anyRefused) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, RowRefusal,
    testing::Values(
        RefusalCase{"initial", {"20", "2,1", "12"}, {false, false, false}},
        RefusalCase{"zero current", {"0", "2,1", "12"}, {true, false, false}},
        RefusalCase{"negative current", {"-5", "2,1", "12"}, {true, false, false}},
        RefusalCase{"led equals supply", {"20", "12", "12"}, {false, true, true}},
        RefusalCase{"led above supply", {"20", "13", "12"}, {false, true, true}},
        RefusalCase{"both voltages zero", {"20", "0", "0"}, {false, true, true}},
        RefusalCase{"led zero", {"20", "0", "12"}, {false, true, false}},
        RefusalCase{"led negative", {"20", "-1", "12"}, {false, true, false}},
        RefusalCase{"supply negative", {"20", "-2", "-1"}, {false, true, true}},
        RefusalCase{"all wrong", {"0", "5", "0"}, {true, true, true}},
        RefusalCase{"supply below one volt", {"10", "0,3", "1"}, {false, false, false}},
        RefusalCase{"equal after rounding", {"20", "12,0001", "12,0009"}, {false, true, true}},
        // text that is no number
        RefusalCase{"current text", {"abc", "2,1", "12"}, {true, false, false}},
        RefusalCase{"current empty", {"", "2,1", "12"}, {true, false, false}},
        RefusalCase{"led text", {"20", "x", "12"}, {false, true, false}},
        RefusalCase{"supply text", {"20", "2,1", "1.2"}, {false, false, true}},
        RefusalCase{"supply overflow", {"20", "2,1", "1E309"}, {false, false, true}},
        RefusalCase{"thousandths overflow", {"1E306", "2,1", "12"}, {true, false, false}},
        RefusalCase{"led text, supply zero", {"20", "?", "0"}, {false, true, true}}));

TEST(InputCheck, KeepsTextThatIsNoNumberAndRewritesTheOthers)
{
    const auto check = checkInputs({"12mA", "2,10", "1E1"}, ",");
    EXPECT_FALSE(check.rows[0].rewrittenText.has_value());
    EXPECT_EQ(check.rows[1].rewrittenText, std::optional<std::string>("2,1"));
    EXPECT_EQ(check.rows[2].rewrittenText, std::optional<std::string>("10"));
}

} // namespace
