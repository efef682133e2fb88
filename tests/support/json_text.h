#pragma once

// JSON written in a test, as the value a parser receives: an object or an array.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

inline QJsonValue parsedJson(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}
