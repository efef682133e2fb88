#pragma once

// One request to an "/api" route as its handler sees it: the JSON body, the parts of the path that the
// route's pattern captured, headers, and the signed-in account on routes that require one.
#include "server/api_error.h"

#include <httplib.h>

#include <QJsonObject>
#include <QString>

class ApiRequest {
public:
    ApiRequest(const httplib::Request &raw, QString accountId) : m_raw(raw), m_accountId(std::move(accountId)) {}

    // The body as a JSON object, an empty object for an empty body; a body that is not a JSON object is
    // refused with 400.
    QJsonObject body() const;
    // The text at `key` of the body; a missing or non-text value is refused with 400 "<key> must be a string".
    QString requiredText(const QString &key) const;
    // The `index`-th group (from 1) that the route's pattern captured.
    QString pathPart(int index) const;
    QString header(const char *name) const;
    QString query(const char *name) const;
    // The token after "Bearer " in the "Authorization" header, or empty.
    QString bearerToken() const;
    // The signed-in account on routes with Access::account; empty elsewhere.
    const QString &accountId() const { return m_accountId; }
    const httplib::Request &raw() const { return m_raw; }

private:
    const httplib::Request &m_raw;
    QString m_accountId;
};
