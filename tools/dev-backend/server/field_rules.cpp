#include "server/field_rules.h"

#include "server/api_error.h"

#include <QUrl>

#include <cmath>

namespace FieldRules {

QString bounded(const QString &key, const QString &text, qsizetype maxLength)
{
    if (text.size() > maxLength)
        throw ApiError::invalidFields(
            {QStringLiteral("%1 must be shorter than or equal to %2 characters").arg(key).arg(maxLength)});
    return text;
}

QString checkedAddress(const QString &key, const QString &text)
{
    const QString address = bounded(key, text.trimmed());
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw ApiError::invalidFields({key + QStringLiteral(" must be a URL address")});
    return address;
}

QVariant nonNegativeInteger(const QJsonObject &body, const QString &key, bool required)
{
    const QJsonValue value = body.value(key);
    if (!required && (value.isNull() || value.isUndefined()))
        return QVariant();
    if (!value.isDouble() || value.toDouble() != std::trunc(value.toDouble()) || value.toDouble() < 0)
        throw ApiError::invalidFields({key + QStringLiteral(" must be a non-negative integer")});
    return qint64(value.toDouble());
}

} // namespace FieldRules
