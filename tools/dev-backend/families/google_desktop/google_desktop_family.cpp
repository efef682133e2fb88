#include "families/google_desktop/google_desktop_family.h"

#include "server/backend_log.h"
#include "server/clock_text.h"
#include "server/json_answer.h"
#include "server/secret_text.h"

#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

const QString kPending = QStringLiteral("pending");
const QString kAuthorized = QStringLiteral("authorized");
const QString kCompleted = QStringLiteral("completed");
const QString kFailed = QStringLiteral("failed");
const QString kExpired = QStringLiteral("expired");
const QString kDefaultGoogleEmail = QStringLiteral("google.user@orvik.test");

struct Flow {
    QString id;
    QString pollSecretHash;
    int loopbackPort = 0;
    QString status;
    QString error;
    QString exchangeCodeHash;
    QString accountId;
    qint64 expiresAtMs = 0;

    QString effectiveStatus() const
    {
        const bool open = status == kPending || status == kAuthorized;
        return open && ClockText::nowMs() > expiresAtMs ? kExpired : status;
    }
};

std::optional<Flow> findFlow(BackendDatabase::Session &db, const QString &id)
{
    const std::optional<BackendDatabase::Row> row = db.queryOne(
        QStringLiteral("SELECT id, poll_secret_hash, loopback_port, status, error, exchange_code_hash, account_id, "
                       "expires_at_ms FROM google_flows WHERE id = ?"),
        {id});
    if (!row)
        return std::nullopt;
    return Flow{row->at(0).toString(), row->at(1).toString(), row->at(2).toInt(),       row->at(3).toString(),
                row->at(4).toString(), row->at(5).toString(), row->at(6).toString(), row->at(7).toLongLong()};
}

Flow requiredFlow(BackendDatabase::Session &db, const QString &id)
{
    const std::optional<Flow> flow = findFlow(db, id);
    if (!flow)
        throw ApiError::notFound(QStringLiteral("Google sign-in flow not found"), QStringLiteral("GOOGLE_FLOW_NOT_FOUND"));
    return *flow;
}

ApiAnswer init(const ApiRequest &request, BackendContext &context)
{
    const QJsonValue port = request.body().value(QStringLiteral("loopbackPort"));
    if (!port.isDouble() || port.toInt() < 1 || port.toInt() > 65535)
        throw ApiError::invalidFields({QStringLiteral("loopbackPort must be a port number")});
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString pollSecret = SecretText::randomToken();
    const qint64 expires = ClockText::fromNow(context.options.googleFlowLifetime);
    context.database.run([&](BackendDatabase::Session &db) {
        db.execute(QStringLiteral("INSERT INTO google_flows (id, poll_secret_hash, loopback_port, status, expires_at_ms) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {id, SecretText::sha256(pollSecret), port.toInt(), kPending, expires});
    });
    return {200, QJsonObject{{QStringLiteral("flowId"), id},
                             {QStringLiteral("pollSecret"), pollSecret},
                             {QStringLiteral("authUrl"), context.origin + QStringLiteral("/oauth/google/authorize?flow=") + id},
                             {QStringLiteral("expiresAt"), ClockText::iso(expires)}}};
}

ApiAnswer poll(const ApiRequest &request, BackendContext &context)
{
    const QString id = request.requiredText(QStringLiteral("flowId"));
    const Flow flow = context.database.run([&](BackendDatabase::Session &db) { return requiredFlow(db, id); });
    if (!SecretText::sameSecret(SecretText::sha256(request.bearerToken()), flow.pollSecretHash))
        throw ApiError::unauthorized(QStringLiteral("Invalid poll secret"));
    QJsonObject answer{{QStringLiteral("status"), flow.effectiveStatus()}};
    if (flow.effectiveStatus() == kFailed)
        answer.insert(QStringLiteral("error"), flow.error);
    return {200, answer};
}

ApiAnswer exchange(const ApiRequest &request, BackendContext &context)
{
    const QString id = request.requiredText(QStringLiteral("flowId"));
    const QString code = request.requiredText(QStringLiteral("exchangeCode"));
    return context.database.run([&](BackendDatabase::Session &db) {
        const Flow flow = requiredFlow(db, id);
        if (flow.effectiveStatus() != kAuthorized || !SecretText::sameSecret(SecretText::sha256(code), flow.exchangeCodeHash))
            throw ApiError::badRequest(QStringLiteral("Invalid or expired exchange code"));
        const std::optional<Account> account = context.accounts.findById(db, flow.accountId);
        if (!account)
            throw ApiError::badRequest(QStringLiteral("Invalid or expired exchange code"));
        db.execute(QStringLiteral("UPDATE google_flows SET status = ?, exchange_code_hash = '' WHERE id = ?"), {kCompleted, id});
        return ApiAnswer{200, context.accounts.sessionJson(db, *account)};
    });
}

QString chooser(const QString &flowId, const QString &notice)
{
    return QStringLiteral("<p>This page stands in for Google's account chooser (development backend).</p><p>%1</p>"
                          "<form method=\"post\" action=\"/oauth/google/authorize\">"
                          "<input type=\"hidden\" name=\"flow\" value=\"%2\">"
                          "<p><input name=\"email\" value=\"%3\" size=\"30\"></p>"
                          "<p><button name=\"decision\" value=\"allow\">Continue</button> "
                          "<button name=\"decision\" value=\"deny\">Cancel</button></p></form>")
        .arg(notice.toHtmlEscaped(), flowId.toHtmlEscaped(), kDefaultGoogleEmail);
}

// The simulated provider: GET shows the chooser, POST decides and sends the browser back to the player.
void authorizePage(const httplib::Request &request, httplib::Response &response, BackendContext &context)
{
    const QString flowId = QString::fromStdString(request.get_param_value("flow"));
    const QString title = QStringLiteral("Sign in with Google");
    std::optional<Flow> flow = context.database.run([&](BackendDatabase::Session &db) { return findFlow(db, flowId); });
    if (!flow || flow->effectiveStatus() != kPending) {
        JsonAnswer::writePage(response, 410, title, QStringLiteral("<p>This sign-in has ended. Start again in Orvik Player.</p>"));
        return;
    }
    if (request.method == "GET") {
        JsonAnswer::writePage(response, 200, title, chooser(flowId, QStringLiteral("Choose the account to sign in with.")));
        return;
    }
    if (request.get_param_value("decision") != "allow") {
        context.database.run([&](BackendDatabase::Session &db) {
            db.execute(QStringLiteral("UPDATE google_flows SET status = ?, error = ? WHERE id = ?"),
                       {kFailed, QStringLiteral("Google sign-in was cancelled."), flowId});
        });
        JsonAnswer::writePage(response, 200, title, QStringLiteral("<p>Cancelled. You can close this page.</p>"));
        return;
    }
    const QString email = QString::fromStdString(request.get_param_value("email"));
    if (const QString problem = Accounts::emailProblem(email); !problem.isEmpty()) {
        JsonAnswer::writePage(response, 400, title, chooser(flowId, problem));
        return;
    }
    const QString code = SecretText::randomToken();
    context.database.run([&](BackendDatabase::Session &db) {
        std::optional<Account> account = context.accounts.findByEmail(db, email);
        if (!account)
            account = context.accounts.create(db, email, QString());
        db.execute(QStringLiteral("UPDATE google_flows SET status = ?, exchange_code_hash = ?, account_id = ? WHERE id = ?"),
                   {kAuthorized, SecretText::sha256(code), account->id, flowId});
    });
    BackendLog::line(QStringLiteral("google sign-in authorised for %1").arg(Accounts::normalizedEmail(email)));
    // Only ever the loopback address: the code never leaves the machine.
    QUrl callback(QStringLiteral("http://127.0.0.1:%1/google-oauth-callback").arg(flow->loopbackPort));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("flowId"), flowId);
    query.addQueryItem(QStringLiteral("code"), code);
    callback.setQuery(query);
    response.set_redirect(callback.toEncoded().toStdString(), 302);
}

void donePage(const httplib::Request &request, httplib::Response &response)
{
    const bool success = request.get_param_value("result") == "success";
    JsonAnswer::writePage(response, 200, success ? QStringLiteral("Signed in") : QStringLiteral("Sign-in failed"),
                          success ? QStringLiteral("<p>You are signed in. You can close this page and go back to Orvik Player.</p>")
                                  : QStringLiteral("<p>The sign-in did not complete. Try again in Orvik Player.</p>"));
}

} // namespace

void GoogleDesktopFamily::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS google_flows ("
                              " id TEXT PRIMARY KEY,"
                              " poll_secret_hash TEXT NOT NULL,"
                              " loopback_port INTEGER NOT NULL,"
                              " status TEXT NOT NULL,"
                              " error TEXT NOT NULL DEFAULT '',"
                              " exchange_code_hash TEXT NOT NULL DEFAULT '',"
                              " account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE,"
                              " expires_at_ms INTEGER NOT NULL)"));
}

void GoogleDesktopFamily::install(ApiRouter &router, BackendContext &context)
{
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/auth/google/desktop/init"), Access::apiKey, [ctx](const ApiRequest &r) { return init(r, *ctx); });
    router.post(QStringLiteral("/auth/google/desktop/poll"), Access::apiKey, [ctx](const ApiRequest &r) { return poll(r, *ctx); });
    router.post(QStringLiteral("/auth/google/desktop/exchange"), Access::apiKey,
                [ctx](const ApiRequest &r) { return exchange(r, *ctx); });
    router.page("GET", QStringLiteral("/api/auth/google/desktop/done"), donePage);
    const auto authorize = [ctx](const httplib::Request &request, httplib::Response &response) {
        authorizePage(request, response, *ctx);
    };
    router.page("GET", QStringLiteral("/oauth/google/authorize"), authorize);
    router.page("POST", QStringLiteral("/oauth/google/authorize"), authorize);
}
