#include "core/database/tables/value_conversion.h"

#include "core/database/connection/database_errors.h"

#include <array>
#include <chrono>
#include <cmath>

namespace ValueConversion {

namespace {
[[noreturn]] void throwUnreadable(const ColumnDescription &column, const SqlValue &value)
{
    throw RowMappingException(
        QStringLiteral("Cannot read the value '%1' of column %2").arg(value.toText(), column.name()));
}

[[noreturn]] void throwWrongJson(const QString &field)
{
    throw RowMappingException(QStringLiteral("The JSON value of %1 has the wrong type").arg(field));
}

// A local date-time from epoch seconds. Each conversion asks the C library for the zone, which checks
// the zone file on disk every time; rows come in runs that share their seconds (an import stamps a
// whole list within a few), so each thread keeps its recent conversions for a second: a change of the
// system zone still shows that soon.
QDateTime localDateTime(qint64 secs)
{
    using Clock = std::chrono::steady_clock;
    struct Conversion {
        qint64 secs = 0;
        Clock::time_point madeAt{};
        QDateTime value;
    };
    constexpr std::chrono::seconds kKeptFor{1};
    constexpr size_t kKept = 16;
    thread_local std::array<Conversion, kKept> recent;
    Conversion &slot = recent[size_t(secs) % kKept];
    const Clock::time_point now = Clock::now();
    if (slot.secs != secs || slot.value.isNull() || now - slot.madeAt >= kKeptFor)
        slot = Conversion{secs, now, QDateTime::fromSecsSinceEpoch(secs)};
    return slot.value;
}

QDateTime parseIsoDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed;
}
} // namespace

qint64 readInteger(const SqlValue &value, const ColumnDescription &column)
{
    if (value.isInteger())
        return value.integer();
    if (value.isReal())
        return qint64(std::trunc(value.real()));
    if (value.isText()) {
        bool ok = false;
        const qint64 parsed = value.text().trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    throwUnreadable(column, value);
}

double readReal(const SqlValue &value, const ColumnDescription &column)
{
    if (value.isReal())
        return value.real();
    if (value.isInteger())
        return double(value.integer());
    if (value.isText()) {
        bool ok = false;
        const double parsed = value.text().trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    throwUnreadable(column, value);
}

bool readBoolean(const SqlValue &value, const ColumnDescription &column)
{
    return readInteger(value, column) != 0;
}

QDateTime readDateTime(const SqlValue &value, const ColumnDescription &column)
{
    if (value.isText()) {
        const QDateTime parsed = parseIsoDateTime(value.text());
        if (!parsed.isValid())
            throwUnreadable(column, value);
        return localDateTime(parsed.toSecsSinceEpoch());
    }
    return localDateTime(readInteger(value, column));
}

QString readText(const SqlValue &value, const ColumnDescription &)
{
    return value.toText();
}

QString textForm(qint64 value)
{
    return QString::number(value);
}

QString textForm(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QLatin1String(".0");
    return text;
}

QString textForm(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString textForm(const QDateTime &value)
{
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString textForm(const QString &value)
{
    return value;
}

QJsonValue toJson(qint64 value)
{
    return QJsonValue(value);
}

QJsonValue toJson(double value)
{
    return QJsonValue(value);
}

QJsonValue toJson(bool value)
{
    return QJsonValue(value);
}

QJsonValue toJson(const QDateTime &value)
{
    return QJsonValue(value.toMSecsSinceEpoch());
}

QJsonValue toJson(const QString &value)
{
    return QJsonValue(value);
}

qint64 integerFromJson(const QJsonValue &value, const QString &field)
{
    if (!value.isDouble())
        throwWrongJson(field);
    const double number = value.toDouble();
    if (number != std::trunc(number))
        throwWrongJson(field);
    return value.toInteger();
}

double realFromJson(const QJsonValue &value, const QString &field)
{
    if (!value.isDouble())
        throwWrongJson(field);
    return value.toDouble();
}

bool booleanFromJson(const QJsonValue &value, const QString &field)
{
    if (!value.isBool())
        throwWrongJson(field);
    return value.toBool();
}

QDateTime dateTimeFromJson(const QJsonValue &value, const QString &field)
{
    if (value.isDouble()) {
        const double millis = value.toDouble();
        // QDateTime covers far more than this; beyond it a count is not a date anyone stored.
        constexpr double kLimit = 8.64e15;
        if (millis != std::trunc(millis) || std::abs(millis) > kLimit)
            throwWrongJson(field);
        return QDateTime::fromMSecsSinceEpoch(value.toInteger());
    }
    if (value.isString()) {
        const QDateTime parsed = parseIsoDateTime(value.toString());
        if (parsed.isValid())
            return parsed;
    }
    throwWrongJson(field);
}

QString textFromJson(const QJsonValue &value, const QString &field)
{
    if (!value.isString())
        throwWrongJson(field);
    return value.toString();
}

} // namespace ValueConversion
