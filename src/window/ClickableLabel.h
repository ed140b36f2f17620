#pragma once

#include <QLabel>

#include <optional>

namespace ringolo::window {

// A label that reports a click: a left press and release both inside it. Given a focus policy
// it is a Tab stop: Space or Enter on it clicks, as on a button, and it shows the style's focus
// mark while it has the focus.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What a mouse click does; assistive technology presses the label through this.
    void click() { emit clicked(); }

    // A caption that opens and closes something is expandable: screen readers hear whether it
    // is open. None for the others.
    std::optional<bool> expanded() const { return expanded_; }
    void setExpanded(bool expanded);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    bool spaceDown_ = false;
    std::optional<bool> expanded_;
};

} // namespace ringolo::window
