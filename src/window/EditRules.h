#pragma once

#include "edit/EditRule.h"

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;

namespace ringolo::window {

// The box's side of the edit rule (edit/EditRule.h): as the box's validator it sees every change
// that typing, pasting, dropping or an input method makes, finds the span it replaced, and
// rewrites it to what the rule allows. Text the program writes is let through whole.
//
// Qt counts positions in UTF-16 units, as edit/Utf16Edit.h does; a position inside a surrogate
// pair falls inside that character, so the rule drops what is left of it.
class EditRules : public QValidator {
    Q_OBJECT
public:
    explicit EditRules(QLineEdit& box, int typedLimit = 0);

    void setTypedLimit(int typedLimit) { typedLimit_ = typedLimit; }
    void setAccepts(edit::Accepts accepts) { accepts_ = accepts; }

    struct Edit {
        QString text;
        int cursor; // just after what was inserted
    };

    // `before` with the UTF-16 span [from, to) replaced by as much of `inserted` as the rule
    // allows; positions outside the text are taken as its ends.
    Edit apply(const QString& before, qsizetype from, qsizetype to, const QString& inserted) const;

    // Lets `text` through unchanged while `write` runs: the program's own texts, and edits that
    // apply() has already shaped.
    template <typename Write> void letThrough(const QString& text, Write write)
    {
        approved_ = text;
        write();
        approved_.reset();
    }

    State validate(QString& input, int& pos) const override;

private:
    void rememberEditStart();

    QLineEdit& box_;
    int typedLimit_;
    edit::Accepts accepts_ = edit::Accepts::AnyText;
    QString accepted_;        // what the box held before the change being validated
    qsizetype editStart_ = 0; // where the next edit can begin: the selection or the cursor
    mutable std::optional<QString> approved_;
};

} // namespace ringolo::window
