#include "window/InputBox.h"

#include <algorithm>

namespace ringolo::window {

InputBox::InputBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &InputBox::fitLimitToText);
}

void InputBox::setTypedLimit(int typedLimit)
{
    typedLimit_ = typedLimit;
    fitLimitToText();
}

void InputBox::setProgramText(const QString& text)
{
    setMaxLength(std::max(typedLimit_, static_cast<int>(text.size())));
    setText(text);
}

void InputBox::fitLimitToText()
{
    // Never below the current length, which would cut the text.
    setMaxLength(std::max(typedLimit_, static_cast<int>(text().size())));
}

} // namespace ringolo::window
