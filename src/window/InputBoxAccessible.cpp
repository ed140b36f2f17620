#include "window/InputBoxAccessible.h"

#include "window/InputBox.h"
#include "window/Modality.h"

namespace ringolo::window {

InputBoxAccessible::InputBoxAccessible(InputBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

InputBox* InputBoxAccessible::box() const { return static_cast<InputBox*>(widget()); }

bool InputBoxAccessible::blocked() const { return blockedByModalWindow(*box()); }

bool InputBoxAccessible::takesEdits() const { return !box()->isReadOnly() && !blocked(); }

void* InputBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State InputBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString InputBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(t);
}

void InputBoxAccessible::setText(QAccessible::Text t, const QString& text)
{
    // The bus writes a value when it finds no editable text; it is an edit all the same.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

void InputBoxAccessible::doAction(const QString& actionName)
{
    if (!blocked())
        QAccessibleWidget::doAction(actionName);
}

QString InputBoxAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int InputBoxAccessible::characterCount() const { return static_cast<int>(box()->text().size()); }

int InputBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void InputBoxAccessible::setCursorPosition(int position)
{
    if (!blocked())
        box()->setCursorPosition(position);
}

int InputBoxAccessible::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void InputBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

void InputBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void InputBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0 && !blocked())
        box()->deselect();
}

void InputBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && !blocked())
        box()->setSelection(startOffset, endOffset - startOffset);
}

QRect InputBoxAccessible::characterRect(int offset) const { return box()->characterRect(offset); }

int InputBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void InputBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The box scrolls to show its cursor.
    if (blocked())
        return;
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString InputBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset; // plain text: no attributes
    return {};
}

void InputBoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void InputBoxAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void InputBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (takesEdits())
        box()->userEdit(startOffset, endOffset, text);
}

QAccessibleInterface* InputBoxAccessible::create(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<InputBox*>(object))
        return new InputBoxAccessible(box);
    return nullptr;
}

} // namespace ringolo::window
