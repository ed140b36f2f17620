// The native side of the web parity test. Reads the table cases (generated edits and clicks
// among them) and the kept fuzz corpus and prints, one JSON line per case, the request for the
// module and the answer the native rules give: {"call":..., request fields..., "expect":...}.
// Texts in requests are hex bytes, so any byte of the corpus travels unchanged, and an edit's
// texts hex UTF-16 units, four digits each, as the page's DOM holds them; numbers to format
// travel as their IEEE bits.
//
// scripts/mutate also compares its whole output, mutant against original, with lines the
// module never sees: edits in UTF-8 ("edits8"), the UTF-16 translation's functions one by one
// ("conversions"), and every colour rule over its whole domain ("colours").
//
// The expected answers are written here a second time, in the module's JSON shape: the
// module's own writer is built for wasm32 only. Every text written comes from the rules (digits,
// separators, fixed Dutch texts), so nothing needs escaping, and that is checked.
//
// Usage: ringolo_parity_oracle CASES_FILE CORPUS_FOLDER
#include "calc/Calculation.h"
#include "calc/MorePanel.h"
#include "calc/NumberText.h"
#include "colour/ColourCode.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "edit/EditRule.h"
#include "edit/Utf16Edit.h"
#include "fuzz/ClickInput.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ringolo;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "ringolo_parity_oracle: %s\n", why.c_str());
    std::exit(2);
}

std::string hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : bytes) {
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return text + '"';
}

std::string hex16(std::u16string_view units)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char16_t u : units)
        for (int shift = 12; shift >= 0; shift -= 4)
            text += digits[(u >> shift) & 0xF];
    return text + '"';
}

std::string plainString(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        }))
        fail("a text of the rules needs escaping: " + std::string(text));
    return '"' + std::string(text) + '"';
}

std::string colourText(colour::Colour colour)
{
    char text[10];
    std::snprintf(text, sizeof text, "\"#%06X\"", static_cast<unsigned>(colour.rgb));
    return text;
}

template <class Items, class Write>
std::string list(const Items& items, Write write)
{
    std::string text = "[";
    for (const auto& item : items) {
        if (text.size() > 1)
            text += ',';
        text += write(item);
    }
    return text + ']';
}

std::string clickRecord(std::string_view separator, const std::array<std::string_view, 3>& texts)
{
    const calc::ClickOutcome outcome = calc::calculateClick(texts, separator);
    std::string result = "null";
    if (outcome.result) {
        const calc::ResistorResult& r = *outcome.result;
        const colour::DigitRings digits = colour::digitRingsFor(r.e12Mantissa);
        const colour::MultiplierRing multiplier = colour::multiplierRingFor(r.ringThreeExponent);
        result = "{\"unit\":" + plainString(r.unitText) +
                 ",\"texts\":" + list(r.texts, [](const std::string& t) { return plainString(t); }) +
                 ",\"rings\":[" + colourText(digits.ringOne) + ',' + colourText(digits.ringTwo) +
                 ',' + colourText(multiplier.ring) + "],\"stripe\":" +
                 (multiplier.stripe ? colourText(*multiplier.stripe) : "null") + '}';
    }
    return "{\"call\":\"click\",\"separator\":" + hex(separator) + ",\"texts\":" +
           list(texts, hex) + ",\"expect\":{\"rewritten\":" +
           list(outcome.input.rows,
                [](const calc::InputRow& row) {
                    return row.rewrittenText ? plainString(*row.rewrittenText) : "null";
                }) +
           ",\"red\":" + list(outcome.rowRed, [](bool red) { return red ? "true" : "false"; }) +
           ",\"message\":" + plainString(outcome.message) + ",\"result\":" + result + "}}";
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t tab = std::min(line.find('\t', at), line.size());
        parts.push_back(line.substr(at, tab - at));
        if (tab == line.size())
            return parts;
        at = tab + 1;
    }
}

double decimal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        fail("not a number in the cases: " + std::string(text));
    return value;
}

colour::Colour colourField(std::string_view text)
{
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    if (error != std::errc{} || end != text.data() + text.size())
        fail("not a colour in the cases: " + std::string(text));
    return colour::Colour{rgb};
}

// Pieces the edit table's texts are made of: digits and number signs, letters of several
// scripts, combining marks, Hangul jamo, emoji sequences, flags, line breaks and tabs, a NUL,
// and now and then bytes that are no UTF-8 (in UTF-16: lone halves of a pair).
constexpr std::string_view editPieces[] = {
    "1", "2", "7", {"\0", 1}, ",", ".", "E", "-", " ", "a", "\u00E9", "\u0301", "\u0308", "\u03A9",
    "\u0416", "\u0639", "\u05D0", "\u0915", "\u094D", "\u0937", "\u0E01", "\u0E33",
    "\u1100", "\u1161", "\u11A8", "\uAC00", "\u4E2D", "\U0001F600", "\U0001F44D",
    "\U0001F3FD", "\u200D", "\uFE0F", "\u20E3", "\U0001F468", "\U0001F469",
    "\U0001F1F3", "\U0001F1F1", "\U0001F1E7", "\n", "\r", "\r\n", "\t", "\v", "\f",
    "\u0085", "\u2028", "\u2029", "\xFF", "\x80", "\xF0\x9F",
};

// The index of a piece: mostly well-formed, the last three are rarer.
std::size_t editPiece(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> pick(0, std::size(editPieces) - 1);
    std::size_t piece = pick(random);
    if (piece >= std::size(editPieces) - 3 && random() % 4 != 0)
        piece = random() % 10;
    return piece;
}

std::string editText(std::mt19937& random, std::size_t most)
{
    std::string text;
    const std::size_t pieces = std::uniform_int_distribution<std::size_t>(0, most)(random);
    for (std::size_t i = 0; i < pieces; ++i)
        text += editPieces[editPiece(random)];
    return text;
}

// The same pieces in UTF-16, the last three halves of pairs, alone or not: a high half, a low
// half, and the first or last of either kind.
std::u16string editUnits(std::mt19937& random, std::size_t most)
{
    std::u16string text;
    const std::size_t pieces = std::uniform_int_distribution<std::size_t>(0, most)(random);
    constexpr char16_t edges[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF};
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t piece = editPiece(random), stray = std::size(editPieces) - 3;
        if (piece == stray + 2)
            text += edges[random() % std::size(edges)];
        else if (piece >= stray)
            text += piece == stray ? char16_t{0xD83D} : char16_t{0xDE00};
        else
            text += edit::utf16Of(editPieces[piece]);
    }
    return text;
}

std::string editRecord8(std::string_view before, std::size_t from, std::size_t to,
                        std::string_view inserted, std::size_t limit)
{
    const edit::EditOutcome outcome = edit::applyEdit(before, from, to, inserted, limit);
    return "{\"call\":\"edit8\",\"before\":" + hex(before) + ",\"from\":" + std::to_string(from) +
           ",\"to\":" + std::to_string(to) + ",\"inserted\":" + hex(inserted) +
           ",\"limit\":" + std::to_string(limit) + ",\"expect\":{\"text\":" + hex(outcome.text) +
           ",\"caret\":" + std::to_string(outcome.caret) + "}}";
}

std::string editRecord(std::u16string_view before, std::size_t from, std::size_t to,
                       std::u16string_view inserted, std::size_t limit)
{
    const edit::Utf16Outcome outcome = edit::applyEdit(before, from, to, inserted, limit);
    return "{\"call\":\"edit\",\"before\":" + hex16(before) + ",\"from\":" + std::to_string(from) +
           ",\"to\":" + std::to_string(to) + ",\"inserted\":" + hex16(inserted) +
           ",\"limit\":" + std::to_string(limit) + ",\"expect\":{\"text\":" + hex16(outcome.text) +
           ",\"caret\":" + std::to_string(outcome.caret) + "}}";
}

// `count` random texts and insertions from `seed`, each edited over every span of its units
// (bytes for `Text` = std::string), past the end, reversed, and both, under the box's limit
// and others.
template <typename Text, typename Generate, typename Record>
void printEdits(std::uint32_t seed, std::size_t count, Generate generate, Record record)
{
    std::mt19937 random(seed);
    constexpr std::size_t limits[] = {7, 7, 7, 0, 1, 3, 12};
    for (std::size_t n = 0; n < count; ++n) {
        const Text before = generate(random, 9), inserted = generate(random, 12);
        const std::size_t limit = limits[random() % std::size(limits)];
        const std::size_t size = before.size();
        for (std::size_t from = 0; from <= size; ++from)
            for (std::size_t to = from; to <= size; ++to)
                std::printf("%s\n", record(before, from, to, inserted, limit).c_str());
        for (const auto& [from, to] : {std::pair{size + 3, size + 5}, std::pair{size, std::size_t{0}},
                                       std::pair{size + 1, std::size_t{0}}, std::pair{size + 2, size + 1}})
            std::printf("%s\n", record(before, from, to, inserted, limit).c_str());
    }
}

// The UTF-16 translation's functions alone, over generated texts, at every position and one past.
void printConversions(std::uint32_t seed, std::size_t count)
{
    std::mt19937 random(seed);
    for (std::size_t n = 0; n < count; ++n) {
        const std::u16string units = editUnits(random, 9);
        std::string offsets;
        // Appended piece by piece: GCC 12's -Wrestrict misreads "," + std::to_string(...) at -O3.
        for (std::size_t p = 0; p <= units.size() + 1; ++p) {
            if (p)
                offsets += ',';
            offsets += std::to_string(edit::utf8Offset(units, p));
        }
        std::printf("{\"call\":\"utf8Of\",\"units\":%s,\"expect\":%s,\"offsets\":[%s]}\n",
                    hex16(units).c_str(), hex(edit::utf8Of(units)).c_str(), offsets.c_str());
        const std::string bytes = editText(random, 9);
        std::string positions;
        for (std::size_t o = 0; o <= bytes.size() + 1; ++o) {
            if (o)
                positions += ',';
            positions += std::to_string(edit::utf16Offset(bytes, o));
        }
        std::printf("{\"call\":\"utf16Of\",\"bytes\":%s,\"expect\":%s,\"positions\":[%s]}\n",
                    hex(bytes).c_str(), hex16(edit::utf16Of(bytes)).c_str(), positions.c_str());
    }
}

// Every colour rule over its whole domain: digits and exponents past both ends, the E12
// mantissas and their neighbours, and every named colour (and one unnamed) in each ring.
void printColours()
{
    for (int digit = -2; digit <= 11; ++digit)
        std::printf("digitColour %d %s\n", digit, colourText(colour::digitColour(digit)).c_str());
    for (const int exponent : {INT_MIN, -1000, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, INT_MAX}) {
        const colour::MultiplierRing ring = colour::multiplierRingFor(exponent);
        std::printf("multiplierRingFor %d %s %s\n", exponent, colourText(ring.ring).c_str(),
                    ring.stripe ? colourText(*ring.stripe).c_str() : "null");
    }
    for (const double mantissa : {1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2, 10.0, 0.0, 1.0, 5.5, 12.0}) {
        for (const double near : {std::nextafter(mantissa, -1.0), mantissa, std::nextafter(mantissa, 100.0)}) {
            const colour::DigitRings rings = colour::digitRingsFor(near);
            std::printf("digitRingsFor %a %s %s\n", near, colourText(rings.ringOne).c_str(),
                        colourText(rings.ringTwo).c_str());
        }
    }
    // Any value's code: digits of two and three rings and past them, multipliers past both ends,
    // every tolerance ring and others, ring counts the five places cannot hold.
    for (const int rings : {1, 2, 3, 4})
        for (const int digits : {-1, 0, 10, 12, 56, 99, 100, 294, 909, 999, 1000})
            for (int exponent = -5; exponent <= 8; ++exponent)
                for (const double tolerance : {5.0, 10.0, 2.0, 1.0, 0.5, 0.0, 20.0}) {
                    const colour::ColourCode code =
                        colour::colourCodeFor(digits, rings, exponent, tolerance);
                    std::printf("colourCodeFor %d %d %d %g %s %s %s\n", digits, rings, exponent,
                                tolerance,
                                list(code.shown(), [](const colour::Ring& r) { return colourText(r.fill); }).c_str(),
                                list(code.shown(), [](const colour::Ring& r) {
                                    return r.stripe ? colourText(*r.stripe) : std::string("null");
                                }).c_str(),
                                colour::describeCode(code).c_str());
                }
    namespace p = colour::palette;
    const colour::Colour colours[] = {p::black, p::brown, p::red,  p::orange, p::yellow, p::green,
                                      p::blue,  p::violet, p::grey, p::white, p::gold, p::silver,
                                      p::outOfRange, p::resistorBody, p::leadWire, {0x123456}};
    for (const colour::Colour c : colours) {
        const colour::ToleranceLook look = colour::toleranceAfterClick(c);
        std::printf("toleranceAfterClick %s %s %s %s\n", colourText(c).c_str(),
                    colourText(look.ring).c_str(), colourText(look.stripe).c_str(),
                    std::string(look.caption).c_str());
    }
    for (const colour::Colour a : colours)
        for (const colour::Colour b : colours)
            for (const colour::Colour c : colours)
                std::printf("describeRings %s\n",
                            colour::describeRings(a, b, c, colours[(a.rgb ^ b.rgb ^ c.rgb) % std::size(colours)]).c_str());
}

// A number as a person types it: up to WHOLE before the separator, up to four decimals, now and
// then an exponent.
std::string typedNumber(std::mt19937& random, std::uint32_t whole, std::string_view separator)
{
    std::string text = std::to_string(random() % whole);
    if (const std::uint32_t decimals = random() % 5) {
        text += separator;
        for (std::uint32_t d = 0; d < decimals; ++d)
            text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 16 == 0) {
        text += 'E';
        text += std::to_string(static_cast<int>(random() % 7) - 3);
    }
    return text;
}

// Generated clicks under either separator: currents to 1 A, LED voltages to 5 V, supplies to
// 30 V, so most calculate and some are refused.
void printClicks(std::uint32_t seed, std::size_t count)
{
    std::mt19937 random(seed);
    for (std::size_t n = 0; n < count; ++n) {
        const std::string_view separator = random() % 2 ? "," : ".";
        const std::string current = typedNumber(random, 1000, separator);
        const std::string led = typedNumber(random, 5, separator);
        const std::string supply = typedNumber(random, 30, separator);
        std::printf("%s\n", clickRecord(separator, {current, led, supply}).c_str());
    }
}

std::string moreRow(const calc::MoreRow& row)
{
    std::string text = "{";
    for (const auto& [name, value] : {std::pair{"value", std::string_view(row.value)},
                                      {"unit", row.unit},
                                      {"current", row.current},
                                      {"power", row.power},
                                      {"rating", row.rating},
                                      {"currentLow", row.currentLow},
                                      {"currentHigh", row.currentHigh},
                                      {"code", row.codeWords}})
        text += (text.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + plainString(value);
    return text + ",\"rings\":" +
           list(row.code.shown(), [](const colour::Ring& r) { return colourText(r.fill); }) +
           ",\"stripes\":" + list(row.code.shown(), [](const colour::Ring& r) {
               return r.stripe ? colourText(*r.stripe) : std::string("null");
           }) +
           '}';
}

// The panel as the module answers it: from the texts, the series by its name.
std::string moreRecord(std::string_view separator, const std::array<std::string, 5>& texts,
                       unsigned tolerance)
{
    const std::optional<calc::Series> series = calc::seriesNamed(texts[3]);
    if (!series)
        fail("not a series in the cases: " + texts[3]);
    const calc::MoreAnswer more =
        calc::calculateMore({texts[0], texts[1], texts[2]}, *series, texts[4],
                            tolerance == 10 ? calc::CaptionTolerance::TenPercent
                                            : calc::CaptionTolerance::FivePercent,
                            separator);
    std::string result = "null";
    if (more.result)
        result = "{\"exact\":" + plainString(more.result->exact) +
                 ",\"unit\":" + plainString(more.result->exactUnit) +
                 ",\"below\":" + moreRow(more.result->below) +
                 ",\"above\":" + moreRow(more.result->above) + '}';
    return "{\"call\":\"more\",\"separator\":" + hex(separator) + ",\"texts\":" + list(texts, hex) +
           ",\"tolerance\":" + std::to_string(tolerance) + ",\"expect\":{\"ledCount\":" +
           (more.ledCountRefused ? "false" : "true") + ",\"message\":" + plainString(more.message) +
           ",\"result\":" + result + "}}";
}

// `count` panels from `seed` over every series, LED count and tolerance, under each separator:
// mostly accepted inputs, now and then a supply below the LEDs, a count the box refuses.
void printMores(std::uint32_t seed, std::size_t count)
{
    std::mt19937 random(seed);
    constexpr std::string_view refusedCounts[] = {"", "0", "00", "100", "1,"};
    for (std::size_t n = 0; n < count; ++n) {
        constexpr std::string_view separators[] = {",", ".", "\u066B"};
        const std::string_view separator = separators[random() % std::size(separators)];
        std::array<std::string, 5> texts{typedNumber(random, 1000, separator),
                                         typedNumber(random, 5, separator),
                                         typedNumber(random, 30, separator), "", ""};
        // Mostly a supply above one LED, a digit put before its whole part: most inputs are
        // accepted.
        if (random() % 8 != 0)
            texts[2] = (random() % 2 ? "1" : "9") + texts[1];
        texts[3] = calc::seriesTable(calc::everySeries[random() % std::size(calc::everySeries)]).name;
        const unsigned leds = random() % 16 == 0 ? 99 : 1 + random() % (random() % 4 ? 4 : 20);
        texts[4] = random() % 20 == 0 ? std::string(refusedCounts[random() % std::size(refusedCounts)])
                                      : std::to_string(leds);
        std::printf("%s\n", moreRecord(separator, texts, random() % 2 ? 10 : 5).c_str());
    }
}

// One line of the cases file: the call's name, then its arguments, separated by tabs.
std::string caseRecord(const std::vector<std::string_view>& f)
{
    const std::string_view call = f[0];
    if (call == "click" && f.size() == 5)
        return clickRecord(f[1], {f[2], f[3], f[4]});
    if (call == "format" && f.size() == 3) {
        const double value = decimal(f[2]);
        char bits[17];
        std::snprintf(bits, sizeof bits, "%016llx",
                      static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
        return "{\"call\":\"format\",\"separator\":" + hex(f[1]) + ",\"bits\":\"" + bits +
               "\",\"expect\":" + plainString(calc::formatNumber(value, f[1])) + '}';
    }
    if (call == "edit" && f.size() == 6)
        return editRecord(edit::utf16Of(f[1]), static_cast<std::size_t>(decimal(f[2])),
                          static_cast<std::size_t>(decimal(f[3])), edit::utf16Of(f[4]),
                          static_cast<std::size_t>(decimal(f[5])));
    if (call == "tolerance" && f.size() == 2) {
        const colour::Colour ring = colourField(f[1]);
        const colour::ToleranceLook look = colour::toleranceAfterClick(ring);
        return "{\"call\":\"tolerance\",\"ring\":" + std::to_string(ring.rgb) +
               ",\"expect\":{\"ring\":" + colourText(look.ring) +
               ",\"stripe\":" + colourText(look.stripe) + ",\"caption\":" + plainString(look.caption) +
               "}}";
    }
    if (call == "describe" && f.size() == 5) {
        const std::array rings{colourField(f[1]), colourField(f[2]), colourField(f[3]),
                               colourField(f[4])};
        return "{\"call\":\"describe\",\"rings\":" +
               list(rings, [](colour::Colour c) { return std::to_string(c.rgb); }) +
               ",\"expect\":" +
               plainString(colour::describeRings(rings[0], rings[1], rings[2], rings[3])) + '}';
    }
    fail("unknown case: " + std::string(call));
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        fail("usage: ringolo_parity_oracle CASES_FILE CORPUS_FOLDER");

    const std::string cases = readAll(argv[1]);
    std::string_view rest = cases;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string_view> f = fields(line);
        const auto number = [&](std::size_t i) { return static_cast<std::uint32_t>(decimal(f[i])); };
        if (f[0] == "edits" && f.size() == 3)
            printEdits<std::u16string>(number(1), number(2), editUnits,
                                       [](auto&&... a) { return editRecord(a...); });
        else if (f[0] == "edits8" && f.size() == 3)
            printEdits<std::string>(number(1), number(2), editText,
                                    [](auto&&... a) { return editRecord8(a...); });
        else if (f[0] == "clicks" && f.size() == 3)
            printClicks(number(1), number(2));
        else if (f[0] == "conversions" && f.size() == 3)
            printConversions(number(1), number(2));
        else if (f[0] == "mores" && f.size() == 3)
            printMores(number(1), number(2));
        else if (f[0] == "colours" && f.size() == 1)
            printColours();
        else
            std::printf("%s\n", caseRecord(f).c_str());
    }

    std::vector<std::filesystem::path> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2]))
        if (entry.is_regular_file())
            corpus.push_back(entry.path());
    std::sort(corpus.begin(), corpus.end());
    for (const auto& path : corpus) {
        const std::string bytes = readAll(path);
        if (bytes.empty())
            continue;
        const auto [separator, texts] =
            clickInputFrom(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        std::printf("%s\n", clickRecord(separator, texts).c_str());
    }
    return 0;
}
