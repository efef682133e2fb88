#pragma once

// The lenient readers of the catalogue's JSON answers: each takes a value of any type and never fails,
// so that a record can be built from whatever the backend sent.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace CatalogV2Json {

// The value's text form: a text as it is, an integral number as its digits, a boolean as true/false;
// empty for anything else.
QString text(const QJsonValue &value);
// None when absent, empty or the text "null"; not trimmed.
std::optional<QString> nullableText(const QJsonValue &value);
std::optional<qint64> nullableInt(const QJsonValue &value);
// 0 where `nullableInt` gives none.
qint64 integer(const QJsonValue &value);
std::optional<double> nullableDouble(const QJsonValue &value);
// True only for the JSON literal true.
bool boolean(const QJsonValue &value);
std::optional<QDateTime> dateTime(const QJsonValue &value);
QJsonObject map(const QJsonValue &value);
// Text elements, trimmed, empty ones dropped.
QStringList textList(const QJsonValue &value);
QList<qint64> intList(const QJsonValue &value);
// Elements, or their "name" for objects, trimmed; empty ones dropped.
QStringList genreNames(const QJsonValue &value);

template <typename Record> QList<Record> objectList(const QJsonValue &value)
{
    QList<Record> records;
    for (const QJsonValue element : value.toArray())
        if (element.isObject())
            records.append(Record::fromJson(element.toObject()));
    return records;
}

} // namespace CatalogV2Json
