#include "dialogs/setup/CharacterLimit.h"

#include <QLineEdit>

namespace nuvolar::dialogs {

CharacterLimit::CharacterLimit(qsizetype maxChars, QObject* parent) : QValidator(parent), maxChars_(maxChars) {}

QValidator::State CharacterLimit::validate(QString& text, int& /*position*/) const
{
    // Only texts longer than the limit in UTF-16 units can be too long.
    if (text.size() <= maxChars_) {
        return Acceptable;
    }
    return text.toUcs4().size() <= maxChars_ ? Acceptable : Invalid;
}

void CharacterLimit::apply(QLineEdit& edit, qsizetype maxChars)
{
    edit.setValidator(new CharacterLimit(maxChars, &edit));
}

}  // namespace nuvolar::dialogs
