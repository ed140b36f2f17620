#include "edit/EditRule.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using namespace std::string_literals;

using ringolo::edit::applyEdit;
using ringolo::edit::characterCount;

const std::string smiley = "\U0001F600";
const std::string accent = "\u0301"; // combining acute
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
const std::string netherlands = "\U0001F1F3\U0001F1F1", belgium = "\U0001F1E7\U0001F1EA";

// A box's text with the edit's span marked: "1[23]4" replaces "23", "1|234" inserts after "1".
struct Marked {
    std::string text;
    std::size_t from, to;
};

Marked unmark(std::string marked)
{
    const std::size_t caret = marked.find('|');
    if (caret != std::string::npos)
        return {marked.erase(caret, 1), caret, caret};
    const std::size_t from = marked.find('['), to = marked.find(']');
    if (from == std::string::npos || to == std::string::npos)
        throw std::invalid_argument("no span in " + marked);
    marked.erase(to, 1);
    marked.erase(from, 1);
    return {marked, from, to - 1};
}

struct EditCase {
    const char* name;
    std::string before;   // with the span marked
    std::string inserted;
    std::string after;    // with the caret marked by "|"
    std::size_t limit = 7;
    ringolo::edit::Accepts accepts = ringolo::edit::Accepts::AnyText;
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

// GoogleTest's names for the cases: their own, in letters, digits and underscores.
template <typename Case> std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class Edits : public testing::TestWithParam<EditCase> {};

TEST_P(Edits, LeaveTheTextAndCaret)
{
    const EditCase& c = GetParam();
    const Marked before = unmark(c.before);
    const Marked after = unmark(c.after);
    const auto outcome = applyEdit(before.text, before.from, before.to, c.inserted, c.limit, c.accepts);
    EXPECT_EQ(outcome.text, after.text);
    EXPECT_EQ(outcome.caret, after.from);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, Edits,
    testing::Values(EditCase{"into an empty box", "|", "1", "1|"},
                    EditCase{"at the start", "|12", "8", "8|12"},
                    EditCase{"between the digits", "1|2", "8", "18|2"},
                    EditCase{"at the end", "12|", "8", "128|"},
                    EditCase{"seventh", "123456|", "7", "1234567|"},
                    EditCase{"eighth at the end", "1234567|", "8", "1234567|"},
                    EditCase{"seven at once", "|", "1234567", "1234567|"},
                    EditCase{"eighth at the start", "|1234567", "8", "|1234567"},
                    EditCase{"eighth in the middle", "123|4567", "8", "123|4567"},
                    EditCase{"smiley as seventh", "123456|", smiley, "123456" + smiley + "|"},
                    EditCase{"smiley as eighth", "1234567|", smiley, "1234567|"},
                    EditCase{"over a selection", "1[23]4", "8", "18|4"},
                    EditCase{"over all of a full box", "[1234567]", "9", "9|"},
                    EditCase{"deleting a selection", "1[23]4", "", "1|4"},
                    EditCase{"deleting a character", "12[3]", "", "12|"},
                    // a mark joins the character before it: still seven
                    EditCase{"accent on the seventh", "1234567|", accent,
                             "1234567" + accent + "|"}),
    nameOf<EditCase>);

INSTANTIATE_TEST_SUITE_P(
    Pasting, Edits,
    testing::Values(
        EditCase{"two digits before one", "|1", "12\n", "12|1"},
        EditCase{"two digits before two", "|12", "12\n", "12|12"},
        EditCase{"inside, cut to the limit", "1[2]3456", " 12", "1 1|3456"},
        EditCase{"two smileys after six", "123456|", smiley + smiley, "123456" + smiley + "|"},
        EditCase{"two smileys after five", "12345|", smiley + smiley,
                 "12345" + smiley + smiley + "|"},
        EditCase{"accented letter as seventh", "123456|", "e" + accent,
                 "123456e" + accent + "|"},
        EditCase{"family as seventh", "123456|", family, "123456" + family + "|"},
        EditCase{"long text cut", "|", "1234" + smiley + "5678", "1234" + smiley + "56|"},
        // the two flags are one character each, not four or one
        EditCase{"three flags after five", "12345|", netherlands + belgium + netherlands,
                 "12345" + netherlands + belgium + "|"},
        // "8" would fit as a character but merges into none: "9" goes, "8" stays
        EditCase{"one fewer at a time", "123456|", "89", "1234568|"},
        EditCase{"over part of a longer text", "1000000000000[00]", smiley + smiley + smiley,
                 "1000000000000" + smiley + smiley + "|"}),
    nameOf<EditCase>);

INSTANTIATE_TEST_SUITE_P(
    BreaksAndTabs, Edits,
    testing::Values(EditCase{"line feed", "|", "12\n", "12|"},
                    EditCase{"carriage return and line feed", "|", "\r\n12\r\n", "12|"},
                    EditCase{"tabs", "|", "\t2,5\t\n", "2,5|"},
                    EditCase{"vertical tab", "|", "\v12\v", "12|"},
                    EditCase{"form feed", "|", "\f12\f", "12|"},
                    EditCase{"carriage return", "|", "\r12\r", "12|"},
                    EditCase{"next line", "|", "\u008512\u0085", "12|"},
                    EditCase{"line separator", "|", "\u202812\u2028", "12|"},
                    EditCase{"paragraph separator", "|", "\u202912\u2029", "12|"},
                    EditCase{"breaks first", "1|", "\r\n2", "12|"},
                    EditCase{"only a break", "12|", "\n", "12|"},
                    EditCase{"only breaks over a selection", "1[2]", "\t\n", "1|"},
                    EditCase{"a break inside stays", "|", "1\n2", "1\n2|"},
                    // the cut must not leave a break at the new end
                    EditCase{"cut before a break", "[1]23456", "1\n2", "1|23456"},
                    EditCase{"cut before CR LF", "12345[6]", "7\r\n8", "123457|"},
                    EditCase{"cut before two", "1[2]3456", "8\n\t9", "18|3456"},
                    EditCase{"cut before a line separator", "[1]23456", "1\u20282",
                             "1|23456"}),
    nameOf<EditCase>);

INSTANTIATE_TEST_SUITE_P(
    Characters, Edits,
    testing::Values(
        // the accent alone is replaced: e and 8 would be two characters, one too many
        EditCase{"typing over an accent", "12345e[" + accent + "]6", "8", "12345e|6"},
        EditCase{"deleting an accent", "12345e[" + accent + "]6", "", "12345e|6"},
        // splitting the family makes three characters of one: the box is full
        EditCase{"deleting a joiner of a full box",
                 "\U0001F468[\u200D]\U0001F469\u200D\U0001F467123456", "",
                 "\U0001F468|\u200D\U0001F469\u200D\U0001F467123456"},
        EditCase{"typing over a joiner of a full box",
                 "\U0001F468[\u200D]\U0001F469\u200D\U0001F467123456", "8",
                 "\U0001F468|\u200D\U0001F469\u200D\U0001F467123456"},
        EditCase{"deleting a joiner with room", "\U0001F468[\u200D]\U0001F469\u200D\U0001F467",
                 "", "\U0001F468|\U0001F469\u200D\U0001F467"},
        EditCase{"half a smiley inserted", "1|", "\xF0\x9F" "2", "12|"},
        EditCase{"a lone continuation byte", "1|", "\x80" "2\xBF", "12|"},
        EditCase{"an encoded surrogate", "12|", "\xED\xA0\x80", "12|"},
        EditCase{"ill-formed before the break", "|", "\xFF\n12", "12|"},
        EditCase{"ill-formed bytes in the box", "1\xFF" "2|", "3", "123|"},
        // a NUL goes like a byte that is no UTF-8: a Windows box cannot hold one
        EditCase{"a NUL typed", "1|", "\0"s, "1|"},
        EditCase{"a NUL before an accent", "|", "\0"s + accent, accent + "|", 1},
        EditCase{"a NUL among digits", "|", "1\0"s + "2", "12|"},
        EditCase{"a NUL in the box", "1\0"s + "2|", "3", "123|"},
        EditCase{"a NUL in a full box", "1\0"s + "234567|", "8", "1234567|"}),
    nameOf<EditCase>);

INSTANTIATE_TEST_SUITE_P(
    Limits, Edits,
    testing::Values(EditCase{"a longer text may not grow", "100000000000000|", "5",
                             "100000000000000|"},
                    EditCase{"a longer text may be rewritten", "10000000000000[0]", "5",
                             "100000000000005|"},
                    EditCase{"no limit: nothing added", "12|", "3", "12|", 0},
                    EditCase{"no limit: replacing", "1[2]", "3", "13|", 0},
                    EditCase{"limit of one", "|", "12", "1|", 1},
                    EditCase{"the largest limit", "|", "12", "12|", SIZE_MAX},
                    EditCase{"limit of one, one typed", "|", "1", "1|", 1},
                    // a joiner and a man join the smiley before them: one character, which fits
                    EditCase{"joining the character before, limit one", smiley + "|",
                             "\u200D\U0001F468" "1", smiley + "\u200D\U0001F468|", 1},
                    EditCase{"joining the character before, limit two", smiley + "|",
                             "\u200D\U0001F468" "1", smiley + "\u200D\U0001F468" "1|", 2},
                    // the paste is one character: half of it would make another flag, which fits
                    EditCase{"a flag is not cut in two", "\U0001F1E7|", netherlands, "\U0001F1E7|", 1},
                    // after half a flag the pairs shift; the paste is cut at one of its own boundaries
                    EditCase{"regional indicators shifting", "\U0001F1F3|",
                             "\U0001F1F1\U0001F1E7\U0001F1EA\U0001F1F3", "\U0001F1F3\U0001F1F1\U0001F1E7|", 2}),
    nameOf<EditCase>);

// The LED count's box: two digits, nothing else, whatever is typed or pasted.
constexpr auto digits = ringolo::edit::Accepts::Digits;
INSTANTIATE_TEST_SUITE_P(
    Digits, Edits,
    testing::Values(EditCase{"a digit", "|", "3", "3|", 2, digits},
                    EditCase{"a letter", "3|", "a", "3|", 2, digits},
                    EditCase{"a sign", "|3", "-", "|3", 2, digits},
                    EditCase{"a separator", "1|", ",", "1|", 2, digits},
                    EditCase{"digits among others, in order", "|", " 1a2\n", "12|", 2, digits},
                    EditCase{"a third digit", "12|", "3", "12|", 2, digits},
                    EditCase{"over the selection", "[12]", "x9", "9|", 2, digits},
                    // not a digit of the box's, though Unicode calls it one
                    EditCase{"an Arabic-Indic digit", "|", "\u0663", "|", 2, digits},
                    EditCase{"a fullwidth digit", "|", "\uFF13", "|", 2, digits},
                    EditCase{"deleting", "1[2]", "", "1|", 2, digits}),
    nameOf<EditCase>);

// Spans given as bytes: past the end, reversed, or inside a character.
struct SpanCase {
    const char* name;
    std::string before;
    std::size_t from, to;
    std::string inserted, after;
    std::size_t caret;
    friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class Spans : public testing::TestWithParam<SpanCase> {};

TEST_P(Spans, AreTakenAsTheRuleSays)
{
    const SpanCase& c = GetParam();
    const auto outcome = applyEdit(c.before, c.from, c.to, c.inserted, 7);
    EXPECT_EQ(outcome.text, c.after);
    EXPECT_EQ(outcome.caret, c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Spans,
    testing::Values(SpanCase{"from past the end", "1", 5, 9, "2", "12", 2},
                    SpanCase{"to past the end", "123", 1, 9, "", "1", 1},
                    SpanCase{"reversed", "1", 1, 0, "", "1", 1},
                    SpanCase{"from past the end of nothing, reversed", "", 1, 0, "", "", 0},
                    SpanCase{"from past the end, reversed", "1", 5, 0, "2", "12", 2},
                    SpanCase{"reversed inside", "123", 2, 1, "8", "1283", 3},
                    SpanCase{"second half of a smiley", smiley + "1", 2, 4, "", "1", 0},
                    SpanCase{"first half of a smiley", smiley + "1", 0, 2, "", "1", 0},
                    SpanCase{"inserting inside a smiley", smiley + "1", 2, 2, "x", "x1", 1},
                    SpanCase{"nothing inside a smiley", smiley + "1", 2, 2, "", smiley + "1", 0},
                    // the man's first half and the last half of U+10000 would make U+1F000
                    SpanCase{"halves of two characters", "\U0001F468\U00010000", 2, 6, "", "", 0},
                    SpanCase{"halves of two around one", "\U0001F468" "1\U00010000", 2, 7, "", "", 0},
                    SpanCase{"halves of two after a digit", "1\U0001F468\U00010000", 3, 7, "", "1", 1},
                    // half of the man's bytes: a joiner and two more characters are left
                    SpanCase{"half of the man of a full box", family + "123456", 2, 4, "",
                             family + "123456", 0},
                    SpanCase{"half of the man with room", family, 2, 4, "",
                             "\u200D\U0001F469\u200D\U0001F467", 0}),
    nameOf<SpanCase>);

struct CountCase {
    const char* name;
    std::string text;
    std::size_t characters;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class Counts : public testing::TestWithParam<CountCase> {};

TEST_P(Counts, AreGraphemeClusters) { EXPECT_EQ(characterCount(GetParam().text), GetParam().characters); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Counts,
    testing::Values(CountCase{"empty", "", 0}, CountCase{"two digits", "12", 2},
                    CountCase{"a letter and its accent", "e" + accent, 1},
                    CountCase{"an accent alone", accent, 1},
                    CountCase{"a family and a digit", family + "1", 2},
                    CountCase{"CR LF", "\r\n", 1}, CountCase{"LF CR", "\n\r", 2},
                    CountCase{"two flags and a letter", netherlands + belgium + "x", 3},
                    CountCase{"a stray byte", "\xFF", 0},
                    CountCase{"a stray byte between digits", "1\xFF" "2", 2},
                    CountCase{"a NUL between digits", "1\0"s + "2" + accent, 2},
                    CountCase{"a Hangul syllable of three jamo", "\u1100\u1161\u11A8", 1}),
    nameOf<CountCase>);

} // namespace
