/*
 * Converts JSON values to texts, numbers, dates and lists; a value of an unusable type becomes
 * empty, zero, false or none. The number readers also accept numbers written as text, and the list
 * readers skip elements they cannot use, so one bad entry does not lose the others.
 */
#include "features/catalog_v2/domain/catalog_v2_json.h"

#include "core/utils/iso_time.h"
#include "core/utils/text_spaces.h"

#include <cmath>

namespace {

// Casting a double outside the range of qint64 is undefined, so NaN, infinities and magnitudes
// from 9.2e18 (the limit is about 9.22e18) give none. Fractions are cut towards zero: -2.7 gives
// -2.
std::optional<qint64> truncated(double number)
{
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(number));
}

} // namespace

namespace CatalogV2Json {

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Goes through qint64 because the default double format keeps six significant digits and
        // would write 1234567 as 1.23457e+06. Fractions and larger numbers do get that format.
        if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

std::optional<QString> nullableText(const QJsonValue &value)
{
    const QString result = text(value);
    if (result.isEmpty() || result == QLatin1String("null"))
        return std::nullopt;
    return result;
}

std::optional<qint64> nullableInt(const QJsonValue &value)
{
    if (value.isDouble())
        return truncated(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    // The whole text must be a decimal integer: " 12 " gives 12, but the text 12.5 gives none,
    // whereas the JSON number 12.5 is cut to 12.
    const qint64 parsed = TextSpaces::trimmed(value.toString()).toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 integer(const QJsonValue &value)
{
    return nullableInt(value).value_or(0);
}

std::optional<double> nullableDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double parsed = TextSpaces::trimmed(value.toString()).toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

bool boolean(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

std::optional<QDateTime> dateTime(const QJsonValue &value)
{
    const std::optional<QString> raw = nullableText(value);
    return raw ? IsoTime::parseToLocal(*raw) : std::nullopt;
}

QJsonObject map(const QJsonValue &value)
{
    return value.toObject();
}

QStringList textList(const QJsonValue &value)
{
    QStringList texts;
    // toArray gives an empty array for a value of another type, so a missing list reads as an
    // empty one.
    for (const QJsonValue element : value.toArray()) {
        if (!element.isString())
            continue;
        const QString trimmed = TextSpaces::trimmed(element.toString());
        if (!trimmed.isEmpty())
            texts.append(trimmed);
    }
    return texts;
}

QList<qint64> intList(const QJsonValue &value)
{
    QList<qint64> numbers;
    for (const QJsonValue element : value.toArray())
        if (const std::optional<qint64> number = nullableInt(element))
            numbers.append(*number);
    return numbers;
}

QStringList genreNames(const QJsonValue &value)
{
    QStringList names;
    for (const QJsonValue element : value.toArray()) {
        // Uses the lenient text reader, so a bare number is kept as its digits; an object without
        // a name comes out empty and is dropped.
        const QString name = TextSpaces::trimmed(text(element.isObject() ? element.toObject().value(QLatin1String("name")) : element));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace CatalogV2Json
