#include "features/profile/domain/profile_pin_policy.h"

#include <QRegularExpression>

bool isValidProfilePin(const QString &pin)
{
    if (pin.isEmpty())
        return true;
    // Anchored as a whole: a trailing line break is not a digit.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4,6}")));
    return digits.match(pin).hasMatch();
}
