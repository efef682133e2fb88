/*
 * Reads single JSON values into optionals, giving nullopt instead of a default when a value has
 * the wrong type, is blank or cannot be represented.
 */
#include "features/sports/domain/sports_strict_values.h"

#include <cmath>
#include <limits>

namespace SportsStrictValues {

std::optional<QString> text(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<int> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double rounded = std::round(value.toDouble());
    // Tested before the cast, because converting a double outside int's range is undefined
    // behaviour; 2.5 passes as 3, while 3e9 gives nullopt.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

std::optional<QDateTime> date(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(value.toVariant().toString(), Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional<QDateTime>(parsed.toUTC()) : std::nullopt;
}

} // namespace SportsStrictValues
