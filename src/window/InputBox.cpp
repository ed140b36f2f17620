#include "window/InputBox.h"

namespace ringolo::window {

InputBox::InputBox(QWidget* parent, int typedLimit) : QLineEdit(parent), rules_(*this, typedLimit)
{
    setValidator(&rules_);
}

void InputBox::setProgramText(const QString& text)
{
    rules_.letThrough(text, [&] { setText(text); });
}

} // namespace ringolo::window
