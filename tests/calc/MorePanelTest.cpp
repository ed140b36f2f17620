#include "calc/Calculation.h"
#include "calc/Messages.h"
#include "calc/MorePanel.h"
#include "colour/RingColours.h"
#include "Localised.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace ringolo::calc;
namespace palette = ringolo::colour::palette;

// What the panel shows after a "Bereken" that accepted `typed`.
MoreAnswer panelFor(const std::array<std::string, 3>& typed, Series series, int leds,
                    CaptionTolerance tolerance, const std::string& separator)
{
    const ClickOutcome click = calculateClick({typed[0], typed[1], typed[2]}, separator);
    EXPECT_FALSE(click.input.inputInvalid) << typed[0] << " " << typed[1] << " " << typed[2];
    return calculateMore(click.input.current(), click.input.ledVoltage(),
                         click.input.supplyVoltage(), series, leds, tolerance, separator);
}

// value, current, power, rating, current at the top and at the bottom of the tolerance, code
using RowTexts = std::array<std::string, 7>;

std::vector<std::string> textsOf(const MoreRow& row)
{
    return {row.value,      row.current,     row.power,    row.rating,
            row.currentLow, row.currentHigh, row.codeWords};
}

struct PanelCase {
    const char* name;
    std::array<std::string, 3> typed; // current, LED, supply, with a decimal comma
    Series series;
    int leds;
    CaptionTolerance tolerance;
    std::string exact;
    std::string_view unit;
    RowTexts below, above;
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
};

class PanelTable : public testing::TestWithParam<std::tuple<PanelCase, Locale>> {};

TEST_P(PanelTable, AnswersEveryRow)
{
    const PanelCase& c = std::get<0>(GetParam());
    const Locale& locale = std::get<1>(GetParam());
    const auto local = [&](const std::string& text) { return localised(text, locale.separator); };
    const MoreAnswer answer = panelFor({local(c.typed[0]), local(c.typed[1]), local(c.typed[2])},
                                       c.series, c.leds, c.tolerance, locale.separator);
    EXPECT_EQ(answer.message, "");
    ASSERT_TRUE(answer.result.has_value());
    const MoreResult& r = *answer.result;
    EXPECT_EQ(r.exact, local(c.exact));
    EXPECT_EQ(r.exactUnit, c.unit);
    for (const auto& [row, expected, which] :
         {std::tuple{&r.below, &c.below, "below"}, std::tuple{&r.above, &c.above, "above"}}) {
        EXPECT_EQ(row->unit, c.unit) << which;
        const std::vector<std::string> got = textsOf(*row);
        for (std::size_t i = 0; i + 1 < expected->size(); ++i)
            EXPECT_EQ(got[i], local((*expected)[i])) << which << " field " << i;
        EXPECT_EQ(got.back(), expected->back()) << which << ": the words keep their commas";
    }
}

constexpr auto five = CaptionTolerance::FivePercent;
constexpr auto ten = CaptionTolerance::TenPercent;

// Worked out by hand and by a separate script from the rules as written, not by this code.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelTable,
    testing::Combine(
        testing::Values(
            PanelCase{"E12, the window's example", {"20", "2,1", "12"}, Series::E12, 1, five,
                      "495", ohmUnit,
                      {"470", "21,06", "208,49", "0,5 W", "20,06", "22,17", "geel, violet, bruin, goud"},
                      {"560", "17,67", "174,93", "0,5 W", "16,83", "18,6", "groen, blauw, bruin, goud"}},
            PanelCase{"E24", {"20", "2,1", "12"}, Series::E24, 1, five, "495", ohmUnit,
                      {"470", "21,06", "208,49", "0,5 W", "20,06", "22,17", "geel, violet, bruin, goud"},
                      {"510", "19,41", "192,15", "0,5 W", "18,48", "20,43", "groen, bruin, bruin, goud"}},
            PanelCase{"E96", {"20", "2,1", "12"}, Series::E96, 1, five, "495", ohmUnit,
                      {"487", "20,32", "201,16", "0,5 W", "20,12", "20,53", "geel, grijs, violet, zwart, bruin"},
                      {"499", "19,83", "196,31", "0,5 W", "19,64", "20,04", "geel, wit, wit, zwart, bruin"}},
            PanelCase{"E6 at 10 %", {"20", "2,1", "12"}, Series::E6,
                      1, ten, "495", ohmUnit,
                      {"470", "21,06", "208,49", "0,5 W", "19,14", "23,4", "geel, violet, bruin, zilver"},
                      {"680", "14,55", "144,04", "0,5 W", "13,23", "16,17", "blauw, grijs, bruin, zilver"}},
            PanelCase{"E48 keeps its 2 % at 10 %", {"20", "2,1", "12"}, Series::E48, 1, ten, "495", ohmUnit,
                      {"487", "20,32", "201,16", "0,5 W", "19,92", "20,74", "geel, grijs, violet, zwart, rood"},
                      {"511", "19,37", "191,76", "0,5 W", "18,99", "19,76", "groen, bruin, bruin, zwart, rood"}},
            PanelCase{"E192", {"20", "2,1", "12"}, Series::E192, 1, five, "495", ohmUnit,
                      {"493", "20,08", "198,79", "0,5 W", "19,98", "20,18", "geel, wit, oranje, zwart, groen"},
                      {"499", "19,83", "196,31", "0,5 W", "19,74", "19,93", "geel, wit, wit, zwart, groen"}},
            PanelCase{"three LEDs in E96", {"20", "2", "12"}, Series::E96, 3, five, "300", ohmUnit,
                      {"294", "20,4", "122,4", "0,25 W", "20,2", "20,61", "rood, wit, geel, zwart, bruin"},
                      {"301", "19,93", "119,58", "0,25 W", "19,73", "20,13", "oranje, zwart, bruin, zwart, bruin"}},
            PanelCase{"two LEDs in E6", {"20", "1,9", "12"}, Series::E6, 2, five, "409,99", ohmUnit,
                      {"330", "24,84", "203,68", "0,5 W", "23,66", "26,15", "oranje, oranje, bruin, goud"},
                      {"470", "17,44", "143", "0,5 W", "16,61", "18,36", "geel, violet, bruin, goud"}},
            PanelCase{"a resistance in the series", {"20", "2,1", "11,5"}, Series::E12, 1, five,
                      "470", ohmUnit,
                      {"470", "20", "188", "0,5 W", "19,04", "21,05", "geel, violet, bruin, goud"},
                      {"560", "16,78", "157,73", "0,5 W", "15,98", "17,66", "groen, blauw, bruin, goud"}},
            PanelCase{"1000 ohm in E12", {"10", "2", "12"}, Series::E12, 1, five, "1000", ohmUnit,
                      {"1000", "10", "100", "0,25 W", "9,52", "10,52", "bruin, zwart, rood, goud"},
                      {"1000", "10", "100", "0,25 W", "9,52", "10,52", "bruin, zwart, rood, goud"}},
            PanelCase{"1000 ohm in E96", {"10", "2", "12"}, Series::E96, 1, five, "1000", ohmUnit,
                      {"1000", "10", "100", "0,25 W", "9,9", "10,1", "bruin, zwart, zwart, bruin, bruin"},
                      {"1000", "10", "100", "0,25 W", "9,9", "10,1", "bruin, zwart, zwart, bruin, bruin"}},
            PanelCase{"10 % in E12", {"20", "2,1", "12"}, Series::E12, 1, ten, "495", ohmUnit,
                      {"470", "21,06", "208,49", "0,5 W", "19,14", "23,4", "geel, violet, bruin, zilver"},
                      {"560", "17,67", "174,93", "0,5 W", "16,07", "19,64", "groen, blauw, bruin, zilver"}},
            // 62,5 mW is half of 0,125 W, 2500 mW half of 5 W: each still enough.
            PanelCase{"ratings at half their power", {"62,5", "1", "2"}, Series::E24, 1, five, "16",
                      ohmUnit,
                      {"16", "62,5", "62,5", "0,125 W", "59,52", "65,78", "bruin, blauw, zwart, goud"},
                      {"18", "55,55", "55,55", "0,125 W", "52,91", "58,47", "bruin, grijs, zwart, goud"}},
            PanelCase{"5 W at half its power", {"500", "1", "6"}, Series::E12, 1, five, "10", ohmUnit,
                      {"10", "500", "2500", "5 W", "476,19", "526,31", "bruin, zwart, zwart, goud"},
                      {"10", "500", "2500", "5 W", "476,19", "526,31", "bruin, zwart, zwart, goud"}},
            PanelCase{"past 5 W", {"500", "2", "12"}, Series::E12, 1, five, "20", ohmUnit,
                      {"18", "555,55", "5555,5", "meer dan 5 W", "529,1", "584,79", "bruin, grijs, zwart, goud"},
                      {"22", "454,54", "4545,4", "meer dan 5 W", "432,9", "478,46", "rood, rood, zwart, goud"}},
            PanelCase{"multiplier below -2", {"50", "2", "2,001"}, Series::E12, 1, five, "0,01", ohmUnit,
                      {"0,01", "99,99", "0,09", "0,125 W", "95,23", "105,26", "bruin, zwart, buiten bereik, goud"},
                      {"0,012", "83,33", "0,08", "0,125 W", "79,36", "87,71", "bruin, rood, buiten bereik, goud"}},
            PanelCase{"three digits take the multiplier one lower", {"50", "2", "2,001"}, Series::E96,
                      1, five, "0,01", ohmUnit,
                      {"0,01", "99,99", "0,09", "0,125 W", "99", "101,01", "bruin, zwart, zwart, buiten bereik, bruin"},
                      {"0,0102", "98,03", "0,09", "0,125 W", "97,06", "99,02", "bruin, zwart, rood, buiten bereik, bruin"}},
            PanelCase{"silver with three digits", {"20", "2", "2,02"}, Series::E192, 1, five, "1",
                      ohmUnit,
                      {"1", "20", "0,4", "0,125 W", "19,9", "20,1", "bruin, zwart, zwart, zilver, groen"},
                      {"1,01", "19,8", "0,39", "0,125 W", "19,7", "19,9", "bruin, zwart, bruin, zilver, groen"}},
            PanelCase{"multiplier above 6", {"0,001", "2", "102"}, Series::E12, 1, five, "100000",
                      kiloOhmUnit,
                      {"100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, buiten bereik, goud"},
                      {"100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, buiten bereik, goud"}},
            PanelCase{"the same in blue with three digits", {"0,001", "2", "102"}, Series::E96, 1,
                      five, "100000", kiloOhmUnit,
                      {"100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, zwart, blauw, bruin"},
                      {"100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, zwart, blauw, bruin"}}),
        testing::Values(Locale{"comma", ","}, Locale{"point", "."})));

TEST(MorePanel, SaysSoWhenTheSupplyIsTooLowForTheLeds)
{
    // 6 x 2 V is all of 12 V (no resistance), 6 x 2,1 V more than it, 99 x 2,1 V far more.
    for (const auto& [typed, leds] : {std::pair{std::array<std::string, 3>{"20", "2", "12"}, 6},
                                      std::pair{std::array<std::string, 3>{"20", "2,1", "12"}, 6},
                                      std::pair{std::array<std::string, 3>{"20", "2,1", "12"}, 99},
                                      std::pair{std::array<std::string, 3>{"100", "2", "2,001"}, 1}}) {
        const MoreAnswer answer = panelFor(typed, Series::E24, leds, five, ",");
        EXPECT_EQ(answer.message, supplyTooLowMessage) << leds;
        EXPECT_FALSE(answer.result.has_value()) << leds;
    }
    // Five of them leave 2 V.
    EXPECT_EQ(panelFor({"20", "2", "12"}, Series::E24, 5, five, ",").result->exact, "100");
}

TEST(MorePanel, RefusesACountItDoesNotTake)
{
    for (const int leds : {0, -1, 100}) {
        const MoreAnswer answer = calculateMore(20, 2.1, 12, Series::E12, leds, five, ",");
        EXPECT_TRUE(answer.ledCountRefused) << leds;
        EXPECT_TRUE(answer.message.empty()) << leds;
        EXPECT_FALSE(answer.result.has_value()) << leds;
    }
}

// From the texts, as the page holds them: the count box's text, and inputs a "Bereken" refuses.
TEST(MorePanel, FromTextsAnswersAsFromTheAcceptedValues)
{
    const MoreAnswer refusedCount = calculateMore({"20", "2,1", "12"}, Series::E12, "0", five, ",");
    EXPECT_TRUE(refusedCount.ledCountRefused);
    EXPECT_FALSE(refusedCount.result.has_value());
    for (const auto& texts : {std::array<std::string_view, 3>{"0", "2,1", "12"},
                              std::array<std::string_view, 3>{"20", "12", "12"},
                              std::array<std::string_view, 3>{"20", "2.1", "12"}}) {
        const MoreAnswer refused = calculateMore(texts, Series::E12, "1", five, ",");
        EXPECT_FALSE(refused.ledCountRefused);
        EXPECT_TRUE(refused.message.empty());
        EXPECT_FALSE(refused.result.has_value()) << texts[0] << " " << texts[1];
    }
    // "20,0009" is taken as the click takes it: 20.
    const MoreAnswer fromTexts = calculateMore({"20,0009", "2", "12"}, Series::E96, "03", ten, ",");
    const MoreAnswer fromValues = calculateMore(20, 2, 12, Series::E96, 3, ten, ",");
    ASSERT_TRUE(fromTexts.result.has_value());
    EXPECT_EQ(textsOf(fromTexts.result->below), textsOf(fromValues.result->below));
    EXPECT_EQ(textsOf(fromTexts.result->above), textsOf(fromValues.result->above));
    EXPECT_EQ(calculateMore({"20", "2", "12"}, Series::E12, "6", five, ",").message,
              supplyTooLowMessage);
}

TEST(MorePanel, DrawsTheRingsItNames)
{
    using ringolo::colour::Ring;
    const auto fills = [](const MoreRow& row) {
        std::vector<std::uint32_t> rgb;
        for (const Ring& ring : row.code.shown())
            rgb.push_back(ring.fill.rgb);
        return rgb;
    };
    const MoreResult e12 = *panelFor({"20", "2,1", "12"}, Series::E12, 1, five, ",").result;
    EXPECT_EQ(fills(e12.above), (std::vector{palette::green.rgb, palette::blue.rgb,
                                             palette::brown.rgb, palette::gold.rgb}));
    EXPECT_EQ(e12.above.code.rings[3].stripe, palette::yellow);
    EXPECT_EQ(e12.above.code.rings[2].stripe, std::nullopt);
    const MoreResult e96 = *panelFor({"20", "2", "12"}, Series::E96, 3, five, ",").result;
    EXPECT_EQ(fills(e96.below), (std::vector{palette::red.rgb, palette::white.rgb,
                                             palette::yellow.rgb, palette::black.rgb,
                                             palette::brown.rgb}));
    EXPECT_EQ(e96.below.code.rings[4].stripe, std::nullopt);
    // Gold and silver multipliers keep their stripe, as on the window's resistor.
    const MoreResult tenth = *panelFor({"20", "2", "2,02"}, Series::E12, 1, ten, ",").result;
    EXPECT_EQ(tenth.above.code.rings[2].fill, palette::gold);
    EXPECT_EQ(tenth.above.code.rings[2].stripe, palette::yellow);
    EXPECT_EQ(tenth.above.code.rings[3].fill, palette::silver);
    EXPECT_EQ(tenth.above.code.rings[3].stripe, palette::white);
}

// For E12 and one LED the "above" row is the window's, digit for digit, rings and all: over
// generated clicks of every size, under both separators.
TEST(MorePanel, AboveIsTheWindowsE12ValueForOneLed)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> exponent(-3, 4);
    int compared = 0, tooSmall = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::string separator = n % 2 ? "," : ".";
        char texts[3][32];
        const double current = std::pow(10.0, exponent(random));
        const double led = std::pow(10.0, exponent(random) - 1);
        const double supply = led + std::pow(10.0, exponent(random) - 2);
        std::snprintf(texts[0], sizeof texts[0], "%.3f", current);
        std::snprintf(texts[1], sizeof texts[1], "%.3f", led);
        std::snprintf(texts[2], sizeof texts[2], "%.3f", supply);
        std::array<std::string, 3> typed;
        for (std::size_t i = 0; i < 3; ++i)
            typed[i] = localised(std::string(texts[i]).replace(std::string(texts[i]).find('.'), 1, ","),
                                 separator);
        const ClickOutcome click = calculateClick({typed[0], typed[1], typed[2]}, separator);
        if (click.input.inputInvalid)
            continue;
        const MoreAnswer more = calculateMore(click.input.current(), click.input.ledVoltage(),
                                              click.input.supplyVoltage(), Series::E12, 1, five,
                                              separator);
        if (!click.result) {
            tooSmall += more.message == supplyTooLowMessage;
            EXPECT_EQ(click.message, tooSmallResistanceMessage) << typed[0] << " " << typed[1];
            continue;
        }
        ASSERT_TRUE(more.result.has_value()) << typed[0] << " " << typed[1] << " " << typed[2];
        const ResistorResult& r = *click.result;
        const MoreRow& above = more.result->above;
        const auto digits = ringolo::colour::digitRingsFor(r.e12Mantissa);
        const auto multiplier = ringolo::colour::multiplierRingFor(r.ringThreeExponent);
        EXPECT_EQ((std::array{more.result->exact, above.value, above.current, above.power}),
                  r.texts) << typed[0] << " " << typed[1] << " " << typed[2];
        EXPECT_EQ(above.unit, r.unitText);
        EXPECT_EQ(above.mantissa, r.e12Mantissa);
        EXPECT_EQ(above.code.rings[0].fill, digits.ringOne);
        EXPECT_EQ(above.code.rings[1].fill, digits.ringTwo);
        EXPECT_EQ(above.code.rings[2].fill, multiplier.ring);
        EXPECT_EQ(above.code.rings[2].stripe, multiplier.stripe);
        ++compared;
    }
    // The generator must reach both: most clicks give results, some too small a resistance.
    EXPECT_GT(compared, 10000);
    EXPECT_GT(tooSmall, 0);
}

TEST(MorePanel, TakesOneOrTwoDigitsFrom1To99AsTheLedCount)
{
    const std::pair<std::string_view, std::optional<int>> rows[] = {
        {"1", 1},           {"9", 9},           {"01", 1},          {"10", 10},
        {"99", 99},         {"", std::nullopt}, {"0", std::nullopt}, {"00", std::nullopt},
        {"100", std::nullopt}, {"001", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1,", std::nullopt}, {"x", std::nullopt},
        {"\u0663", std::nullopt}, // an Arabic-Indic three
        {{"1\0", 2}, std::nullopt},
    };
    for (const auto& [text, count] : rows)
        EXPECT_EQ(ledCountFrom(text), count) << "\"" << text << "\"";
}

} // namespace
