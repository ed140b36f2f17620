#include "calc/ESeries.h"
#include "calc/ResistorSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace ringolo::calc;

struct SeriesCase {
    Series series;
    std::string_view name;
    std::size_t length;
    int digitRings;
    // Values where IEC 60063 keeps its own instead of the rounded 10^(i/n), and the first and
    // last two, next to the decade's edges.
    std::vector<std::uint16_t> odd;
    std::array<std::uint16_t, 4> edges;
    friend void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }
};

class SeriesTableTest : public testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesTableTest, HoldsTheStandardsValues)
{
    const SeriesCase& c = GetParam();
    const SeriesTable& table = seriesTable(c.series);
    const auto values = table.hundredths;
    EXPECT_EQ(table.name, c.name);
    EXPECT_EQ(seriesNamed(c.name), c.series);
    EXPECT_EQ(values.size(), c.length);
    EXPECT_EQ(table.digitRings, c.digitRings);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
    for (const std::uint16_t value : c.odd)
        EXPECT_NE(std::find(values.begin(), values.end(), value), values.end()) << value;
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ((std::array{values[0], values[1], values[values.size() - 2], values.back()}), c.edges);
}

TEST_P(SeriesTableTest, RoundsUpAndDownAtTheDecadesEdges)
{
    const SeriesCase& c = GetParam();
    const auto values = seriesTable(c.series).hundredths;
    struct Edge {
        double mantissa;
        std::uint16_t below, above;
    };
    for (const Edge& e : {Edge{1, c.edges[0], c.edges[1]},
                          Edge{mantissaOf(c.edges[1]), c.edges[1], values[2]},
                          Edge{mantissaOf(c.edges[3]), c.edges[3], tenHundredths},
                          Edge{9.999, c.edges[3], tenHundredths},
                          Edge{10, tenHundredths, tenHundredths}}) {
        const auto n = neighboursIn(values, e.mantissa);
        ASSERT_TRUE(n.has_value()) << e.mantissa;
        EXPECT_EQ(n->below, e.below) << e.mantissa;
        EXPECT_EQ(n->above, e.above) << e.mantissa;
    }
    for (const double outside : {0.999, 10.001, std::nan("")})
        EXPECT_FALSE(neighboursIn(values, outside).has_value()) << outside;
}

INSTANTIATE_TEST_SUITE_P(
    Iec60063, SeriesTableTest,
    testing::Values(
        SeriesCase{Series::E6, "E6", 6, 2, {330, 470}, {100, 150, 470, 680}},
        SeriesCase{Series::E12, "E12", 12, 2, {270, 330, 390, 470, 820}, {100, 120, 680, 820}},
        SeriesCase{Series::E24, "E24", 24, 2, {270, 300, 330, 360, 390, 430, 470, 820},
                   {100, 110, 820, 910}},
        SeriesCase{Series::E48, "E48", 48, 3, {}, {100, 105, 909, 953}},
        SeriesCase{Series::E96, "E96", 96, 3, {}, {100, 102, 953, 976}},
        SeriesCase{Series::E192, "E192", 192, 3, {920}, {100, 101, 976, 988}}),
    [](const auto& info) { return std::string(info.param.name); });

// Within two and within three digits, each series is every other value of the next finer one;
// a typing slip breaks the chain.
TEST(SeriesTable, EachSeriesIsEveryOtherValueOfTheNextFinerOne)
{
    for (const auto& [coarser, finer] : {std::pair{Series::E6, Series::E12},
                                         std::pair{Series::E12, Series::E24},
                                         std::pair{Series::E48, Series::E96},
                                         std::pair{Series::E96, Series::E192}}) {
        const auto coarse = seriesTable(coarser).hundredths;
        const auto fine = seriesTable(finer).hundredths;
        ASSERT_EQ(fine.size(), 2 * coarse.size()) << seriesTable(coarser).name;
        for (std::size_t k = 0; k < coarse.size(); ++k)
            EXPECT_EQ(coarse[k], fine[2 * k]) << seriesTable(coarser).name << " " << k;
    }
}

TEST(SeriesTable, KnowsOnlyTheExactNames)
{
    for (const std::string_view name : {"", "e12", "E 12", "E12 ", "E13", "E1", "E1920"})
        EXPECT_FALSE(seriesNamed(name).has_value()) << name;
}

TEST(SeriesTable, TakesTheCaptionsToleranceOnlyUpToE24)
{
    const std::pair<Series, std::array<double, 2>> rows[] = {
        {Series::E6, {5, 10}},  {Series::E12, {5, 10}}, {Series::E24, {5, 10}},
        {Series::E48, {2, 2}},  {Series::E96, {1, 1}},  {Series::E192, {0.5, 0.5}},
    };
    for (const auto& [series, percent] : rows) {
        EXPECT_EQ(tolerancePercent(series, CaptionTolerance::FivePercent), percent[0]);
        EXPECT_EQ(tolerancePercent(series, CaptionTolerance::TenPercent), percent[1]);
    }
}

} // namespace
