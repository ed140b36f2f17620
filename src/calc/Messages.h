#pragma once

#include <string_view>

// The fixed Dutch texts that the rules hand to the window.
namespace ringolo::calc {

inline constexpr std::string_view refusedInputMessage = "Dit kan niet! Verander de waardes!";
inline constexpr std::string_view tooSmallResistanceMessage = "Fout opgetreden, te kleine weerstand";
inline constexpr std::string_view ohmUnit = "Ohm";
inline constexpr std::string_view kiloOhmUnit = "Kilo Ohm";

// The "Meer" panel's.
inline constexpr std::string_view supplyTooLowMessage =
    "De voeding is te laag voor deze LEDs: kies een hogere spanning of minder LEDs.";
inline constexpr std::string_view wattUnit = " W"; // after the rating's number: "0,25 W"
inline constexpr std::string_view ratingPastLargest = "meer dan 5 W";

} // namespace ringolo::calc
