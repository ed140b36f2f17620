#include "calc/MorePanel.h"

#include "calc/InputCheck.h"
#include "calc/Messages.h"
#include "calc/NumberText.h"
#include "calc/ResistorSelection.h"

#include <cmath>

namespace ringolo::calc {
namespace {

// The ratings on sale, in watts; one is enough when the resistor dissipates at most half of it.
constexpr double ratings[] = {0.125, 0.25, 0.5, 1, 2, 3, 5};

std::string ratingFor(double powerMilliwatts, std::string_view decimalSeparator)
{
    for (const double watts : ratings)
        if (powerMilliwatts <= watts * 500) // half the rating, in milliwatts: exact
            return formatNumber(watts, decimalSeparator) + std::string(wattUnit);
    return std::string(ratingPastLargest);
}

// One row of the panel for the series value `hundredths`; false when a figure is not finite.
bool fillRow(MoreRow& row, const ScaledResistance& scaled, std::uint16_t hundredths,
             double difference, int digitRings, double tolerance,
             std::string_view decimalSeparator)
{
    row.mantissa = mantissaOf(hundredths);
    const SeriesValue chosen = valueFor(scaled, row.mantissa, difference);
    const double spread = tolerance / 100.0;
    // A larger resistance lets less current through.
    const double low = currentThrough(scaled, chosen.value, 1.0 + spread, difference);
    const double high = currentThrough(scaled, chosen.value, 1.0 - spread, difference);
    for (const double figure : {chosen.value, chosen.current, chosen.power, low, high})
        if (!std::isfinite(figure))
            return false;

    row.value = formatNumber(chosen.value, decimalSeparator);
    row.unit = scaled.unitText;
    row.current = formatNumber(chosen.current, decimalSeparator);
    row.power = formatNumber(chosen.power, decimalSeparator);
    row.rating = ratingFor(chosen.power, decimalSeparator);
    row.currentLow = formatNumber(low, decimalSeparator);
    row.currentHigh = formatNumber(high, decimalSeparator);
    // 10 is the digits 1, 0 (and 0), its decade already in the multiplier.
    const int threeDigits = hundredths == tenHundredths ? 100 : hundredths;
    row.code = colour::colourCodeFor(digitRings == 3 ? threeDigits : threeDigits / 10, digitRings,
                                     chosen.ringThreeExponent, tolerance);
    row.codeWords = colour::describeCode(row.code);
    return true;
}

} // namespace

std::optional<int> ledCountFrom(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        count = count * 10 + (c - '0');
    }
    if (count < fewestLeds || count > mostLeds)
        return std::nullopt;
    return count;
}

MoreAnswer calculateMore(double current, double ledVoltage, double supplyVoltage, Series series,
                         int ledCount, CaptionTolerance tolerance,
                         std::string_view decimalSeparator)
{
    MoreAnswer answer;
    if (ledCount < fewestLeds || ledCount > mostLeds) {
        answer.ledCountRefused = true;
        return answer;
    }
    const double ledsVoltage = ledVoltage * ledCount;
    const double difference = supplyVoltage - ledsVoltage;
    ScaledResistance scaled;
    const Refusal refusal = scaleResistance(current, difference, scaled);
    if (scaled.exactResistance <= 0) {
        answer.message = supplyTooLowMessage;
        return answer;
    }
    if (refusal != Refusal::None)
        return answer;
    const SeriesTable& table = seriesTable(series);
    const auto neighbours = neighboursIn(table.hundredths, scaled.mantissa);
    const double shownExact = scaled.mantissa * scaled.decadeFactor;
    if (!neighbours || !std::isfinite(shownExact))
        return answer;

    MoreResult& result = answer.result.emplace();
    result.exact = formatNumber(shownExact, decimalSeparator);
    result.exactUnit = scaled.unitText;
    const double percent = tolerancePercent(series, tolerance);
    if (!fillRow(result.below, scaled, neighbours->below, difference, table.digitRings, percent,
                 decimalSeparator) ||
        !fillRow(result.above, scaled, neighbours->above, difference, table.digitRings, percent,
                 decimalSeparator))
        answer.result.reset();
    return answer;
}

MoreAnswer calculateMore(const std::array<std::string_view, 3>& acceptedTexts, Series series,
                         std::string_view ledCountText, CaptionTolerance tolerance,
                         std::string_view decimalSeparator)
{
    const std::optional<int> count = ledCountFrom(ledCountText);
    if (!count)
        return MoreAnswer{true, {}, std::nullopt};
    const InputCheck accepted = checkInputs(acceptedTexts, decimalSeparator);
    if (accepted.inputInvalid)
        return MoreAnswer{};
    return calculateMore(accepted.current(), accepted.ledVoltage(), accepted.supplyVoltage(),
                         series, *count, tolerance, decimalSeparator);
}

} // namespace ringolo::calc
