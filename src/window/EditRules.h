#pragma once

#include <QString>
#include <QValidator>

#include <optional>

class QLineEdit;

namespace ringolo::window {

// What a user's edit may leave in a box: at most the typed limit in characters (grapheme
// clusters, not UTF-16 units), or no more than the box already holds when the program wrote a
// longer text; never half of a surrogate pair; and no line breaks or tabs at the ends of what
// was inserted, as pasted from a terminal or a spreadsheet cell.
//
// As the box's validator it sees every change that typing, pasting, dropping or an input method
// makes, and rewrites it to what the rules allow. Text the program writes is let through whole.
class EditRules : public QValidator {
    Q_OBJECT
public:
    explicit EditRules(QLineEdit& box, int typedLimit = 0);

    void setTypedLimit(int typedLimit) { typedLimit_ = typedLimit; }

    struct Edit {
        QString text;
        int cursor; // just after what was inserted
    };

    // `before` with [from, to) replaced by as much of `inserted` as the rules allow.
    Edit apply(const QString& before, qsizetype from, qsizetype to, QString inserted) const;

    // Lets `text` through unchanged while `write` runs: the program's own texts, and edits that
    // apply() has already shaped.
    template <typename Write> void letThrough(const QString& text, Write write)
    {
        approved_ = text;
        write();
        approved_.reset();
    }

    State validate(QString& input, int& pos) const override;

    static qsizetype characters(const QString& text);

private:
    void rememberEditStart();

    QLineEdit& box_;
    int typedLimit_;
    QString accepted_;        // what the box held before the change being validated
    qsizetype editStart_ = 0; // where the next edit can begin: the selection or the cursor
    mutable std::optional<QString> approved_;
};

} // namespace ringolo::window
