#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The IEC 60063 series of preferred values that a chosen resistor comes from.
namespace ringolo::calc {

enum class Series { E6, E12, E24, E48, E96, E192 };

inline constexpr Series everySeries[] = {Series::E6,  Series::E12, Series::E24,
                                         Series::E48, Series::E96, Series::E192};

// Their names as the user chooses them, in the order of `Series`.
inline constexpr std::string_view seriesNames[] = {"E6", "E12", "E24", "E48", "E96", "E192"};

// The tolerance caption's state; resistors of E6 to E24 come at either.
enum class CaptionTolerance { FivePercent, TenPercent };

struct SeriesTable {
    std::string_view name;                     // "E12", as the user chooses it
    std::span<const std::uint16_t> hundredths; // the mantissas in [1, 10) times 100, ascending
    int digitRings;                            // significant digits of the colour code: 2 or 3
    double tolerancePercent;                   // 0: the tolerance caption's 5 or 10 %
};

const SeriesTable& seriesTable(Series series);

// The series of that exact name ("E24"); none for any other text.
std::optional<Series> seriesNamed(std::string_view name);

// The tolerance of the series' resistors in percent: 2, 1 and 0,5 for E48, E96 and E192, the
// caption's for the others.
double tolerancePercent(Series series, CaptionTolerance caption);

// A mantissa as the rules compare and multiply it: the double nearest to hundredths / 100,
// which one division of the two exact values gives.
constexpr double mantissaOf(std::uint16_t hundredths) { return hundredths / 100.0; }

// Hundredths of the mantissa 10, the end of every series.
inline constexpr std::uint16_t tenHundredths = 1000;

} // namespace ringolo::calc
