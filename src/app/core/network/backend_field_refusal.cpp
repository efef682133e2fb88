/*
 * Rethrows the stored failure to learn its type, then takes the first word of each line in a 400
 * answer's "message" array as a field key. Other HTTP statuses, other exceptions and bodies of
 * another shape give an empty list.
 */
#include "core/network/backend_field_refusal.h"

#include "core/network/http_error.h"

#include <QJsonArray>
#include <QJsonObject>

namespace BackendFieldRefusal {

namespace {

QStringList fieldsOfAnswer(const HttpResponse &response)
{
    if (response.status != 400)
        return {};
    const std::optional<QJsonValue> body = decodeJsonValue(response.body);
    if (!body || !body->isObject())
        return {};
    // A single text is the request's fault as a whole, not a field's.
    const QJsonValue message = body->toObject().value(QStringLiteral("message"));
    QStringList fields;
    for (const QJsonValue &line : message.toArray()) {
        // "name must be set" gives "name"; a second line on the same field adds nothing.
        const QString field = line.toString().section(QLatin1Char(' '), 0, 0);
        if (!field.isEmpty() && !fields.contains(field))
            fields << field;
    }
    return fields;
}

} // namespace

QStringList fieldsOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        return error.response() ? fieldsOfAnswer(*error.response()) : QStringList{};
    } catch (...) {
    }
    return {};
}

} // namespace BackendFieldRefusal
