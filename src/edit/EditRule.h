#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a user's edit may leave in an input box, for the window and the page alike. Texts are
// UTF-8 and offsets count bytes; characters are grapheme clusters (utf8proc), so an accented
// letter or an emoji sequence counts as one.
namespace ringolo::edit {

// What a box lets the user put in it.
enum class Accepts {
    AnyText, // a number's box: the input check judges the text on "Bereken"
    Digits,  // a count's box: ASCII digits only; anything else inserted is dropped
};

struct EditOutcome {
    std::string text;
    std::size_t caret; // byte offset in `text`: just after what was inserted
};

// `before` with the bytes [from, to) replaced by as much of `inserted` as the rules allow:
// - line breaks and tabs at either end of `inserted` go, also where the cut below makes a new
//   end (as pasted from a terminal or a spreadsheet cell);
// - the result holds at most `limit` characters, or no more than `before` does when the program
//   wrote a longer text there; `inserted` is cut at one of its own character boundaries until
//   it fits, keeping as much as fits (what joins the character before it counts as one), and an
//   edit that cannot fit at all (a deletion that splits one character into several) leaves
//   `before` as it is, with the caret at `from`;
// - never half a character: bytes that are not well-formed UTF-8, in `inserted` or left where
//   an end of the span cuts into a character, are dropped (and what two ends leave never joins
//   into a new character);
// - no NUL (U+0000), which a Windows box cannot hold: it goes wherever it stands, as a byte
//   that is no UTF-8 does.
// - with `Accepts::Digits`, only the ASCII digits of `inserted` are put in, in their order.
// Offsets past the end are taken as the end, and a `to` before `from` as `from`.
EditOutcome applyEdit(std::string_view before, std::size_t from, std::size_t to,
                      std::string_view inserted, std::size_t limit,
                      Accepts accepts = Accepts::AnyText);

// The grapheme clusters in the well-formed part of `text`, without its NULs.
std::size_t characterCount(std::string_view text);

} // namespace ringolo::edit
