#include "edit/Utf16Edit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ringolo::edit;
using namespace std::string_literals;

const std::u16string smiley = u"\U0001F600";
const char16_t high = 0xD83D, low = 0xDE00; // the halves of the smiley

template <typename Case> std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Texts in both forms, the UTF-16 one as a box holds it.
struct TextCase {
    const char* name;
    std::u16string units;
    std::string bytes;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class Utf16Texts : public testing::TestWithParam<TextCase> {};

TEST_P(Utf16Texts, ConvertBothWays)
{
    EXPECT_EQ(utf8Of(GetParam().units), GetParam().bytes);
    EXPECT_EQ(utf16Of(GetParam().bytes), GetParam().units);
}

// Each length of UTF-8 at both of its edges.
INSTANTIATE_TEST_SUITE_P(
    Edges, Utf16Texts,
    testing::Values(TextCase{"empty", u"", ""}, TextCase{"NUL", u"\0"s, "\0"s},
                    TextCase{"last of one byte", u"\u007F", "\x7F"},
                    TextCase{"first of two bytes", u"\u0080", "\xC2\x80"},
                    TextCase{"last of two bytes", u"\u07FF", "\xDF\xBF"},
                    TextCase{"first of three bytes", u"\u0800", "\xE0\xA0\x80"},
                    TextCase{"last before the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
                    TextCase{"first after the surrogates", u"\uE000", "\xEE\x80\x80"},
                    TextCase{"last of three bytes", u"\uFFFF", "\xEF\xBF\xBF"},
                    TextCase{"first of four bytes", u"\U00010000", "\xF0\x90\x80\x80"},
                    TextCase{"last of four bytes", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    TextCase{"a smiley between digits", u"1" + smiley + u"2",
                             "1\xF0\x9F\x98\x80" "2"}),
    nameOf<TextCase>);

// Units that encode no character, and bytes that are no UTF-8: each goes, the rest stays.
struct OneWayCase {
    const char* name;
    std::u16string units;
    std::string bytes;
    friend void PrintTo(const OneWayCase& c, std::ostream* os) { *os << c.name; }
};

class LoneHalves : public testing::TestWithParam<OneWayCase> {};

TEST_P(LoneHalves, Go) { EXPECT_EQ(utf8Of(GetParam().units), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(
    Units, LoneHalves,
    testing::Values(OneWayCase{"a high half", {u'1', high, u'2'}, "12"},
                    OneWayCase{"a low half", {u'1', low, u'2'}, "12"},
                    OneWayCase{"a high half at the end", {u'1', high}, "1"},
                    OneWayCase{"halves the wrong way round", {low, high}, ""},
                    OneWayCase{"two high halves and a low", {high, high, low},
                               "\xF0\x9F\x98\x80"},
                    OneWayCase{"the last high and first low", {0xDBFF, 0xDC00},
                               "\xF4\x8F\xB0\x80"},
                    OneWayCase{"the first high and last low", {0xD800, 0xDFFF},
                               "\xF0\x90\x8F\xBF"},
                    OneWayCase{"the first low twice", {0xDC00, 0xDC00}, ""},
                    OneWayCase{"the last high twice", {0xDBFF, 0xDBFF}, ""},
                    OneWayCase{"around the halves", {0xD7FF, 0xE000}, "\xED\x9F\xBF\xEE\x80\x80"}),
    nameOf<OneWayCase>);

// The page's module keeps the box's text and the inserted one side by side: a high half that
// ends one view is alone, whatever unit comes after it.
TEST(LoneHalves, EndAView)
{
    const std::u16string both = {u'1', high, low};
    EXPECT_EQ(utf8Of(std::u16string_view(both).substr(0, 2)), "1");
    EXPECT_EQ(utf8Offset(std::u16string_view(both).substr(0, 2), 2), 1u);
}

class StrayBytes : public testing::TestWithParam<OneWayCase> {};

TEST_P(StrayBytes, Go) { EXPECT_EQ(utf16Of(GetParam().bytes), GetParam().units); }

INSTANTIATE_TEST_SUITE_P(
    Bytes, StrayBytes,
    testing::Values(OneWayCase{"a continuation byte", u"12", "1\x80" "2"},
                    OneWayCase{"a lead byte cut off", u"1", "1\xF0\x9F\x98"},
                    OneWayCase{"a lead byte before a digit", u"12", "1\xE0" "2"},
                    OneWayCase{"an overlong form", u"1", "\xC0\xB1" "1"},
                    OneWayCase{"an encoded surrogate", u"1", "\xED\xA0\xBD" "1"},
                    OneWayCase{"past U+10FFFF", u"1", "\xF4\x90\x80\x80" "1"},
                    OneWayCase{"no lead byte at all", u"1", "\xFF" "1"}),
    nameOf<OneWayCase>);

// Positions: UTF-16 units and the byte offsets the rule takes.
struct PositionCase {
    const char* name;
    std::u16string units;
    std::size_t position, offset;
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

class Positions : public testing::TestWithParam<PositionCase> {};

TEST_P(Positions, BecomeOffsets)
{
    EXPECT_EQ(utf8Offset(GetParam().units, GetParam().position), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Units, Positions,
    testing::Values(PositionCase{"the start", u"12", 0, 0},
                    PositionCase{"after one byte", u"\u007F\u0080", 1, 1},
                    PositionCase{"after two bytes", u"\u07FF\u0800", 1, 2},
                    PositionCase{"after three bytes", u"\uFFFF1", 1, 3},
                    PositionCase{"after each edge", u"\u007F\u0080\u07FF\u0800\uFFFF", 5, 11},
                    PositionCase{"after a pair", smiley + u"1", 2, 4},
                    PositionCase{"between the halves", smiley + u"1", 1, 2},
                    PositionCase{"after a lone half", {high, u'1'}, 1, 0},
                    PositionCase{"after a low half", {u'1', low, u'2'}, 3, 2},
                    PositionCase{"a high half at the end", {u'1', high}, 2, 1},
                    PositionCase{"the end", u"12", 2, 2},
                    PositionCase{"past the end", u"12" + smiley, 9, 6}),
    nameOf<PositionCase>);

struct OffsetCase {
    const char* name;
    std::string bytes;
    std::size_t offset, position;
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class Offsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, BecomePositions)
{
    EXPECT_EQ(utf16Offset(GetParam().bytes, GetParam().offset), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Offsets,
    testing::Values(OffsetCase{"the start", "12", 0, 0},
                    OffsetCase{"after two bytes", "\xC3\xA9" "1", 2, 1},
                    OffsetCase{"after three bytes", "\xE2\x80\x8D" "1", 3, 1},
                    OffsetCase{"after four bytes", "\xF0\x9F\x98\x80" "1", 4, 2},
                    OffsetCase{"inside four bytes", "\xF0\x9F\x98\x80" "1", 2, 0},
                    // the bytes after the offset are not read
                    OffsetCase{"inside four bytes after one", "1\xF0\x9F\x98\x80", 3, 1},
                    OffsetCase{"past the end", "1\xF0\x9F\x98\x80", 9, 3}),
    nameOf<OffsetCase>);

// Every position between characters of a text without lone halves survives the round trip.
TEST(RoundTrip, KeepsTextsAndPositions)
{
    const std::u16string pieces[] = {u"1", u"\u00E9", u"\u0301", u"\u200D", u"\uFFFF",
                                     u"\U0001F468", u"\U0010FFFF", u"\n"};
    std::mt19937 random(20);
    for (int n = 0; n < 500; ++n) {
        std::u16string text;
        std::vector<std::size_t> positions{0};
        for (std::size_t i = random() % 8; i > 0; --i) {
            text += pieces[random() % std::size(pieces)];
            positions.push_back(text.size());
        }
        const std::string bytes = utf8Of(text);
        ASSERT_EQ(utf16Of(bytes), text);
        for (const std::size_t position : positions)
            ASSERT_EQ(utf16Offset(bytes, utf8Offset(text, position)), position) << n;
    }
}

// The rule over UTF-16: spans and the caret in units.
struct EditCase {
    const char* name;
    std::u16string before;
    std::size_t from, to;
    std::u16string inserted, after;
    std::size_t caret;
    std::size_t limit = 7;
    Accepts accepts = Accepts::AnyText;
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class Utf16Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Utf16Edits, LeaveTheTextAndCaretInUnits)
{
    const EditCase& c = GetParam();
    const Utf16Outcome outcome = applyEdit(c.before, c.from, c.to, c.inserted, c.limit, c.accepts);
    EXPECT_EQ(outcome.text, c.after);
    EXPECT_EQ(outcome.caret, c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Units, Utf16Edits,
    testing::Values(
        EditCase{"typing after a smiley", smiley + u"1", 2, 2, u"8", smiley + u"81", 3},
        EditCase{"a smiley typed", u"12", 1, 1, smiley, u"1" + smiley + u"2", 3},
        EditCase{"deleting a smiley", u"1" + smiley, 1, 3, u"", u"1", 1},
        // half a pair goes with the other half
        EditCase{"deleting half a smiley", smiley + u"1", 1, 2, u"", u"1", 0},
        EditCase{"typing between the halves", smiley + u"1", 1, 1, u"8", u"81", 1},
        EditCase{"nothing between the halves", smiley + u"1", 1, 1, u"", smiley + u"1", 0},
        EditCase{"a lone half typed", u"12", 2, 2, {low}, u"12", 2},
        EditCase{"a lone half in the box", {u'1', high, u'2'}, 3, 3, u"3", u"123", 3},
        EditCase{"a pair of two pastes' halves", {u'1', high}, 2, 2, {low}, u"1", 1},
        EditCase{"a NUL typed", u"1", 1, 1, u"\0"s, u"1", 1},
        EditCase{"a NUL in the box", u"1\0"s + u"2", 3, 3, u"3", u"123", 3},
        EditCase{"past the end", u"1", 5, 9, u"2", u"12", 2},
        EditCase{"from past the end of nothing, reversed", u"", 1, 0, u"", u"", 0},
        EditCase{"reversed", u"123", 2, 1, u"8", u"1283", 3},
        EditCase{"the eighth character", u"1234567", 7, 7, smiley, u"1234567", 7},
        EditCase{"joining the smiley before", smiley, 2, 2, u"\u200D\U0001F468" "1",
                 smiley + u"\u200D\U0001F468", 5, 1},
        EditCase{"cut after a smiley", u"", 0, 0, u"12" + smiley + u"34", u"12" + smiley, 4, 3},
        // the caret counts the digits kept, not the units pasted
        EditCase{"digits only, past a smiley", u"", 0, 0, smiley + u"3" + smiley + u"4", u"34", 2, 2,
                 Accepts::Digits}),
    nameOf<EditCase>);

// A count box: its digits only, counted in units; a pair's digit-free character goes whole.
TEST(Utf16Edits, DigitsOnly)
{
    const Utf16Outcome outcome =
        applyEdit(u"1", 1, 1, u"a\U0001F600" "2\u0663", 2, Accepts::Digits);
    EXPECT_EQ(outcome.text, u"12");
    EXPECT_EQ(outcome.caret, 2u);
}

} // namespace
