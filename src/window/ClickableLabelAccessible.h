#pragma once

#include <QAccessibleWidget>

namespace ringolo::window {

class ClickableLabel;

// Offers a clickable label's click to assistive technology as its press action.
class ClickableLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickableLabelAccessible(ClickableLabel* label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // For QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);
};

} // namespace ringolo::window
