// One whole click of the rules against the floor of its bare number conversions: three
// std::from_chars and four std::to_chars calls.
#include "calc/Calculation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> initialTexts{"20", "2,1", "12"};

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
    constexpr std::array<std::string_view, 3> pointTexts{"20", "2.1", "12"};
    // The inputs are written back too, so the floor formats as often as a click does.
    std::array<char, 32> out{};
    for (auto _ : state) {
        double values[3]{};
        for (std::size_t i = 0; i < 3; ++i) {
            benchmark::DoNotOptimize(pointTexts[i].data());
            std::from_chars(pointTexts[i].data(), pointTexts[i].data() + pointTexts[i].size(),
                            values[i]);
        }
        benchmark::DoNotOptimize(values);
        for (double v : {values[0], values[1], values[2], 495.0, 560.0, 17.67, 174.93}) {
            benchmark::DoNotOptimize(v);
            auto r = std::to_chars(out.data(), out.data() + out.size(), v,
                                   std::chars_format::general, 15);
            benchmark::DoNotOptimize(r);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bareConversions);

} // namespace

BENCHMARK_MAIN();
