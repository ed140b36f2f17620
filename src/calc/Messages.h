#pragma once

#include <string_view>

// The fixed Dutch texts that the rules hand to the window.
namespace ringolo::calc {

inline constexpr std::string_view refusedInputMessage = "Dit kan niet! Verander de waardes!";
inline constexpr std::string_view tooSmallResistanceMessage = "Fout opgetreden, te kleine weerstand";
inline constexpr std::string_view ohmUnit = "Ohm";
inline constexpr std::string_view kiloOhmUnit = "Kilo Ohm";

} // namespace ringolo::calc
