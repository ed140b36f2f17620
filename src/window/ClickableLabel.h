#pragma once

#include <QLabel>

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
};

} // namespace ringolo::window
