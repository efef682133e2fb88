/*
 * Reduces JSON strings, numbers and booleans to one text form that the integer and trimmed readers
 * build on, so a value of another type ends as empty text or none rather than as an error.
 */
#include "domain/sources/backend_json_rules.h"

#include "core/utils/text_spaces.h"

#include <cmath>

namespace BackendJson {

QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // A whole number goes through qint64 to print all its digits: 1500000 gives "1500000",
        // where the plain double form would give "1.5e+06".
        return number == std::trunc(number) ? QString::number(static_cast<qint64>(number)) : QString::number(number);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return {};
    }
}

std::optional<qint64> optionalInteger(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble())
        return static_cast<qint64>(std::trunc(value.toDouble()));
    bool ok = false;
    // Text must be an integer as a whole: "12" gives 12, while "12.5", a boolean or an array gives
    // none.
    const qint64 parsed = textOf(value).toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 integer(const QJsonValue &value)
{
    return optionalInteger(value).value_or(0);
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

std::optional<QString> trimmedText(const QJsonValue &value)
{
    const QString text = TextSpaces::trimmed(textOf(value));
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace BackendJson
