#include "colour/Palette.h"

#include <array>
#include <utility>

namespace ringolo::colour {
namespace {

constexpr std::array<Colour, 10> digitColours{
    palette::black, palette::brown, palette::red,    palette::orange, palette::yellow,
    palette::green, palette::blue,  palette::violet, palette::grey,   palette::white,
};

constexpr std::array<std::pair<Colour, std::string_view>, 13> dutchNames{{
    {palette::black, "zwart"},
    {palette::brown, "bruin"},
    {palette::red, "rood"},
    {palette::orange, "oranje"},
    {palette::yellow, "geel"},
    {palette::green, "groen"},
    {palette::blue, "blauw"},
    {palette::violet, "violet"},
    {palette::grey, "grijs"},
    {palette::white, "wit"},
    {palette::gold, "goud"},
    {palette::silver, "zilver"},
    {palette::outOfRange, "buiten bereik"},
}};

} // namespace

Colour digitColour(int digit)
{
    if (digit < 0 || digit >= static_cast<int>(digitColours.size()))
        return palette::outOfRange;
    return digitColours[static_cast<std::size_t>(digit)];
}

std::string_view dutchName(Colour colour)
{
    for (const auto& [known, name] : dutchNames)
        if (known == colour)
            return name;
    return "onbekend";
}

std::string describeRings(Colour ringOne, Colour ringTwo, Colour ringThree, Colour ringFour)
{
    return describeColours(std::array{ringOne, ringTwo, ringThree, ringFour});
}

std::string describeColours(std::span<const Colour> rings)
{
    std::string text;
    for (Colour ring : rings) {
        if (!text.empty())
            text += ", ";
        text += dutchName(ring);
    }
    return text;
}

} // namespace ringolo::colour
