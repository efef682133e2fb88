/*
 * Picks the text form by the value's JSON type, leaving numbers, arrays and objects to Qt's
 * compact writer.
 */
#include "features/home/domain/json_value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString jsonValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // QJsonDocument takes only an array or object at its root, so the number is wrapped and
        // the brackets cut off: 7 is written as "[7]", mid(1) leaves "7]" and chopped(1) leaves
        // "7".
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}
