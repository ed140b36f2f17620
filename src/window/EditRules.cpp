#include "window/EditRules.h"

#include "edit/EditRule.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

namespace ringolo::window {
namespace {

// UTF-8 of `text`; a lone surrogate has no character to encode and is left out.
std::string utf8Of(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()) * 3);
    const auto append = [&](char32_t c) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            append(QChar::surrogateToUcs4(c, text[++i]));
        else if (!c.isSurrogate())
            append(c.unicode());
    }
    return bytes;
}

// The byte offset in utf8Of(text) of the UTF-16 position `position` (taken into the text):
// between the two halves of a pair it is the middle of that character's four bytes.
std::size_t utf8Offset(const QString& text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    std::size_t offset = 0;
    for (qsizetype i = 0; i < position; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            offset += i + 1 < position ? 4 : 2;
            ++i;
        } else if (!QChar::isSurrogate(c))
            offset += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return offset;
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

EditRules::Edit EditRules::apply(const QString& before, qsizetype from, qsizetype to,
                                 const QString& inserted) const
{
    const edit::EditOutcome outcome =
        edit::applyEdit(utf8Of(before), utf8Offset(before, from), utf8Offset(before, to),
                        utf8Of(inserted), static_cast<std::size_t>(std::max(typedLimit_, 0)));
    const QString text = QString::fromStdString(outcome.text);
    return {text, static_cast<int>(
                      QString::fromUtf8(outcome.text.data(), static_cast<qsizetype>(outcome.caret))
                          .size())};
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
