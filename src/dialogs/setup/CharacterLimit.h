#pragma once

#include <QValidator>

class QLineEdit;

namespace nuvolar::dialogs {

// Refuses a text of more than `maxChars` characters in an edit field.
// Characters are counted as the menu model counts them (code points), so
// a character outside the Basic Multilingual Plane counts once and is
// never split, which QLineEdit's own length limit (UTF-16 units) would do.
// An edit or paste that would go beyond the limit is refused as a whole.
class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    CharacterLimit(qsizetype maxChars, QObject* parent);

    State validate(QString& text, int& position) const override;

    // Puts a limit of `maxChars` characters on `edit`.
    static void apply(QLineEdit& edit, qsizetype maxChars);

private:
    qsizetype maxChars_;
};

}  // namespace nuvolar::dialogs
