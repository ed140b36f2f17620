// One whole "Bereken" click over three arbitrary texts and either separator. Any broken
// promise aborts, so libFuzzer and the corpus replay both report it.
#include "calc/Calculation.h"
#include "calc/NumberText.h"
#include "ClickInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool looksLikeANumber(std::string_view text)
{
    // Written texts hold only digits, a sign, E and the separator: never "inf" or "nan".
    return text.find_first_of("infaINFA") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ringolo::calc;
    if (size == 0)
        return 0;
    const auto [separator, texts] = clickInputFrom(data, size);
    const ClickOutcome outcome = calculateClick(texts, separator);

    for (const InputRow& row : outcome.input.rows) {
        require(row.rewrittenText.has_value() == row.value.has_value(), "number written back");
        if (!row.rewrittenText)
            continue;
        require(looksLikeANumber(*row.rewrittenText), "input text is a number");
        const auto again = parseNumber(*row.rewrittenText, separator);
        require(again.has_value(), "written input parses again");
        require(formatNumber(*again, separator) == *row.rewrittenText, "written input is stable");
    }

    const bool anyRed = std::any_of(outcome.rowRed.begin(), outcome.rowRed.end(),
                                    [](bool red) { return red; });
    require(outcome.result.has_value() == outcome.message.empty(), "refusal has a message");
    require(!anyRed || !outcome.result, "red rows give no result");
    if (!outcome.result)
        return 0;

    const ResistorResult& r = *outcome.result;
    const auto e12 = seriesTable(Series::E12).hundredths;
    require(r.e12Mantissa == 10 || std::any_of(e12.begin() + 1, e12.end(), [&](std::uint16_t h) {
                return mantissaOf(h) == r.e12Mantissa;
            }),
            "e12Mantissa is an E12 value");
    require(r.mantissa >= 1 && r.mantissa <= 10, "mantissa from 1 to 10");
    const double exactInUnit = r.mantissa * std::pow(10.0, r.decade);
    require(r.e12Value >= exactInUnit, "E12 value not below the exact one");
    require(r.unitExponent == 0 || r.unitExponent == 3, "unit is ohm or kilo-ohm");
    for (const std::string& text : r.texts) {
        require(looksLikeANumber(text), "result text is a number");
        require(parseNumber(text, separator).has_value(), "result text parses");
    }
    return 0;
}
