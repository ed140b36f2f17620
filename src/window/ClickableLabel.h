#pragma once

#include <QLabel>

namespace ringolo::window {

// A label that reports a click: a left press and release both inside it.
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

private:
    bool pressed_ = false;
};

} // namespace ringolo::window
