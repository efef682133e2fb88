/*
 * Keeps each device sign-in as one row of device_logins and moves its status from pending through
 * opened and approved to consumed, or aside to denied or cancelled. The device's own calls go
 * through ownRequest(), which needs the row's id and its secret. The approving side goes through
 * waitingRequest(), which finds the row by the typed code and accepts it only while it still
 * waits. Both read the status through DeviceLogin, which works out expiry when asked, and
 * setStatus() makes the later status changes. session() hands out the account session and consumes
 * the row in the same database run.
 */
#include "families/device_logins/device_login_family.h"

#include "server/backend_log.h"
#include "server/clock_text.h"
#include "server/json_answer.h"
#include "server/secret_text.h"

#include <QUrl>
#include <QUuid>

namespace {

constexpr int kCreated = 201;
const QString kPending = QStringLiteral("pending");
const QString kOpened = QStringLiteral("opened");
const QString kApproved = QStringLiteral("approved");
const QString kConsumed = QStringLiteral("consumed");
const QString kDenied = QStringLiteral("denied");
const QString kCancelled = QStringLiteral("cancelled");
// Never written to the table: effectiveStatus() derives it from the stored status and the clock.
const QString kExpired = QStringLiteral("expired");

struct DeviceLogin {
    QString id;
    // SHA-256 of the secret; the plain secret leaves the backend once, in the answer of create().
    QString secretHash;
    QString status;
    // Empty until an approval stores the approving account.
    QString accountId;
    qint64 expiresAtMs = 0;

    // Requests that nobody answered, or whose approval the device did not take up, in time are expired,
    // whatever is stored: an approval is a sign-in waiting to be collected and must not wait for ever.
    QString effectiveStatus() const
    {
        // With expiresAtMs = 1000 a pending row is still pending at 1000 and expired at 1001.
        // Denied, consumed and cancelled rows keep their status however old they are. Approval
        // does not extend the time, so approving and collecting share the lifetime set at
        // creation.
        const bool open = status == kPending || status == kOpened || status == kApproved;
        return open && ClockText::nowMs() > expiresAtMs ? kExpired : status;
    }
};

// loginFrom() reads these columns by position, so both must change together. Callers append their
// WHERE clause, hence the space at the end.
const QString kSelect = QStringLiteral("SELECT id, secret_hash, status, account_id, expires_at_ms FROM device_logins ");

std::optional<DeviceLogin> loginFrom(const std::optional<BackendDatabase::Row> &row)
{
    if (!row)
        return std::nullopt;
    return DeviceLogin{row->at(0).toString(), row->at(1).toString(), row->at(2).toString(), row->at(3).toString(),
                       row->at(4).toLongLong()};
}

// Codes are compared without case and without their dash, as people type them.
QString normalizedCode(const QString &code)
{
    // " ab-12 " becomes "AB12". create() stores the code in this form, so lookups must pass
    // through here too or they would miss the row.
    return code.trimmed().toUpper().remove(QLatin1Char('-'));
}

// The request of the path, checked against the bearer secret of the caller.
DeviceLogin ownRequest(BackendDatabase::Session &db, const ApiRequest &request)
{
    const std::optional<DeviceLogin> login = loginFrom(db.queryOne(kSelect + QStringLiteral("WHERE id = ?"), {request.pathPart(1)}));
    if (!login)
        throw ApiError::notFound(QStringLiteral("Device login not found"), QStringLiteral("DEVICE_LOGIN_NOT_FOUND"));
    // The caller's secret is hashed first because only the hash is stored. Knowing the id alone,
    // or the code on the screen, does not get past this check.
    if (!SecretText::sameSecret(SecretText::sha256(request.bearerToken()), login->secretHash))
        throw ApiError::unauthorized(QStringLiteral("Invalid device login secret"), QStringLiteral("DEVICE_LOGIN_INVALID_SECRET"));
    return *login;
}

// A waiting request of this code; throws 404 when there is none.
DeviceLogin waitingRequest(BackendDatabase::Session &db, const QString &code)
{
    // The index on display_code is not unique, so a code may occur in several rows. Only the
    // newest counts: if that one is finished or expired the answer is 404, even when an older row
    // with the same code still waits.
    const std::optional<DeviceLogin> login = loginFrom(
        db.queryOne(kSelect + QStringLiteral("WHERE display_code = ? ORDER BY created_at_ms DESC LIMIT 1"), {normalizedCode(code)}));
    if (!login || (login->effectiveStatus() != kPending && login->effectiveStatus() != kOpened))
        throw ApiError::notFound(QStringLiteral("No waiting device sign-in has this code"), QStringLiteral("DEVICE_LOGIN_CODE_UNKNOWN"));
    return *login;
}

void setStatus(BackendDatabase::Session &db, const QString &id, const QString &status, const QString &accountId = {})
{
    // A call without an account leaves the stored account_id as it is, so consuming or cancelling
    // an approved row does not lose who approved it.
    db.execute(QStringLiteral("UPDATE device_logins SET status = ?, account_id = COALESCE(NULLIF(?, ''), account_id) WHERE id = ?"),
               {status, accountId, id});
}

ApiAnswer create(const ApiRequest &request, BackendContext &context)
{
    const QJsonValue name = request.body().value(QStringLiteral("deviceName"));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString secret = SecretText::randomToken();
    const QString code = SecretText::displayCode();
    const qint64 expires = ClockText::fromNow(context.options.deviceLoginLifetime);
    // The hash and the normalised code go into the table, while the answer below carries the plain
    // secret and the code as displayed.
    context.database.run([&](BackendDatabase::Session &db) {
        db.execute(QStringLiteral("INSERT INTO device_logins (id, secret_hash, display_code, device_name, status, "
                                  "created_at_ms, expires_at_ms) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {id, SecretText::sha256(secret), normalizedCode(code), name.toString(), kPending, ClockText::nowMs(), expires});
    });
    return {kCreated, QJsonObject{{QStringLiteral("id"), id},
                                  {QStringLiteral("secret"), secret},
                                  {QStringLiteral("displayCode"), code},
                                  {QStringLiteral("expiresAt"), ClockText::iso(expires)},
                                  {QStringLiteral("verifyUrl"), context.origin + QStringLiteral("/tv?code=") + code}}};
}

ApiAnswer session(const ApiRequest &request, BackendContext &context)
{
    return context.database.run([&](BackendDatabase::Session &db) {
        const DeviceLogin login = ownRequest(db, request);
        // Uses the effective status, so an approval past its time is refused like one that never
        // came. A second fetch also fails here, since the first left the row consumed.
        if (login.effectiveStatus() != kApproved)
            throw ApiError::conflict(QStringLiteral("Device sign-in is not approved"), QStringLiteral("DEVICE_LOGIN_NOT_APPROVED"));
        const std::optional<Account> account = context.accounts.findById(db, login.accountId);
        if (!account)
            throw ApiError::conflict(QStringLiteral("The approving account is gone"), QStringLiteral("DEVICE_LOGIN_NOT_APPROVED"));
        // Must happen in the same run as the check above; otherwise two fetches could both find
        // the row approved and each get a session.
        setStatus(db, login.id, kConsumed);
        return ApiAnswer{200, context.accounts.sessionJson(db, *account)};
    });
}

// The decision of a signed-in client on a code.
ApiAnswer decide(const ApiRequest &request, BackendContext &context, const QString &decision)
{
    const QString code = request.requiredText(QStringLiteral("displayCode"));
    context.database.run([&](BackendDatabase::Session &db) {
        // waitingRequest() runs first and throws for a code that no longer waits, so a request
        // that was already approved or denied cannot be decided again. Only an approval records
        // the account of the caller.
        setStatus(db, waitingRequest(db, code).id, decision, decision == kApproved ? request.accountId() : QString());
    });
    BackendLog::line(QStringLiteral("device sign-in %1").arg(decision));
    return {200, QJsonObject{{QStringLiteral("status"), decision}}};
}

QString codeForm(const QString &code, const QString &notice)
{
    // Both values are escaped since the code comes from the request and lands inside a quoted
    // attribute. The two-argument arg() fills both places in one pass, so a "%2" inside the notice
    // is not replaced.
    return QStringLiteral("<p>%1</p><form method=\"post\" action=\"/tv\">"
                          "<p><input name=\"code\" placeholder=\"Code\" value=\"%2\"></p>"
                          "<p><input name=\"email\" placeholder=\"E-mail\"></p>"
                          "<p><input name=\"password\" type=\"password\" placeholder=\"Password\"></p>"
                          "<p><button name=\"decision\" value=\"approve\">Approve</button> "
                          "<button name=\"decision\" value=\"deny\">Refuse</button></p></form>")
        .arg(notice.toHtmlEscaped(), code.toHtmlEscaped());
}

void browserPage(const httplib::Request &request, httplib::Response &response, BackendContext &context)
{
    const QString code = QString::fromStdString(request.get_param_value("code"));
    if (request.method == "GET") {
        if (!code.isEmpty()) {
            context.database.run([&](BackendDatabase::Session &db) {
                // Opening the page marks a pending request as opened, which the polling device
                // sees in its status. An ApiError is swallowed, so an unknown or expired code gets
                // the same form as a waiting one and only fails when the form is sent.
                try {
                    const DeviceLogin login = waitingRequest(db, code);
                    if (login.status == kPending)
                        setStatus(db, login.id, kOpened);
                } catch (const ApiError &) {
                }
            });
        }
        JsonAnswer::writePage(response, 200, QStringLiteral("Sign in on your TV"),
                              codeForm(code, QStringLiteral("Enter the code shown on the screen and your account.")));
        return;
    }
    const QString email = QString::fromStdString(request.get_param_value("email"));
    const QString password = QString::fromStdString(request.get_param_value("password"));
    // Any other value, or none, counts as a refusal.
    const bool approve = request.get_param_value("decision") == "approve";
    try {
        // Done before the run below because withPassword() takes the database itself and not a
        // session of it.
        const std::optional<Account> account = approve ? context.accounts.withPassword(context.database, email, password)
                                                       : std::nullopt;
        context.database.run([&](BackendDatabase::Session &db) {
            // Checked before the credentials are judged, so a stale code gives 404 even with a
            // wrong password. The ApiError leaves the run and becomes the form again, with its
            // message as the notice and the code still filled in.
            const DeviceLogin login = waitingRequest(db, code);
            if (!approve) {
                setStatus(db, login.id, kDenied);
                return;
            }
            // An empty account here means a failed password check, since a refusal has already
            // returned. The account is looked up again because it may have been removed between
            // the password check and this run.
            if (!account || !context.accounts.findById(db, account->id))
                throw ApiError::unauthorized(QStringLiteral("Invalid credentials"));
            setStatus(db, login.id, kApproved, account->id);
        });
        JsonAnswer::writePage(response, 200, approve ? QStringLiteral("Approved") : QStringLiteral("Refused"),
                              QStringLiteral("<p>You can go back to your TV.</p>"));
    } catch (const ApiError &error) {
        JsonAnswer::writePage(response, error.status(), QStringLiteral("Sign in on your TV"), codeForm(code, error.message().toString()));
    }
}

} // namespace

void DeviceLoginFamily::createSchema(BackendDatabase::Session &db)
{
    // IF NOT EXISTS leaves an existing table untouched, so a column added here does not reach a
    // database that already has the table.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS device_logins ("
                              " id TEXT PRIMARY KEY,"
                              " secret_hash TEXT NOT NULL,"
                              " display_code TEXT NOT NULL,"
                              " device_name TEXT NOT NULL DEFAULT '',"
                              " status TEXT NOT NULL,"
                              " account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE,"
                              " created_at_ms INTEGER NOT NULL,"
                              " expires_at_ms INTEGER NOT NULL)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS device_logins_code ON device_logins (display_code)"));
}

void DeviceLoginFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers run after install() has returned and keep this pointer, so the context must
    // outlive the router.
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/device-logins"), Access::apiKey, [ctx](const ApiRequest &r) { return create(r, *ctx); });
    // Before the per-request routes: "approve" and "deny" are not request ids.
    router.post(QStringLiteral("/device-logins/approve"), Access::account,
                [ctx](const ApiRequest &r) { return decide(r, *ctx, kApproved); });
    router.post(QStringLiteral("/device-logins/deny"), Access::account,
                [ctx](const ApiRequest &r) { return decide(r, *ctx, kDenied); });
    router.post(QStringLiteral("/device-logins/([^/]+)/status"), Access::apiKey, [ctx](const ApiRequest &r) {
        // Answers with the effective status and writes nothing; an expired row keeps its stored
        // status.
        const DeviceLogin login = ctx->database.run([&](BackendDatabase::Session &db) { return ownRequest(db, r); });
        return ApiAnswer{200, QJsonObject{{QStringLiteral("status"), login.effectiveStatus()}}};
    });
    router.post(QStringLiteral("/device-logins/([^/]+)/session"), Access::apiKey,
                [ctx](const ApiRequest &r) { return session(r, *ctx); });
    router.remove(QStringLiteral("/device-logins/([^/]+)"), Access::apiKey, [ctx](const ApiRequest &r) {
        ctx->database.run([&](BackendDatabase::Session &db) {
            const DeviceLogin login = ownRequest(db, r);
            // Looks at the stored status, so an expired or denied row becomes cancelled too. A
            // consumed one stays consumed, because its session has already been handed out.
            if (login.status != kConsumed)
                setStatus(db, login.id, kCancelled);
        });
        return ApiAnswer{};
    });
    const auto page = [ctx](const httplib::Request &request, httplib::Response &response) { browserPage(request, response, *ctx); };
    router.page("GET", QStringLiteral("/tv"), page);
    router.page("POST", QStringLiteral("/tv"), page);
}
