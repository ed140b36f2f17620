#include "window/InputBox.h"

#include "window/InputBoxAccessible.h"

#include <QAccessible>
#include <QFontMetrics>

namespace ringolo::window {

InputBox::InputBox(QWidget* parent) : QLineEdit(parent), rules_(*this)
{
    static const bool accessible = // once per process
        (QAccessible::installFactory(&InputBoxAccessible::create), true);
    (void)accessible;
    setValidator(&rules_);
}

void InputBox::setTypedLimit(int typedLimit) { rules_.setTypedLimit(typedLimit); }

void InputBox::setAccepts(edit::Accepts accepts) { rules_.setAccepts(accepts); }

void InputBox::setProgramText(const QString& text)
{
    rules_.letThrough(text, [&] { setText(text); });
}

void InputBox::userEdit(qsizetype from, qsizetype to, const QString& inserted)
{
    const EditRules::Edit edit = rules_.apply(text(), from, to, inserted);
    rules_.letThrough(edit.text, [&] {
        setText(edit.text);
        setCursorPosition(edit.cursor);
    });
}

QRect InputBox::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the cursor, whose place takes the scrolling and the margins into account.
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {mapToGlobal(QPoint(x, cursor.top())),
            QSize(metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height())};
}

} // namespace ringolo::window
