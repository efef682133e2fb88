#include "server/api_request.h"

#include <QJsonDocument>
#include <QJsonParseError>

QJsonObject ApiRequest::body() const
{
    if (m_raw.body.empty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(m_raw.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ApiError::badRequest(QStringLiteral("Request body must be a JSON object"));
    return document.object();
}

QString ApiRequest::requiredText(const QString &key) const
{
    const QJsonValue value = body().value(key);
    if (!value.isString())
        throw ApiError::badRequest(key + QStringLiteral(" must be a string"));
    return value.toString();
}

QString ApiRequest::pathPart(int index) const
{
    if (index < 0 || size_t(index) >= m_raw.matches.size())
        return {};
    return QString::fromStdString(m_raw.matches[size_t(index)].str());
}

QString ApiRequest::header(const char *name) const
{
    return QString::fromStdString(m_raw.get_header_value(name));
}

QString ApiRequest::query(const char *name) const
{
    return QString::fromStdString(m_raw.get_param_value(name));
}

QString ApiRequest::bearerToken() const
{
    const QString authorization = header("Authorization");
    const QLatin1String prefix("Bearer ");
    return authorization.startsWith(prefix) ? authorization.mid(prefix.size()).trimmed() : QString();
}
