#include "calc/Calculation.h"
#include "calc/Messages.h"
#include "calc/ResistorSelection.h"
#include "Localised.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace ringolo::calc;

struct ResultRow {
    std::array<std::string, 3> typed; // current, LED, supply, with a decimal comma
    std::string_view unit;
    std::array<std::string, 4> shown; // exact, E12, current, power, with a decimal comma
    double e12Mantissa;
    int ringThreeExponent;
    friend void PrintTo(const ResultRow& r, std::ostream* os)
    {
        *os << r.typed[0] << " mA, " << r.typed[1] << " V, " << r.typed[2] << " V";
    }
};

class ResultsTable : public testing::TestWithParam<std::tuple<ResultRow, Locale>> {};

// A whole click, so the results are checked from the typed text to the written text.
TEST_P(ResultsTable, ShowsTheSameValuesUnderEachLocale)
{
    const auto& [row, locale] = GetParam();
    const auto current = localised(row.typed[0], locale.separator);
    const auto led = localised(row.typed[1], locale.separator);
    const auto supply = localised(row.typed[2], locale.separator);
    const ClickOutcome outcome = calculateClick({current, led, supply}, locale.separator);

    EXPECT_TRUE(outcome.message.empty()) << outcome.message;
    ASSERT_TRUE(outcome.result.has_value());
    const ResistorResult& r = *outcome.result;
    EXPECT_EQ(r.unitText, row.unit);
    EXPECT_EQ(r.e12Mantissa, row.e12Mantissa);
    EXPECT_EQ(r.ringThreeExponent, row.ringThreeExponent);
    EXPECT_EQ(r.unitExponent, row.unit == kiloOhmUnit ? 3 : 0);
    EXPECT_GE(r.mantissa, 1.0);
    EXPECT_LE(r.mantissa, 10.0);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(r.texts[i], localised(row.shown[i], locale.separator)) << "result box " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultsTable,
    testing::Combine(
        testing::Values(
            ResultRow{{"20", "2,1", "12"}, ohmUnit, {"495", "560", "17,67", "174,93"}, 5.6, 1},
            ResultRow{{"20", "2", "12"}, ohmUnit, {"500", "560", "17,85", "178,5"}, 5.6, 1},
            ResultRow{{"20", "2,1", "11,5"}, ohmUnit, {"470", "560", "16,78", "157,73"}, 5.6, 1},
            ResultRow{{"10", "2", "12"}, ohmUnit, {"1000", "1000", "10", "100"}, 10, 2},
            ResultRow{{"1", "2", "12"}, kiloOhmUnit, {"10", "10", "1", "10"}, 10, 3},
            ResultRow{{"2", "2", "12"}, kiloOhmUnit, {"5", "5,6", "1,78", "17,8"}, 5.6, 2},
            ResultRow{{"30", "1,9", "5"}, ohmUnit, {"103,33", "120", "25,83", "80,07"}, 1.2, 1},
            ResultRow{{"20", "2", "2,2"}, ohmUnit, {"10", "10", "20", "4"}, 10, 0},
            ResultRow{{"20", "2", "2,02"}, ohmUnit, {"1", "1,2", "16,66", "0,33"}, 1.2, -1},
            ResultRow{{"0,02", "2", "12"}, kiloOhmUnit, {"500", "560", "0,01", "0,1"}, 5.6, 4},
            ResultRow{{"50", "2", "2,001"}, ohmUnit, {"0,01", "0,012", "83,33", "0,08"}, 1.2,
                      -3},
            // A supply below one volt.
            ResultRow{{"10", "0,3", "1"}, ohmUnit, {"70", "82", "8,53", "5,97"}, 8.2, 0},
            // Currents just below a hundredth: the last digit of current and power hangs on
            // the exact 100000 of the current's quotient.
            ResultRow{{"0,1", "1,5", "3,3"}, kiloOhmUnit, {"17,99999", "18", "0,09", "0,16"}, 1.8,
                      3},
            ResultRow{{"7", "2,1", "3"}, ohmUnit, {"128,57", "150", "5,99", "5,39"}, 1.5, 1},
            ResultRow{{"1,656", "3,48", "5,05"}, ohmUnit, {"948,06", "1000", "1,56", "2,44"}, 10, 2},
            ResultRow{{"15", "2,58", "5,77"}, ohmUnit, {"212,66", "220", "14,49", "46,22"}, 2.2, 1},
            // The current rounds down from 10^210 to the last bit: 2,49 with a pow that is
            // one bit off (mingw-w64's).
            ResultRow{{"3", "4", "3E210"}, kiloOhmUnit, {"1E+210", "1,2E+210", "2,5", "7,5E+210"},
                      1.2, 212}),
        testing::Values(Locale{"comma", ","}, Locale{"point", "."})));

struct IntervalCase {
    double exactResistance;
    double e12Mantissa;
    int ringThreeExponent;
    friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.exactResistance; }
};

class E12Interval : public testing::TestWithParam<IntervalCase> {};

// LED R volt, supply 2R volt, 1000 mA: the difference is exact and the resistance is R ohm.
TEST_P(E12Interval, MovesAValueOnABoundUpToTheNextOne)
{
    const auto& c = GetParam();
    const double r = c.exactResistance;
    const auto selection = selectResistor(1000.0, r, 2 * r, ",");
    ASSERT_EQ(selection.refusal, Refusal::None);
    EXPECT_EQ(selection.result->exactResistance, c.exactResistance);
    EXPECT_EQ(selection.result->e12Mantissa, c.e12Mantissa);
    EXPECT_EQ(selection.result->ringThreeExponent, c.ringThreeExponent);
}

INSTANTIATE_TEST_SUITE_P(Bounds, E12Interval,
                         testing::Values(IntervalCase{1, 1.2, -1}, IntervalCase{4.7, 5.6, -1},
                                         IntervalCase{82, 10, 1}, IntervalCase{10, 10, 0},
                                         IntervalCase{47, 5.6, 0}, IntervalCase{8, 8.2, -1},
                                         IntervalCase{2, 2.2, -1}, IntervalCase{1000, 10, 2}));

struct BoundCase {
    int ohms; // a bound of the E12 table times 10 000, so the resistance is exact
    double justBelow; // chosen for one ohm less
    double at;
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.ohms << " ohm"; }
};

class E12Bound : public testing::TestWithParam<BoundCase> {};

// As above, 1000 mA over R ohm; one ohm less is a mantissa 0.0001 below the bound.
TEST_P(E12Bound, SeparatesItsTwoRows)
{
    const auto& c = GetParam();
    for (const auto& [ohms, expected] :
         {std::pair{c.ohms - 1, c.justBelow}, std::pair{c.ohms, c.at}}) {
        const auto selection = selectResistor(1000.0, ohms, 2.0 * ohms, ",");
        ASSERT_EQ(selection.refusal, Refusal::None) << ohms;
        EXPECT_EQ(selection.result->e12Mantissa, expected) << ohms << " ohm";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBound, E12Bound,
    testing::Values(BoundCase{12000, 1.2, 1.5}, BoundCase{15000, 1.5, 1.8},
                    BoundCase{18000, 1.8, 2.2}, BoundCase{22000, 2.2, 2.7},
                    BoundCase{27000, 2.7, 3.3}, BoundCase{33000, 3.3, 3.9},
                    BoundCase{39000, 3.9, 4.7}, BoundCase{47000, 4.7, 5.6},
                    BoundCase{56000, 5.6, 6.8}, BoundCase{68000, 6.8, 8.2},
                    BoundCase{82000, 8.2, 10}, BoundCase{100000, 10, 10}));

TEST(ResistorSelection, RefusesResistanceBelowOneHundredthOfAnOhm)
{
    const auto outcome = calculateClick({"100", "2", "2,001"}, ",");
    EXPECT_EQ(outcome.message, tooSmallResistanceMessage);
    EXPECT_FALSE(outcome.result.has_value());
    EXPECT_EQ(outcome.rowRed, (std::array<bool, 3>{false, false, false}));
}

struct RefusalCase {
    double current, ledVoltage, supplyVoltage;
    Refusal refusal;
    friend void PrintTo(const RefusalCase& c, std::ostream* os)
    {
        *os << c.current << " mA, " << c.ledVoltage << " V, " << c.supplyVoltage << " V";
    }
};

class SelectionRefusal : public testing::TestWithParam<RefusalCase> {};

// The panel calls the selection's steps with many LED voltages, also above the supply: every
// refusal returns, and leaves no result that looks filled in.
TEST_P(SelectionRefusal, ReturnsNoResult)
{
    const RefusalCase& c = GetParam();
    const ResistorSelection selection = selectResistor(c.current, c.ledVoltage, c.supplyVoltage, ",");
    EXPECT_EQ(selection.refusal, c.refusal);
    EXPECT_FALSE(selection.result.has_value());
}

INSTANTIATE_TEST_SUITE_P(Refusals, SelectionRefusal,
                         testing::Values(RefusalCase{100, 2, 2.001, Refusal::TooSmall},
                                         RefusalCase{1e6, 2, 2.001, Refusal::TooSmall},
                                         RefusalCase{10, 5, 3, Refusal::OutOfRange},
                                         RefusalCase{1, 2, 1e308, Refusal::OutOfRange}));

TEST(ResistorSelection, HasNoMegaohmUnit)
{
    // 10 V over 0.001 mA: 10 megaohm, shown as 10000 kilo-ohm.
    const auto r = selectResistor(0.001, 2, 12, ",").result;
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->unitText, kiloOhmUnit);
    EXPECT_EQ(r->texts[1], "10000");
    EXPECT_EQ(r->ringThreeExponent, 6);
}

} // namespace
