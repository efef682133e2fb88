#pragma once

// How each column type travels between C++ and SQLite, text forms and JSON: date-times as whole seconds
// in SQL and milliseconds in JSON, booleans as 0 and 1, reals in their shortest exact form.
#include "core/database/connection/sql_value.h"
#include "core/database/tables/table_description.h"

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace ValueConversion {

qint64 readInteger(const SqlValue &value, const ColumnDescription &column);
double readReal(const SqlValue &value, const ColumnDescription &column);
bool readBoolean(const SqlValue &value, const ColumnDescription &column);
QDateTime readDateTime(const SqlValue &value, const ColumnDescription &column);
QString readText(const SqlValue &value, const ColumnDescription &column);

template <typename T> T read(const SqlValue &value, const ColumnDescription &column)
{
    if constexpr (std::is_same_v<T, qint64>)
        return readInteger(value, column);
    else if constexpr (std::is_same_v<T, double>)
        return readReal(value, column);
    else if constexpr (std::is_same_v<T, bool>)
        return readBoolean(value, column);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return readDateTime(value, column);
    else
        return readText(value, column);
}

QString textForm(qint64 value);
QString textForm(double value);
QString textForm(bool value);
QString textForm(const QDateTime &value);
QString textForm(const QString &value);
template <typename T> QString textForm(const std::optional<T> &value)
{
    return value ? textForm(*value) : QStringLiteral("null");
}

QJsonValue toJson(qint64 value);
QJsonValue toJson(double value);
QJsonValue toJson(bool value);
QJsonValue toJson(const QDateTime &value);
QJsonValue toJson(const QString &value);
template <typename T> QJsonValue toJson(const std::optional<T> &value)
{
    return value ? toJson(*value) : QJsonValue(QJsonValue::Null);
}

// Reads a non-null JSON value; throws RowMappingException when its type does not fit.
qint64 integerFromJson(const QJsonValue &value, const QString &field);
double realFromJson(const QJsonValue &value, const QString &field);
bool booleanFromJson(const QJsonValue &value, const QString &field);
QDateTime dateTimeFromJson(const QJsonValue &value, const QString &field);
QString textFromJson(const QJsonValue &value, const QString &field);

template <typename T> T fromJson(const QJsonValue &value, const QString &field)
{
    if constexpr (std::is_same_v<T, qint64>)
        return integerFromJson(value, field);
    else if constexpr (std::is_same_v<T, double>)
        return realFromJson(value, field);
    else if constexpr (std::is_same_v<T, bool>)
        return booleanFromJson(value, field);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return dateTimeFromJson(value, field);
    else
        return textFromJson(value, field);
}

} // namespace ValueConversion
