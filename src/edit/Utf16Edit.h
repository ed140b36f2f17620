#pragma once

#include "edit/EditRule.h"

#include <cstddef>
#include <string>
#include <string_view>

// The edit rule for boxes that count positions in UTF-16 units: the Qt window, the Windows
// window and the page's DOM. The rule itself works on UTF-8 (EditRule.h); this is the one
// translation between the two.
//
// A surrogate without its other half encodes no character and goes. A position between the two
// halves of a pair falls inside that character's four bytes, so the rule drops what is left of
// it on either side.
namespace ringolo::edit {

struct Utf16Outcome {
    std::u16string text;
    std::size_t caret; // UTF-16 units in `text`: just after what was inserted
};

// applyEdit over UTF-16: `before` with the units [from, to) replaced by as much of `inserted`
// as the rule allows. Positions past the end are taken as the end.
Utf16Outcome applyEdit(std::u16string_view before, std::size_t from, std::size_t to,
                       std::u16string_view inserted, std::size_t limit,
                       Accepts accepts = Accepts::AnyText);

// `text` as UTF-8, without its lone surrogates.
std::string utf8Of(std::u16string_view text);

// Well-formed UTF-8 (what the rule returns) as UTF-16; a malformed byte is skipped.
std::u16string utf16Of(std::string_view text);

// The byte offset in utf8Of(text) of the UTF-16 position `position`, taken into the text.
std::size_t utf8Offset(std::u16string_view text, std::size_t position);

// The UTF-16 position in utf16Of(text) of the byte offset `offset` of well-formed `text`.
std::size_t utf16Offset(std::string_view text, std::size_t offset);

} // namespace ringolo::edit
