// One whole click of the rules against the floor of its bare number conversions: three
// fast_float::from_chars (the reader the rules use) and seven std::to_chars calls (three
// inputs written back, four results).
#include "calc/Calculation.h"
#include "calc/MorePanel.h"
#include "calc/NumberText.h"
#include "edit/EditRule.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> initialTexts{"20", "2,1", "12"};

// Hides a double's value from the optimiser. Not benchmark::DoNotOptimize: under GCC 12 its
// "+m,r" constraint takes the memory alternative without storing the value there first, and a
// lone double comes back as whatever that memory held (0 here), so the work after it measured
// another value: formatting 0, selecting for garbage.
inline void hide(double& value) { asm volatile("" : "+m"(value) : : "memory"); }

// The initial inputs as a click accepts them, hidden.
struct Inputs {
    double current = 20, led = 2.1, supply = 12;
};

Inputs hiddenInputs()
{
    Inputs in;
    hide(in.current);
    hide(in.led);
    hide(in.supply);
    return in;
}

void wholeClick(benchmark::State& state)
{
    for (auto _ : state) {
        auto outcome = ringolo::calc::calculateClick(initialTexts, ",");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(wholeClick);

void bareConversions(benchmark::State& state)
{
    // The very doubles a click reads and writes: its three rounded inputs and its four results
    // (such as 4.95 * 100, which 15-digit formatting must round), so both take the same paths.
    const auto click = ringolo::calc::calculateClick(initialTexts, ",");
    const auto& r = *click.result;
    constexpr std::array<std::string_view, 3> pointTexts{"20", "2.1", "12"};
    std::array<double, 7> toFormat{0, 0, 0, r.mantissa * std::pow(10.0, r.decade), r.e12Value,
                                   r.e12Current, r.dissipatedPower};
    std::array<char, 32> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            std::string_view text = pointTexts[i];
            benchmark::DoNotOptimize(text);
            fast_float::from_chars(text.data(), text.data() + text.size(), toFormat[i]);
        }
        benchmark::DoNotOptimize(toFormat);
        for (double v : toFormat) {
            hide(v);
            auto conversion = std::to_chars(out.data(), out.data() + out.size(), v,
                                            std::chars_format::general, 15);
            benchmark::DoNotOptimize(conversion);
            benchmark::DoNotOptimize(out);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bareConversions);

// Where a click's time goes: the same seven values through formatNumber, and the selection.
void formatSeven(benchmark::State& state)
{
    const auto click = ringolo::calc::calculateClick(initialTexts, ",");
    const auto& r = *click.result;
    const std::array<double, 7> values{20, 2.1, 12, r.mantissa * std::pow(10.0, r.decade),
                                       r.e12Value, r.e12Current, r.dissipatedPower};
    for (auto _ : state)
        for (double v : values) {
            hide(v);
            std::string text = ringolo::calc::formatNumber(v, ",");
            benchmark::DoNotOptimize(text);
        }
}
BENCHMARK(formatSeven);

void parseThree(benchmark::State& state)
{
    for (auto _ : state)
        for (std::string_view text : initialTexts) {
            benchmark::DoNotOptimize(text);
            auto value = ringolo::calc::parseNumber(text, ",");
            benchmark::DoNotOptimize(value);
        }
}
BENCHMARK(parseThree);

void selectOnly(benchmark::State& state)
{
    bool selected = true;
    for (auto _ : state) {
        const Inputs in = hiddenInputs();
        auto selection = ringolo::calc::selectResistor(in.current, in.led, in.supply, ",");
        benchmark::DoNotOptimize(selection);
        selected = selected && selection.result.has_value();
    }
    if (!selected)
        state.SkipWithError("the selection refused its inputs");
}
BENCHMARK(selectOnly);

// The "Meer" panel after the same click, beside it: E12 and one LED (the window's own figures
// once more), and three LEDs in E192, the longest series.
void morePanel(benchmark::State& state)
{
    using namespace ringolo::calc;
    const Series series = state.range(0) ? Series::E192 : Series::E12;
    const int leds = state.range(0) ? 3 : 1;
    bool answered = true;
    for (auto _ : state) {
        const Inputs in = hiddenInputs();
        auto answer = calculateMore(in.current, in.led, in.supply, series, leds,
                                    CaptionTolerance::FivePercent, ",");
        benchmark::DoNotOptimize(answer);
        answered = answered && answer.result.has_value();
    }
    if (!answered)
        state.SkipWithError("the panel gave no result");
}
BENCHMARK(morePanel)->Arg(0)->Arg(1);

} // namespace

// One keystroke through the edit rule: a digit typed at the end of a box with room, and one
// typed into a full box (refused), against the floor of any limit on characters: counting the
// grapheme clusters of the text once.
void keystroke(benchmark::State& state)
{
    const std::string_view before = state.range(0) ? "1234567" : "123456";
    for (auto _ : state) {
        auto outcome = ringolo::edit::applyEdit(before, before.size(), before.size(), "8", 7);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(keystroke)->Arg(0)->Arg(1);

void countOnce(benchmark::State& state)
{
    std::string_view text = "1234568";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        auto count = ringolo::edit::characterCount(text);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(countOnce);

// A paste that the rule cuts and trims: " 12\n" over "2" of "123456".
void pasteCut(benchmark::State& state)
{
    for (auto _ : state) {
        auto outcome = ringolo::edit::applyEdit("123456", 1, 2, " 12\n", 7);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(pasteCut);

BENCHMARK_MAIN();
