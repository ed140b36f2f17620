#include "web/RingoloWeb.h"

#include "calc/Calculation.h"
#include "calc/NumberText.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "web/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace ringolo::web {
namespace {

// Seven typed characters per box, at most four UTF-8 bytes each, fit many times over.
constexpr std::size_t inputCapacity = 1024;
char input[inputCapacity];
std::string decimalSeparator = ",";

std::size_t answer() { return output.size(); }

void appendColour(colour::Colour colour)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    char text[] = "#000000";
    for (int i = 0; i < 6; ++i)
        text[6 - i] = hexDigits[(colour.rgb >> (4 * i)) & 0xF];
    appendJsonString(output, text);
}

// A request's next `length` bytes of the input buffer; never reaches past its end, whatever
// lengths the page passes.
std::string_view takeInput(std::size_t& at, std::size_t length)
{
    const std::size_t start = std::min(at, inputCapacity);
    const std::size_t taken = std::min(length, inputCapacity - start);
    at = start + taken;
    return {input + start, taken};
}

void appendResult(const calc::ResistorResult& result)
{
    output += "{\"unit\":";
    appendJsonString(output, result.unitText);
    output += ",\"texts\":";
    appendJsonArray(output, result.texts,
                    [](const std::string& text) { appendJsonString(output, text); });
    const colour::DigitRings digits = colour::digitRingsFor(result.e12Mantissa);
    const colour::MultiplierRing multiplier = colour::multiplierRingFor(result.ringThreeExponent);
    output += ",\"rings\":";
    appendJsonArray(output, std::array{digits.ringOne, digits.ringTwo, multiplier.ring},
                    appendColour);
    output += ",\"stripe\":";
    if (multiplier.stripe)
        appendColour(*multiplier.stripe);
    else
        output += "null";
    output += '}';
}

} // namespace

std::string output;

} // namespace ringolo::web

using namespace ringolo;
using namespace ringolo::web;

char* ringolo_in() { return input; }

std::size_t ringolo_in_capacity() { return inputCapacity; }

const char* ringolo_out() { return output.data(); }

void ringolo_set_separator(std::size_t length)
{
    std::size_t at = 0;
    decimalSeparator = takeInput(at, length);
}

std::size_t ringolo_format(double value)
{
    output.clear();
    // formatNumber takes finite values only; the page has no other, but a NaN must not
    // become a text that looks like a number.
    if (std::isfinite(value))
        appendJsonString(output, calc::formatNumber(value, decimalSeparator));
    else
        output += "null";
    return answer();
}

std::size_t ringolo_click(std::size_t currentLength, std::size_t ledLength,
                          std::size_t supplyLength)
{
    std::size_t at = 0;
    const std::array<std::string_view, 3> texts{takeInput(at, currentLength),
                                                takeInput(at, ledLength),
                                                takeInput(at, supplyLength)};
    const calc::ClickOutcome outcome = calc::calculateClick(texts, decimalSeparator);

    output.clear();
    output += "{\"rewritten\":";
    appendJsonArray(output, outcome.input.rows, [](const calc::InputRow& row) {
        if (row.rewrittenText)
            appendJsonString(output, *row.rewrittenText);
        else
            output += "null";
    });
    output += ",\"red\":";
    appendJsonArray(output, outcome.rowRed, [](bool red) { appendJsonBool(output, red); });
    output += ",\"message\":";
    appendJsonString(output, outcome.message);
    output += ",\"result\":";
    if (outcome.result)
        appendResult(*outcome.result);
    else
        output += "null";
    output += '}';
    return answer();
}

std::size_t ringolo_tolerance(std::uint32_t ring)
{
    const colour::ToleranceLook look = colour::toleranceAfterClick(colour::Colour{ring});
    output.clear();
    output += "{\"ring\":";
    appendColour(look.ring);
    output += ",\"stripe\":";
    appendColour(look.stripe);
    output += ",\"caption\":";
    appendJsonString(output, look.caption);
    output += '}';
    return answer();
}

std::size_t ringolo_describe(std::uint32_t ringOne, std::uint32_t ringTwo,
                             std::uint32_t ringThree, std::uint32_t ringFour)
{
    output.clear();
    appendJsonString(output, colour::describeRings(colour::Colour{ringOne}, colour::Colour{ringTwo},
                                                   colour::Colour{ringThree},
                                                   colour::Colour{ringFour}));
    return answer();
}
