/*
 * Holds the field rules that the models share. The print functions and TextForm build the text
 * form, the json functions turn absent values into JSON nulls, and the readers check the kind of
 * each value and throw ParseException through fail(). Each compare function has a hash function
 * that must follow the same idea of equality.
 */
#include "core/models/model_values.h"

#include "core/errors/app_exception.h"

#include <QJsonArray>

#include <cmath>

namespace ModelValues {

bool sameDateTime(const QDateTime &a, const QDateTime &b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // The instant alone is not enough: 12:00 UTC and 12:00 local time on a machine set to UTC are
    // the same moment but compare as different.
    return a.timeSpec() == b.timeSpec() && a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch();
}

// Mixes in just what sameDateTime looks at: validity, time spec and instant. All invalid values
// hash alike for a given seed.
size_t hashDateTime(const QDateTime &value, size_t seed)
{
    if (!value.isValid())
        return qHashMulti(seed, false);
    return qHashMulti(seed, true, int(value.timeSpec()), value.toMSecsSinceEpoch());
}

bool sameReal(const std::optional<double> &a, const std::optional<double> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    // Plain == is false for NaN against NaN, so that case is tested separately.
    return *a == *b || (std::isnan(*a) && std::isnan(*b));
}

size_t hashReal(const std::optional<double> &value, size_t seed)
{
    if (!value)
        return qHashMulti(seed, false);
    // NaNs can differ in their bits yet sameReal calls them equal, so they all feed in the same
    // constant.
    return std::isnan(*value) ? qHashMulti(seed, true, 0x7ff8) : qHashMulti(seed, true, *value);
}

// An absent text prints like a present text that reads "null"; the printed form cannot tell them
// apart.
QString printText(const QString &value)
{
    return value.isNull() ? QStringLiteral("null") : value;
}

QString printInt(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString printBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString printReal(const std::optional<double> &value)
{
    if (!value)
        return QStringLiteral("null");
    if (std::isnan(*value))
        return QStringLiteral("NaN");
    if (std::isinf(*value))
        return *value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Uses the fewest digits that still identify the value. Whole numbers get ".0" to show that
    // they are reals: 5 prints as "5.0", while 2.5 and 1e+25 stay as they are.
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString printDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return QStringLiteral("null");
    // Converted to local time, so the text depends on the machine's time zone and does not show
    // whether the value was held as UTC.
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// An absent list prints as "null" and an empty one as "[]".
QString printIntList(const std::optional<QList<qint64>> &values)
{
    if (!values)
        return QStringLiteral("null");
    QStringList parts;
    for (qint64 v : *values)
        parts << QString::number(v);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

TextForm::TextForm(const char *modelName) : m_text(QLatin1String(modelName) + QLatin1Char('(')) {}

// The separator goes before every field but the first. The value is added as given, without
// quoting, so a comma or bracket inside it looks like part of the form.
TextForm &TextForm::field(const char *name, const QString &printedValue)
{
    if (!m_first)
        m_text += QStringLiteral(", ");
    m_first = false;
    m_text += QLatin1String(name) + QStringLiteral(": ") + printedValue;
    return *this;
}

QString TextForm::finish() const
{
    return m_text + QLatin1Char(')');
}

QJsonValue jsonText(const QString &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QJsonValue jsonInt(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue jsonReal(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A UTC value ends in "Z", while a local one carries no offset and is read back as local time of
// the machine that reads it.
QJsonValue jsonDateTime(const QDateTime &value)
{
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}

namespace {

[[noreturn]] void fail(const char *model, const char *key, const char *expected)
{
    throw ParseException(QStringLiteral("%1.fromJson: \"%2\" must be %3")
                             .arg(QLatin1String(model), QLatin1String(key), QLatin1String(expected)));
}

bool isMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// Tries the exact integer first, because a double cannot hold every integer above 2^53:
// 9007199254740993 would come back as 9007199254740992. The smallest qint64 signals "not an
// integer"; if it is the real value, the path through double still returns it, as it is a power of
// two. Fractions are cut towards zero: 7.9 gives 7 and -7.9 gives -7.
qint64 truncatedInt(const QJsonValue &value)
{
    const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
    if (exact != std::numeric_limits<qint64>::min())
        return exact;
    return qint64(std::trunc(value.toDouble()));
}

QDateTime parseIso(const QString &text, const char *model, const char *key)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        fail(model, key, "an ISO-8601 date-time");
    return parsed;
}

} // namespace

// A missing key yields an undefined value, which is not a number, so this one test catches
// missing, null and wrong kinds alike. isDouble() is also true for whole numbers.
qint64 requiredInt(const QJsonObject &map, const char *model, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isDouble())
        fail(model, key, "a number");
    return truncatedInt(value);
}

QString requiredText(const QJsonObject &map, const char *model, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        fail(model, key, "a text");
    return value.toString();
}

QDateTime requiredDateTime(const QJsonObject &map, const char *model, const char *key)
{
    return parseIso(requiredText(map, model, key), model, key);
}

namespace {
// The value under `key` when it is given, checked to be of the expected kind; none when missing or null.
std::optional<QJsonValue> givenValue(const QJsonObject &map, const char *model, const char *key,
                                     bool (QJsonValue::*isKind)() const, const char *expected)
{
    // Absence is settled before the kind is checked, so null is accepted for any kind, while a
    // text "5" where a number is expected throws.
    const QJsonValue value = map.value(QLatin1String(key));
    if (isMissing(value))
        return std::nullopt;
    if (!(value.*isKind)())
        fail(model, key, expected);
    return value;
}
} // namespace

std::optional<qint64> optionalInt(const QJsonObject &map, const char *model, const char *key)
{
    const auto value = givenValue(map, model, key, &QJsonValue::isDouble, "a number");
    return value ? std::optional<qint64>(truncatedInt(*value)) : std::nullopt;
}

std::optional<double> optionalReal(const QJsonObject &map, const char *model, const char *key)
{
    const auto value = givenValue(map, model, key, &QJsonValue::isDouble, "a number");
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

QString optionalText(const QJsonObject &map, const char *model, const char *key)
{
    const auto value = givenValue(map, model, key, &QJsonValue::isString, "a text");
    if (!value)
        return QString();
    QString text = value->toString();
    // An empty text is present, so it must not read back as absent.
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

// No conversion takes place: 1 or "true" throws and does not count as true.
std::optional<bool> optionalBool(const QJsonObject &map, const char *model, const char *key)
{
    const auto value = givenValue(map, model, key, &QJsonValue::isBool, "a boolean");
    return value ? std::optional<bool>(value->toBool()) : std::nullopt;
}

QDateTime optionalDateTime(const QJsonObject &map, const char *model, const char *key)
{
    // Only a missing or null key gives an invalid date-time. An empty text is a present value that
    // does not parse, so it throws.
    const QString text = optionalText(map, model, key);
    return text.isNull() ? QDateTime() : parseIso(text, model, key);
}

} // namespace ModelValues
