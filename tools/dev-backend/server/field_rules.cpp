/*
 * Checks single request values and either returns them in the form to store or throws the
 * rejected-field error. The alias functions share one stored form, a compact JSON array text:
 * `aliasesText` makes it from a request, `joinedAliases` merges two of them, and `aliasesOf` reads
 * it back.
 */
#include "server/field_rules.h"

#include "server/api_error.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace FieldRules {

QString bounded(const QString &key, const QString &text, qsizetype maxLength)
{
    // The limit is inclusive and counts UTF-16 units: with the default, 2048 pass and 2049 are
    // refused.
    if (text.size() > maxLength)
        throw ApiError::invalidFields(
            {QStringLiteral("%1 must be shorter than or equal to %2 characters").arg(key).arg(maxLength)});
    return text;
}

QString checkedAddress(const QString &key, const QString &text)
{
    // Trimmed before measuring, so surrounding blanks don't count. The trimmed text itself is
    // returned, not a form rewritten by QUrl.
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
    // A required field that is missing or null falls through to the number check and is refused
    // there.
    if (!required && (value.isNull() || value.isUndefined()))
        return QVariant();
    // 5 and 5.0 both pass as 5, while 2.5, -1 and the text "5" are refused.
    if (!value.isDouble() || value.toDouble() != std::trunc(value.toDouble()) || value.toDouble() < 0)
        throw ApiError::invalidFields({key + QStringLiteral(" must be a non-negative integer")});
    return qint64(value.toDouble());
}

QString aliasesText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("[]");
    const auto refused = [&] { return ApiError::invalidFields({key + QStringLiteral(" must be a list of at most %1 strings").arg(kMaxAliases)}); };
    if (!value.isArray() || value.toArray().size() > kMaxAliases)
        throw refused();
    QJsonArray aliases;
    for (const QJsonValue &alias : value.toArray()) {
        if (!alias.isString())
            throw refused();
        aliases.append(bounded(key, alias.toString()));
    }
    return QString::fromUtf8(QJsonDocument(aliases).toJson(QJsonDocument::Compact));
}

QJsonArray aliasesOf(const QVariant &stored)
{
    // Text that doesn't parse as a JSON array also reads as an empty list.
    return stored.isNull() ? QJsonArray() : QJsonDocument::fromJson(stored.toString().toUtf8()).array();
}

QString joinedAliases(const QVariant &stored, const QString &pushed)
{
    QStringList aliases;
    for (const QJsonValue &alias : aliasesOf(stored))
        aliases.append(alias.toString());
    for (const QJsonValue &alias : QJsonDocument::fromJson(pushed.toUtf8()).array()) {
        // Removing before appending moves a pushed alias to the end, where the newest stand:
        // stored [a, b, c] with pushed [b, d] gives [a, c, b, d].
        aliases.removeAll(alias.toString());
        aliases.append(alias.toString());
    }
    // Cuts from the front, the oldest end: 18 aliases start at index 2 and keep 16, while 16 or
    // fewer start at 0.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(aliases.mid(std::max<qsizetype>(0, aliases.size() - kMaxAliases))))
                                 .toJson(QJsonDocument::Compact));
}

} // namespace FieldRules
