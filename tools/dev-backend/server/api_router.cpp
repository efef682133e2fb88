#include "server/api_router.h"

#include "server/backend_log.h"
#include "server/json_answer.h"
#include "server/secret_text.h"

namespace {

httplib::Server::Handler logged(const char *method, ApiRouter::PageHandler handler)
{
    return [method, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        handler(request, response);
        // The server fills in 200 after the handler when the handler set no status.
        const int status = response.status == -1 ? 200 : response.status;
        BackendLog::line(QStringLiteral("%1 %2 %3").arg(QLatin1String(method), QString::fromStdString(request.path)).arg(status));
    };
}

void registerRoute(httplib::Server &server, const char *method, const std::string &pattern,
                   httplib::Server::Handler handler)
{
    const std::string verb(method);
    if (verb == "GET")
        server.Get(pattern, std::move(handler));
    else if (verb == "POST")
        server.Post(pattern, std::move(handler));
    else if (verb == "PUT")
        server.Put(pattern, std::move(handler));
    else if (verb == "PATCH")
        server.Patch(pattern, std::move(handler));
    else
        server.Delete(pattern, std::move(handler));
}

} // namespace

ApiRouter::ApiRouter(httplib::Server &server, BackendContext &context) : m_server(server), m_context(context) {}

void ApiRouter::get(const QString &pattern, Access access, Handler handler)
{
    add("GET", pattern, access, std::move(handler));
}

void ApiRouter::post(const QString &pattern, Access access, Handler handler)
{
    add("POST", pattern, access, std::move(handler));
}

void ApiRouter::put(const QString &pattern, Access access, Handler handler)
{
    add("PUT", pattern, access, std::move(handler));
}

void ApiRouter::patch(const QString &pattern, Access access, Handler handler)
{
    add("PATCH", pattern, access, std::move(handler));
}

void ApiRouter::remove(const QString &pattern, Access access, Handler handler)
{
    add("DELETE", pattern, access, std::move(handler));
}

void ApiRouter::page(const char *method, const QString &path, PageHandler handler)
{
    registerRoute(m_server, method, path.toStdString(), logged(method, std::move(handler)));
}

void ApiRouter::add(const char *method, const QString &pattern, Access access, Handler handler)
{
    const std::string full = std::string(kApiPrefix) + pattern.toStdString();
    registerRoute(m_server, method, full,
                  logged(method, [this, access, handler = std::move(handler)](const httplib::Request &request,
                                                                              httplib::Response &response) {
                      answer(request, response, access, [&](const ApiRequest &apiRequest) {
                          const ApiAnswer result = handler(apiRequest);
                          JsonAnswer::write(response, result.status, result.body);
                      });
                  }));
}

void ApiRouter::getRaw(const QString &pattern, Access access, RawHandler handler)
{
    const std::string full = std::string(kApiPrefix) + pattern.toStdString();
    registerRoute(m_server, "GET", full,
                  logged("GET", [this, access, handler = std::move(handler)](const httplib::Request &request,
                                                                            httplib::Response &response) {
                      answer(request, response, access, [&](const ApiRequest &apiRequest) { handler(apiRequest, response); });
                  }));
}

void ApiRouter::answer(const httplib::Request &request, httplib::Response &response, Access access,
                       const std::function<void(const ApiRequest &)> &write)
{
    try {
        const ApiRequest apiRequest(request, checkAccess(request, access));
        write(apiRequest);
    } catch (const ApiError &error) {
        JsonAnswer::writeError(response, error);
    } catch (const std::exception &error) {
        BackendLog::line(QStringLiteral("internal error on %1: %2").arg(QString::fromStdString(request.path),
                                                                        QString::fromUtf8(error.what())));
        JsonAnswer::writeError(response, ApiError(500, QStringLiteral("Internal server error")));
    }
}

QString ApiRouter::checkAccess(const httplib::Request &request, Access access) const
{
    if (!SecretText::sameSecret(QString::fromStdString(request.get_header_value("apikey")), m_context.options.apiKey))
        throw ApiError::forbidden(QStringLiteral("Invalid API key"), QStringLiteral("API_KEY_INVALID"));
    if (access != Access::account)
        return {};
    const QString token = ApiRequest(request, {}).bearerToken();
    const std::optional<QString> account = m_context.database.run(
        [&](BackendDatabase::Session &db) { return m_context.tokens.accountOfAccessToken(db, token); });
    if (!account)
        throw ApiError::unauthorized();
    return *account;
}
