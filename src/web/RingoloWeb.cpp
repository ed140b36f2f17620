#include "web/RingoloWeb.h"

#include "calc/Calculation.h"
#include "calc/MorePanel.h"
#include "calc/NumberText.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "edit/Utf16Edit.h"
#include "web/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ringolo::web {
namespace {

// Clicks and typing fit many times over; a paste may need more (ringolo_in_reserve).
constexpr std::size_t initialCapacity = 1024;
constexpr std::size_t largestRequest = std::size_t{1} << 24;
std::string input(initialCapacity, '\0');

// The decimal separators that browsers' languages write.
constexpr std::string_view knownSeparators[] = {",", ".", "\u066B"};
std::string_view decimalSeparator = knownSeparators[0];

std::size_t answer() { return output.size(); }

std::size_t refusal(std::string_view why)
{
    output.clear();
    output += "{\"error\":";
    appendJsonString(output, why);
    output += '}';
    return answer();
}

constexpr std::string_view tooLong = "the request is longer than the input buffer";

void appendColour(colour::Colour colour)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    char text[] = "#000000";
    for (int i = 0; i < 6; ++i)
        text[6 - i] = hexDigits[(colour.rgb >> (4 * i)) & 0xF];
    appendJsonString(output, text);
}

// A request's texts, one after another at the start of the input buffer: none when their
// lengths reach past its end, whatever lengths the page passes.
template <std::size_t N>
std::optional<std::array<std::string_view, N>> takeInput(const std::array<std::size_t, N>& lengths)
{
    std::array<std::string_view, N> texts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (lengths[i] > input.size() - at)
            return std::nullopt;
        texts[i] = std::string_view(input).substr(at, lengths[i]);
        at += lengths[i];
    }
    return texts;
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

void appendMoreRow(const calc::MoreRow& row)
{
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"value", row.value},           {"unit", row.unit},
        {"current", row.current},       {"power", row.power},
        {"rating", row.rating},         {"currentLow", row.currentLow},
        {"currentHigh", row.currentHigh}, {"code", row.codeWords},
    };
    char before = '{';
    for (const auto& [name, text] : texts) {
        output += before;
        before = ',';
        appendJsonString(output, name);
        output += ':';
        appendJsonString(output, text);
    }
    output += ",\"rings\":";
    appendJsonArray(output, row.code.shown(), [](const colour::Ring& ring) { appendColour(ring.fill); });
    output += ",\"stripes\":";
    appendJsonArray(output, row.code.shown(), [](const colour::Ring& ring) {
        if (ring.stripe)
            appendColour(*ring.stripe);
        else
            output += "null";
    });
    output += '}';
}

} // namespace

std::string output;

} // namespace ringolo::web

using namespace ringolo;
using namespace ringolo::web;

extern "C" void __wasm_call_ctors();

void _initialize()
{
    // Constructing the module's objects twice would lose the first ones.
    static bool initialized = false;
    if (initialized)
        __builtin_trap();
    initialized = true;
    __wasm_call_ctors();
}

char* ringolo_in() { return input.data(); }

std::size_t ringolo_in_capacity() { return input.size(); }

char* ringolo_in_reserve(std::size_t length)
{
    if (length > largestRequest)
        return nullptr;
    if (length > input.size())
        input.resize(length);
    return input.data();
}

const char* ringolo_out() { return output.data(); }

std::size_t ringolo_set_separator(std::size_t length)
{
    const auto texts = takeInput<1>({length});
    if (!texts)
        return refusal(tooLong);
    const auto known = std::find(std::begin(knownSeparators), std::end(knownSeparators), (*texts)[0]);
    if (known == std::end(knownSeparators))
        return refusal("not a decimal separator the rules know");
    decimalSeparator = *known;
    output.clear();
    output += "{\"separator\":";
    appendJsonString(output, decimalSeparator);
    output += '}';
    return answer();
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
    const auto texts = takeInput<3>({currentLength, ledLength, supplyLength});
    if (!texts)
        return refusal(tooLong);
    const calc::ClickOutcome outcome = calc::calculateClick(*texts, decimalSeparator);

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

std::size_t ringolo_more(std::size_t currentLength, std::size_t ledLength, std::size_t supplyLength,
                         std::size_t seriesLength, std::size_t countLength,
                         std::uint32_t tolerancePercent)
{
    const auto texts =
        takeInput<5>({currentLength, ledLength, supplyLength, seriesLength, countLength});
    if (!texts)
        return refusal(tooLong);
    const auto series = calc::seriesNamed((*texts)[3]);
    if (!series)
        return refusal("not a series the rules know");
    if (tolerancePercent != 5 && tolerancePercent != 10)
        return refusal("not a tolerance of the caption: 5 or 10");

    const calc::MoreAnswer more = calc::calculateMore(
        {(*texts)[0], (*texts)[1], (*texts)[2]}, *series, (*texts)[4],
        tolerancePercent == 10 ? calc::CaptionTolerance::TenPercent
                               : calc::CaptionTolerance::FivePercent,
        decimalSeparator);

    output.clear();
    output += "{\"ledCount\":";
    appendJsonBool(output, !more.ledCountRefused);
    output += ",\"message\":";
    appendJsonString(output, more.message);
    output += ",\"result\":";
    if (more.result) {
        output += "{\"exact\":";
        appendJsonString(output, more.result->exact);
        output += ",\"unit\":";
        appendJsonString(output, more.result->exactUnit);
        output += ",\"below\":";
        appendMoreRow(more.result->below);
        output += ",\"above\":";
        appendMoreRow(more.result->above);
        output += '}';
    } else {
        output += "null";
    }
    output += '}';
    return answer();
}

std::size_t ringolo_edit(std::size_t beforeLength, std::size_t from, std::size_t to,
                         std::size_t insertedLength, std::size_t limit, std::uint32_t digitsOnly)
{
    // Two bytes a unit: lengths past the buffer are refused before anything is doubled.
    const std::size_t room = input.size() / 2;
    if (beforeLength > room || insertedLength > room - beforeLength)
        return refusal(tooLong);
    std::u16string units(beforeLength + insertedLength, u'\0');
    std::memcpy(units.data(), input.data(), 2 * units.size());
    const std::u16string_view both = units;
    const edit::Utf16Outcome outcome = edit::applyEdit(
        both.substr(0, beforeLength), from, to, both.substr(beforeLength), limit,
        digitsOnly != 0 ? edit::Accepts::Digits : edit::Accepts::AnyText);
    output.clear();
    output += "{\"text\":";
    appendJsonString(output, edit::utf8Of(outcome.text));
    output += ",\"caret\":";
    output += std::to_string(outcome.caret);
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
