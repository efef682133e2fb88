#include "features/catalog_v2/data/catalog_v2_error_answers.h"

#include "core/network/http_error.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject body(const HttpError &error)
{
    if (!error.response())
        return {};
    const std::optional<QJsonValue> value = decodeJsonValue(error.response()->body);
    return value ? value->toObject() : QJsonObject();
}

} // namespace

namespace CatalogV2ErrorAnswers {

const HttpError *answered(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        return error.response() ? &error : nullptr;
    } catch (...) {
        return nullptr;
    }
}

std::optional<int> status(const HttpError &error)
{
    return error.response() ? std::optional<int>(error.response()->status) : std::nullopt;
}

bool hasCode(const HttpError &error, int expectedStatus, const QString &code)
{
    const QJsonValue value = body(error).value(QLatin1String("code"));
    return status(error) == expectedStatus && value.isString() && value.toString() == code;
}

bool hasTextCode(const HttpError &error)
{
    return body(error).value(QLatin1String("code")).isString();
}

QString message(const HttpError &error)
{
    const QJsonValue value = body(error).value(QLatin1String("message"));
    if (value.isString())
        return value.toString();
    QStringList parts;
    for (const QJsonValue part : value.toArray())
        if (part.isString())
            parts.append(part.toString());
    return parts.join(QLatin1Char(' '));
}

} // namespace CatalogV2ErrorAnswers
