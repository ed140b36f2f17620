#include "window/ClickableLabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace ringolo::window {

void ClickableLabel::setExpanded(bool expanded)
{
    const bool changed = expanded_ && *expanded_ != expanded;
    expanded_ = expanded;
    if (changed) {
        QAccessible::State states;
        states.expanded = true;
        states.collapsed = true;
        QAccessibleStateChangeEvent event(this, states);
        QAccessible::updateAccessibility(&event);
    }
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        this->click();
}

// As a push button takes them: Space clicks when it is let go, Enter when it goes down. A held
// key clicks once, or the tolerance would flicker between its two values.
void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            spaceDown_ = true;
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    default: QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        if (std::exchange(spaceDown_, false))
            click();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void ClickableLabel::focusOutEvent(QFocusEvent* event)
{
    spaceDown_ = false; // a Space let go elsewhere clicks nothing here
    QLabel::focusOutEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The dotted focus rectangle on the box's edge, in the palette's text colour: the style's
    // own (Fusion's tinted frame) all but vanishes on a dark palette. Only the part the window
    // shows is framed: the credit caption's box reaches past its right edge.
    QRect mark = rect();
    if (const QWidget* parent = parentWidget())
        mark &= QRect(mapFromParent(QPoint(0, 0)), parent->size());
    const QBrush dots(palette().color(foregroundRole()), Qt::Dense4Pattern);
    QPainter painter(this);
    painter.fillRect(QRect(mark.left(), mark.top(), mark.width(), 1), dots);
    painter.fillRect(QRect(mark.left(), mark.bottom(), mark.width(), 1), dots);
    painter.fillRect(QRect(mark.left(), mark.top(), 1, mark.height()), dots);
    painter.fillRect(QRect(mark.right(), mark.top(), 1, mark.height()), dots);
}

} // namespace ringolo::window
