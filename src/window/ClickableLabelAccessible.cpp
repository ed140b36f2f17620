#include "window/ClickableLabelAccessible.h"

#include "window/ClickableLabel.h"

namespace ringolo::window {

ClickableLabelAccessible::ClickableLabelAccessible(ClickableLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

QString ClickableLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const ClickableLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State ClickableLabelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (const std::optional<bool> expanded = static_cast<const ClickableLabel*>(widget())->expanded()) {
        s.expandable = true;
        s.expanded = *expanded;
        s.collapsed = !*expanded;
    }
    return s;
}

QStringList ClickableLabelAccessible::actionNames() const { return {pressAction()}; }

void ClickableLabelAccessible::doAction(const QString& actionName)
{
    // Queued, as a button's press is: a message box opened inside the request would hold back
    // its reply to the screen reader until the box is closed.
    if (actionName == pressAction())
        QMetaObject::invokeMethod(static_cast<ClickableLabel*>(widget()), &ClickableLabel::click,
                                  Qt::QueuedConnection);
}

QAccessibleInterface* ClickableLabelAccessible::create(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<ClickableLabel*>(object))
        return new ClickableLabelAccessible(label);
    return nullptr;
}

} // namespace ringolo::window
