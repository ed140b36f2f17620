#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The exact colours of the drawn resistor. Painting code compares them as plain RGB values.
namespace ringolo::colour {

struct Colour {
    std::uint32_t rgb = 0; // 0xRRGGBB

    constexpr int red() const { return static_cast<int>((rgb >> 16) & 0xFF); }
    constexpr int green() const { return static_cast<int>((rgb >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>(rgb & 0xFF); }
    friend constexpr bool operator==(Colour, Colour) = default;
};

namespace palette {
inline constexpr Colour black{0x000000};
inline constexpr Colour brown{0x804000};
inline constexpr Colour red{0xFF0000};
inline constexpr Colour orange{0xFF8000};
inline constexpr Colour yellow{0xFFFF00};
inline constexpr Colour green{0x00C000};
inline constexpr Colour blue{0x0000FF};
inline constexpr Colour violet{0xFF00FF};
inline constexpr Colour grey{0xC0C0C0};
inline constexpr Colour white{0xFFFFFF};
inline constexpr Colour gold{0xEAB62B};
inline constexpr Colour silver{0xBBBBBB};
inline constexpr Colour outOfRange{0xC8FDBB};

// The rest of the picture.
inline constexpr Colour resistorBody{0xF7D784};
inline constexpr Colour leadWire{0x808080};
} // namespace palette

// Black, brown, ... white for 0 to 9; the out-of-range colour for anything else.
Colour digitColour(int digit);

// The Dutch name of a colour-code colour ("groen", "goud", ...), for screen readers and tooltips.
std::string_view dutchName(Colour colour);

// "groen, blauw, bruin, goud" for the four rings from left to right.
std::string describeRings(Colour ringOne, Colour ringTwo, Colour ringThree, Colour ringFour);

// The same for any number of rings.
std::string describeColours(std::span<const Colour> rings);

} // namespace ringolo::colour
