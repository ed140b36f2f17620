#include "edit/EditRule.h"

#include <utf8proc.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace ringolo::edit {
namespace {

// Tabs and the characters that end a line (CR, LF and Unicode's other mandatory breaks).
bool isBreakOrTab(utf8proc_int32_t c)
{
    switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Calls `visit(codePoint, offset, length)` for each well-formed code point of `text`, in order,
// until it returns false; a byte that starts none is stepped over, and so is a NUL: a Windows
// box's text ends at one, so no edition's box can hold it.
template <typename Visit> void forEachCodePoint(std::string_view text, Visit visit)
{
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &c);
        if (length <= 0 || c == 0) {
            ++at;
            continue;
        }
        if (!visit(c, at, static_cast<std::size_t>(length)))
            return;
        at += static_cast<std::size_t>(length);
    }
}

std::string wellFormed(std::string_view text)
{
    std::string whole;
    whole.reserve(text.size());
    forEachCodePoint(text, [&](utf8proc_int32_t, std::size_t at, std::size_t length) {
        whole.append(text.substr(at, length));
        return true;
    });
    return whole;
}

// `text` (well-formed) from its first character that is no line break or tab. Those at its end
// go with the cut below, which never keeps one as the last of what is inserted.
std::string_view withoutLeadingBreaks(std::string_view text)
{
    std::size_t first = text.size();
    forEachCodePoint(text, [&](utf8proc_int32_t c, std::size_t at, std::size_t) {
        if (isBreakOrTab(c)) // keep looking
            return true;
        first = at;
        return false;
    });
    return text.substr(first);
}

// Where each of the first `most` (at least one) characters of `text` (well-formed) starts, and
// where the last of them ends: one offset more than there are characters.
std::vector<std::size_t> characterStarts(std::string_view text, std::size_t most)
{
    std::vector<std::size_t> starts{0};
    utf8proc_int32_t previous = -1, state = 0;
    forEachCodePoint(text, [&](utf8proc_int32_t c, std::size_t at, std::size_t) {
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, c, &state)) {
            starts.push_back(at);
            if (starts.size() > most)
                return false;
        }
        previous = c;
        return true;
    });
    if (starts.size() <= most && previous >= 0)
        starts.push_back(text.size());
    return starts;
}

bool startsWithBreakOrTab(std::string_view text)
{
    bool found = false;
    forEachCodePoint(text, [&](utf8proc_int32_t c, std::size_t, std::size_t) {
        found = isBreakOrTab(c);
        return false;
    });
    return found;
}

} // namespace

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    utf8proc_int32_t previous = -1, state = 0;
    forEachCodePoint(text, [&](utf8proc_int32_t c, std::size_t, std::size_t) {
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, c, &state))
            ++count;
        previous = c;
        return true;
    });
    return count;
}

EditOutcome applyEdit(std::string_view before, std::size_t from, std::size_t to,
                      std::string_view inserted, std::size_t limit, Accepts accepts)
{
    if (accepts == Accepts::Digits) {
        std::string digits;
        for (const char c : inserted)
            if (c >= '0' && c <= '9')
                digits += c;
        return applyEdit(before, from, to, digits, limit);
    }
    from = std::min(from, before.size());
    // Not std::clamp, whose crossed bounds are undefined: the span stays well defined on its
    // own, whatever becomes of the line above.
    to = std::max(std::min(to, before.size()), from);
    const std::string whole = wellFormed(inserted);
    const std::string_view insert = withoutLeadingBreaks(whole);
    // A longer text that the program wrote may be shortened, not lengthened.
    const std::size_t allowed = std::max(limit, characterCount(before));

    // What an end of the span leaves of a character it cuts goes; the parts left at the two ends
    // never join into another character.
    const std::string head = wellFormed(before.substr(0, from)), tail = wellFormed(before.substr(to));
    // `before` with the span replaced by the first `bytes` of `insert`. An empty span with nothing
    // put in leaves the text as it was.
    const auto compose = [&](std::size_t bytes) {
        std::string text = head;
        text.append(insert.substr(0, bytes));
        const std::size_t caret = text.size();
        if (from == to && bytes == 0)
            return EditOutcome{wellFormed(before), caret};
        text.append(tail);
        return EditOutcome{std::move(text), caret};
    };

    // More characters than one past those allowed never fit: in place, the first two can join
    // the character before them (a joiner, then an emoji after an emoji), no more of them
    // merge. Then one fewer at a time, as a character inserted next to another can merge with it.
    const std::size_t most = allowed < std::numeric_limits<std::size_t>::max() ? allowed + 1 : allowed;
    const std::vector<std::size_t> starts = characterStarts(insert, most);
    std::size_t kept = starts.size() - 1;
    EditOutcome outcome = compose(starts[kept]);
    while (kept > 0 && characterCount(outcome.text) > allowed)
        outcome = compose(starts[--kept]);
    // Nor may a line break or tab be the last of what is inserted, whether the text ended with
    // one or the cut made one its end.
    const std::size_t cut = kept;
    while (kept > 0 && startsWithBreakOrTab(insert.substr(starts[kept - 1])))
        --kept;
    if (kept != cut)
        outcome = compose(starts[kept]);
    if (characterCount(outcome.text) > allowed) // a deletion that splits a character in two
        return {wellFormed(before), head.size()};
    return outcome;
}

} // namespace ringolo::edit
