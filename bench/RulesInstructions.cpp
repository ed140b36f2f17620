// A fixed number of whole clicks, or of the floor's bare conversions, for counting instructions
// under callgrind: a figure that the machine's noise does not move.
// Usage: valgrind --tool=callgrind --toggle-collect='clicks*' ringolo_rules_instructions click
//        valgrind --tool=callgrind --toggle-collect='conversions*' ringolo_rules_instructions floor
//        valgrind --tool=callgrind --toggle-collect='panels*' ringolo_rules_instructions panel
#include "calc/Calculation.h"
#include "calc/MorePanel.h"

#include <fast_float/fast_float.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

constexpr int repetitions = 10000;

__attribute__((noinline)) void clicks()
{
    constexpr std::array<std::string_view, 3> texts{"20", "2,1", "12"};
    for (int i = 0; i < repetitions; ++i) {
        auto outcome = ringolo::calc::calculateClick(texts, ",");
        asm volatile("" : : "r"(&outcome) : "memory");
    }
}

// The "Meer" panel for the same inputs, E12 and one LED.
__attribute__((noinline)) void panels()
{
    using namespace ringolo::calc;
    for (int i = 0; i < repetitions; ++i) {
        auto answer = calculateMore(20, 2.1, 12, Series::E12, 1, CaptionTolerance::FivePercent, ",");
        asm volatile("" : : "r"(&answer) : "memory");
    }
}

__attribute__((noinline)) void conversions(const std::array<double, 7>& results)
{
    constexpr std::array<std::string_view, 3> texts{"20", "2.1", "12"};
    std::array<double, 7> values = results;
    char out[32];
    for (int i = 0; i < repetitions; ++i) {
        for (std::size_t k = 0; k < texts.size(); ++k)
            fast_float::from_chars(texts[k].data(), texts[k].data() + texts[k].size(), values[k]);
        asm volatile("" : : "r"(values.data()) : "memory");
        for (double v : values) {
            auto r = std::to_chars(out, out + sizeof out, v, std::chars_format::general, 15);
            asm volatile("" : : "r"(r.ptr), "r"(out) : "memory");
        }
    }
}

int main(int argc, char** argv)
{
    const auto click = ringolo::calc::calculateClick({"20", "2,1", "12"}, ",");
    const auto& r = *click.result;
    if (argc > 1 && std::strcmp(argv[1], "floor") == 0)
        conversions({0, 0, 0, r.mantissa * std::pow(10.0, r.decade), r.e12Value, r.e12Current,
                     r.dissipatedPower});
    else if (argc > 1 && std::strcmp(argv[1], "panel") == 0)
        panels();
    else
        clicks();
    return 0;
}
