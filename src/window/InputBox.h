#pragma once

#include "window/EditRules.h"

#include <QLineEdit>

namespace ringolo::window {

// A single-line box whose limit applies to the user's edits only: text the program writes is
// shown whole, and the user may shorten it but not lengthen it past the limit. The limit counts
// characters, and what the user puts in follows EditRules however it arrives.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InputBox(QWidget* parent);

    void setTypedLimit(int typedLimit);
    void setAccepts(edit::Accepts accepts);
    void setProgramText(const QString& text);

    // A user's edit from outside the widget (the accessibility bus): [from, to) replaced by
    // `inserted`, under the same rules as typing.
    void userEdit(qsizetype from, qsizetype to, const QString& inserted);

    // Where the character at `offset` is drawn, in screen coordinates.
    QRect characterRect(int offset) const;

private:
    EditRules rules_;
};

} // namespace ringolo::window
