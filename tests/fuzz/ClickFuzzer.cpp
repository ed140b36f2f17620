// One whole "Bereken" click over three arbitrary texts and either separator. Any broken
// promise aborts, so libFuzzer and the corpus replay both report it.
#include "calc/Calculation.h"
#include "calc/MorePanel.h"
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
    // The rules' own power of ten: std::pow(10, 23) is the other of the two doubles 1e23 lies
    // exactly between, and made 10 x 10^23 look below the exact resistance.
    const double exactInUnit = r.mantissa * r.decadeFactor;
    require(r.e12Value >= exactInUnit, "E12 value not below the exact one");
    require(r.unitExponent == 0 || r.unitExponent == 3, "unit is ohm or kilo-ohm");
    for (const std::string& text : r.texts) {
        require(looksLikeANumber(text), "result text is a number");
        require(parseNumber(text, separator).has_value(), "result text parses");
    }

    // The panel: for E12 and one LED its upper row is the window's; for a series and a count
    // the input picks, every figure is a number and the rows lie on either side. Either is
    // empty only where a figure leaves the range of double (the power below, past 1.8E+308 mW).
    const auto& in = outcome.input;
    const MoreAnswer window = calculateMore(in.current(), in.ledVoltage(), in.supplyVoltage(),
                                            Series::E12, 1, CaptionTolerance::FivePercent,
                                            separator);
    require(window.message.empty(), "no sentence for an accepted click");
    if (window.result) {
        const MoreResult& w = *window.result;
        require(w.exact == r.texts[0] && w.above.value == r.texts[1] &&
                    w.above.current == r.texts[2] && w.above.power == r.texts[3],
                "the panel's E12 row is the window's");
    }
    const Series series = everySeries[data[size - 1] % std::size(everySeries)];
    const MoreAnswer more = calculateMore(in.current(), in.ledVoltage(), in.supplyVoltage(), series,
                                          1 + data[size / 2] % mostLeds,
                                          data[0] & 4 ? CaptionTolerance::TenPercent
                                                      : CaptionTolerance::FivePercent,
                                          separator);
    require(!more.result || more.message.empty(), "a result or the sentence, not both");
    if (!more.result)
        return 0;
    require(more.result->below.mantissa <= more.result->above.mantissa, "below not above above");
    for (const MoreRow* row : {&more.result->below, &more.result->above}) {
        require(row->code.count == (seriesTable(series).digitRings == 3 ? 5u : 4u), "ring count");
        double previous = -1;
        for (const std::string* text : {&row->currentLow, &row->current, &row->currentHigh}) {
            const auto value = parseNumber(*text, separator);
            require(value.has_value() && looksLikeANumber(*text), "panel current is a number");
            require(*value >= previous, "tolerance currents around the current");
            previous = *value;
        }
        for (const std::string* text : {&row->value, &row->power})
            require(looksLikeANumber(*text) && parseNumber(*text, separator).has_value(),
                    "panel figure is a number");
    }
    return 0;
}
