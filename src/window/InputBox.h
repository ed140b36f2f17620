#pragma once

#include <QLineEdit>

namespace ringolo::window {

// A single-line box whose limit applies to typing only: text the program writes is shown whole,
// and the user may shorten it but not lengthen it past the limit.
class InputBox : public QLineEdit {
public:
    explicit InputBox(QWidget* parent);

    void setTypedLimit(int typedLimit);
    void setProgramText(const QString& text);

private:
    void fitLimitToText();

    int typedLimit_ = 0;
};

} // namespace ringolo::window
