/*
 * Filters a JSON value down to its object elements, in their order, and logs a warning naming the
 * actual type when a value is present but is no array.
 */
#include "core/providers/safe_cast_list.h"

#include "core/services/diagnostics_service.h"

#include <QJsonArray>

namespace {
QString typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return QStringLiteral("bool");
    case QJsonValue::Double:
        // JSON has one number type, so the variant tells them apart: 5 is held as a 64-bit integer
        // and reads "int", 5.5 reads "double".
        return value.toVariant().typeId() == QMetaType::LongLong ? QStringLiteral("int") : QStringLiteral("double");
    case QJsonValue::String:
        return QStringLiteral("String");
    case QJsonValue::Object:
        return QStringLiteral("Map");
    default:
        return QStringLiteral("Null");
    }
}
} // namespace

QList<QJsonObject> safeCastList(const QJsonValue &value, const QString &context)
{
    // An absent or null field counts as an empty list and leaves no log line.
    if (value.isNull() || value.isUndefined())
        return {};
    if (!value.isArray()) {
        diagnostics().warning(QStringLiteral("GENERAL"), QStringLiteral("[safeCastList] (%1) Expected List but got %2")
                                                             .arg(context, typeName(value)));
        return {};
    }
    QList<QJsonObject> objects;
    for (const QJsonValue &element : value.toArray()) {
        // For example [{"a":1}, 3, {"b":2}] gives two objects; the 3 is dropped without a log
        // line.
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}
