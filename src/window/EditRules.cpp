#include "window/EditRules.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ringolo::window {
namespace {

// Tabs and the characters that end a line (CR, LF and Unicode's other mandatory breaks).
bool isBreakOrTab(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

QString trimmedOfBreaks(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && isBreakOrTab(text[first]))
        ++first;
    while (last > first && isBreakOrTab(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString withoutHalfPairs(const QString& text)
{
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += text[i];
            whole += text[++i];
        } else if (!text[i].isSurrogate()) {
            whole += text[i];
        }
    }
    return whole;
}

// The UTF-16 length of the first `count` characters of `text`.
qsizetype lengthOfFirst(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype n = 0; n < count; ++n) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return end;
}

} // namespace

EditRules::EditRules(QLineEdit& box, int typedLimit)
    : QValidator(&box), box_(box), typedLimit_(typedLimit), accepted_(box.text())
{
    connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) {
        accepted_ = text;
        approved_.reset();
    });
    connect(&box, &QLineEdit::cursorPositionChanged, this, &EditRules::rememberEditStart);
    connect(&box, &QLineEdit::selectionChanged, this, &EditRules::rememberEditStart);
}

void EditRules::rememberEditStart()
{
    editStart_ = box_.hasSelectedText() ? box_.selectionStart() : box_.cursorPosition();
}

qsizetype EditRules::characters(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

EditRules::Edit EditRules::apply(const QString& before, qsizetype from, qsizetype to,
                                 QString inserted) const
{
    from = std::clamp<qsizetype>(from, 0, before.size());
    to = std::clamp<qsizetype>(to, from, before.size());
    inserted = withoutHalfPairs(trimmedOfBreaks(inserted));
    // A longer text that the program wrote may be shortened, not lengthened.
    const qsizetype allowed = std::max<qsizetype>(typedLimit_, characters(before));
    const auto compose = [&](qsizetype insertedLength) {
        // Cutting inside a pair of `before` leaves half of it: that half goes as well.
        return withoutHalfPairs(before.left(from) + inserted.left(insertedLength) +
                                before.mid(to));
    };

    // More characters than are allowed in all can never fit; then one fewer at a time, as a
    // character inserted next to another can merge with it.
    qsizetype keep = lengthOfFirst(inserted, allowed);
    QString text = compose(keep);
    while (keep > 0 && characters(text) > allowed) {
        keep = lengthOfFirst(inserted, characters(inserted.left(keep)) - 1);
        text = compose(keep);
    }
    if (characters(text) > allowed) // a deletion that splits a character in two
        return {before, static_cast<int>(from)};
    return {text, static_cast<int>(std::min(from + keep, text.size()))};
}

QValidator::State EditRules::validate(QString& input, int& pos) const
{
    if (approved_ && input == *approved_)
        return Acceptable;
    const QString& before = accepted_;
    if (input == before)
        return Acceptable;

    // The changed span: it starts no later than the edit could start and ends no earlier than
    // the cursor, which an edit leaves just after what it inserted.
    const qsizetype shorter = std::min(before.size(), input.size());
    qsizetype prefix = 0;
    const qsizetype prefixBound = std::min({shorter, editStart_, static_cast<qsizetype>(pos)});
    while (prefix < prefixBound && before[prefix] == input[prefix])
        ++prefix;
    qsizetype suffix = 0;
    const qsizetype suffixBound = std::min(shorter - prefix, input.size() - pos);
    while (suffix < suffixBound &&
           before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
        ++suffix;

    const Edit edit = apply(before, prefix, before.size() - suffix,
                            input.mid(prefix, input.size() - suffix - prefix));
    if (edit.text != input) {
        input = edit.text;
        pos = edit.cursor;
        approved_ = input; // Qt validates the rewritten text once more
    }
    return Acceptable;
}

} // namespace ringolo::window
