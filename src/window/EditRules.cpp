#include "window/EditRules.h"

#include "edit/Utf16Edit.h"

#include <QLineEdit>

#include <algorithm>
#include <string_view>

namespace ringolo::window {
namespace {

// QString's UTF-16, as the rule's translation takes it.
std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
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
    // Positions past the end are the rule's to take; those before the start are the start.
    const auto position = [](qsizetype at) { return static_cast<std::size_t>(std::max<qsizetype>(at, 0)); };
    const edit::Utf16Outcome outcome =
        edit::applyEdit(unitsOf(before), position(from), position(to), unitsOf(inserted),
                        static_cast<std::size_t>(std::max(typedLimit_, 0)), accepts_);
    return {QString::fromUtf16(outcome.text.data(), static_cast<qsizetype>(outcome.text.size())),
            static_cast<int>(outcome.caret)};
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
