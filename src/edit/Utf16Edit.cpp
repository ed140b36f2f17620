#include "edit/Utf16Edit.h"

#include <utf8proc.h>

#include <algorithm>

namespace ringolo::edit {
namespace {

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool pairAt(std::u16string_view text, std::size_t i)
{
    return isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1]);
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed sequence at `text[at]` and its code point; 0 when none starts
// there (an overlong form, an encoded surrogate, past U+10FFFF, or cut off by the end).
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& c)
{
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + at,
                         static_cast<utf8proc_ssize_t>(text.size() - at), &code);
    if (length <= 0)
        return 0;
    c = static_cast<char32_t>(code);
    return static_cast<std::size_t>(length);
}

} // namespace

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pairAt(text, i)) {
            appendUtf8(out, 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (!isHigh(text[i]) && !isLow(text[i])) {
            appendUtf8(out, text[i]);
        }
    }
    return out;
}

std::u16string utf16Of(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(text, at, c);
        if (length == 0) {
            ++at;
            continue;
        }
        at += length;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::size_t utf8Offset(std::u16string_view text, std::size_t position)
{
    const std::size_t end = std::min(position, text.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (pairAt(text, i)) {
            offset += i + 1 < end ? 4 : 2; // between the halves: inside the character
            ++i;
        } else if (!isHigh(text[i]) && !isLow(text[i])) {
            offset += text[i] < 0x80 ? 1 : text[i] < 0x800 ? 2 : 3;
        }
    }
    return offset;
}

std::size_t utf16Offset(std::string_view text, std::size_t offset)
{
    return utf16Of(text.substr(0, std::min(offset, text.size()))).size();
}

Utf16Outcome applyEdit(std::u16string_view before, std::size_t from, std::size_t to,
                       std::u16string_view inserted, std::size_t limit, Accepts accepts)
{
    const EditOutcome outcome = applyEdit(utf8Of(before), utf8Offset(before, from),
                                          utf8Offset(before, to), utf8Of(inserted), limit, accepts);
    return {utf16Of(outcome.text), utf16Offset(outcome.text, outcome.caret)};
}

} // namespace ringolo::edit
