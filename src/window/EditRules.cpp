#include "window/EditRules.h"

#include "edit/EditRule.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

namespace ringolo::window {
namespace {

// `text` without the surrogates that have no other half: they encode no character.
QString wholeCharacters(QStringView text)
{
    QString whole;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            whole.append(text.sliced(i++, 2));
        else if (!text[i].isSurrogate())
            whole.append(text[i]);
    }
    return whole;
}

std::string utf8Of(QStringView text) { return wholeCharacters(text).toStdString(); }

// The byte offset in utf8Of(text) of the UTF-16 position `position`, taken into the text;
// between the two halves of a pair it falls inside that character's four bytes (any byte inside
// would do: the rule drops what is left of the character on either side).
std::size_t utf8Offset(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const bool insidePair = position > 0 && position < text.size() &&
                            text[position - 1].isHighSurrogate() && text[position].isLowSurrogate();
    return utf8Of(text.first(position)).size() + (insidePair ? 2 : 0);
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
