#pragma once

// The routes of the development backend. API routes live under "/api"; each says what it requires:
//     router.post("/auth/login", Access::apiKey, [&](const ApiRequest &request) { ... return ApiAnswer{...}; });
//     router.get("/profiles/([^/]+)", Access::account, ...);   // request.accountId(), request.pathPart(1)
// The router checks the "apikey" header and the bearer token before the handler runs, answers an
// ApiError (or any other exception, as 500) in the backend's error form, and logs one line per request.
// Pages that a browser opens carry no key and are registered with `page`.
#include "server/api_request.h"
#include "server/backend_context.h"

#include <QJsonValue>

#include <functional>

enum class Access {
    // The "apikey" header only.
    apiKey,
    // The key and a valid access token: "Authorization: Bearer <access token>".
    account,
};

struct ApiAnswer {
    int status = 200;
    // An object or an array; anything else is sent as an empty object.
    QJsonValue body;
};

class ApiRouter {
public:
    using Handler = std::function<ApiAnswer(const ApiRequest &)>;
    // Writes the answer itself, for bodies that are not JSON.
    using RawHandler = std::function<void(const ApiRequest &, httplib::Response &)>;
    using PageHandler = std::function<void(const httplib::Request &, httplib::Response &)>;

    static constexpr const char *kApiPrefix = "/api";

    ApiRouter(httplib::Server &server, BackendContext &context);

    // `pattern` follows "/api" and is a regular expression over the whole path.
    void get(const QString &pattern, Access access, Handler handler);
    void post(const QString &pattern, Access access, Handler handler);
    void put(const QString &pattern, Access access, Handler handler);
    void patch(const QString &pattern, Access access, Handler handler);
    void remove(const QString &pattern, Access access, Handler handler);
    // A GET route whose handler writes its own answer; access and errors are checked as for the others.
    void getRaw(const QString &pattern, Access access, RawHandler handler);

    // A browser page at `path` (a full path, regular expression); no key is checked.
    void page(const char *method, const QString &path, PageHandler handler);

private:
    void add(const char *method, const QString &pattern, Access access, Handler handler);
    void answer(const httplib::Request &request, httplib::Response &response, Access access,
                const std::function<void(const ApiRequest &)> &write);
    QString checkAccess(const httplib::Request &request, Access access) const;

    httplib::Server &m_server;
    BackendContext &m_context;
};
