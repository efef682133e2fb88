/*
 * Plays Google's part in a desktop sign-in for the development backend. A flow starts as pending
 * in init(), which gives the player an id, a poll secret and the address for the browser.
 * authorizePage() then turns it into failed, or into authorized with a one-time code that goes to
 * the player's loopback port, and exchange() trades that code for a session and completes the
 * flow. Meanwhile poll() reports the state. The steps share nothing but the database: google_flows
 * carries the flow, google_identities ties a Google account to a backend account.
 */
#include "families/google_desktop/google_desktop_family.h"

#include "server/backend_log.h"
#include "server/clock_text.h"
#include "server/json_answer.h"
#include "server/secret_text.h"

#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <variant>

namespace {

// These words are both the stored status and what poll() answers, so changing one affects rows and
// clients alike. "expired" is the exception: it is worked out when a flow is read and not written
// to the table.
const QString kPending = QStringLiteral("pending");
const QString kAuthorized = QStringLiteral("authorized");
const QString kCompleted = QStringLiteral("completed");
const QString kFailed = QStringLiteral("failed");
const QString kExpired = QStringLiteral("expired");
const QString kDefaultGoogleEmail = QStringLiteral("google.user@orvik.test");
// The refusals as the player's account client knows them.
const QString kEmailNotVerified = QStringLiteral("Google email is not verified.");
const QString kAccountMismatch = QStringLiteral("Google account mismatch for this email.");

// One row of google_flows. The poll secret and the exchange code are held as hashes only, so they
// can be compared but not read back. The members follow the SELECT in findFlow, which fills them
// by position.
struct Flow {
    QString id;
    QString pollSecretHash;
    int loopbackPort = 0;
    QString status;
    QString error;
    QString exchangeCodeHash;
    QString accountId;
    qint64 expiresAtMs = 0;

    // The status to decide by; the raw field may still say pending long after the deadline, as
    // nothing updates the row when time runs out. Only the two open states can expire: with a
    // deadline of 5000, a pending flow is pending at 5000 and expired at 5001, while a completed
    // or failed one stays what it is.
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
    // Filled by position: a column or member moved on one side alone would put values in the wrong
    // fields, and several are text, so the compiler would not notice.
    return Flow{row->at(0).toString(), row->at(1).toString(), row->at(2).toInt(),       row->at(3).toString(),
                row->at(4).toString(), row->at(5).toString(), row->at(6).toString(), row->at(7).toLongLong()};
}

// For the API handlers, which answer an unknown flow with a coded not-found error. authorizePage
// uses findFlow instead, because a browser needs a page and not JSON.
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
    // toInt() gives 0 for a number with a fraction, so 8080.5 is refused by the lower bound along
    // with 0 and negative ports.
    if (!port.isDouble() || port.toInt() < 1 || port.toInt() > 65535)
        throw ApiError::invalidFields({QStringLiteral("loopbackPort must be a port number")});
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The plain secret leaves in this answer and is not kept; a player that loses it cannot poll
    // this flow and has to start another.
    const QString pollSecret = SecretText::randomToken();
    const qint64 expires = ClockText::fromNow(context.options.googleFlowLifetime);
    context.database.run([&](BackendDatabase::Session &db) {
        db.execute(QStringLiteral("INSERT INTO google_flows (id, poll_secret_hash, loopback_port, status, expires_at_ms) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {id, SecretText::sha256(pollSecret), port.toInt(), kPending, expires});
    });
    // The address carries the flow id but not the poll secret, so the secret does not pass through
    // the browser. Its path must match the routes in install() and the form action in chooser().
    return {200, QJsonObject{{QStringLiteral("flowId"), id},
                             {QStringLiteral("pollSecret"), pollSecret},
                             {QStringLiteral("authUrl"), context.origin + QStringLiteral("/oauth/google/authorize?flow=") + id},
                             {QStringLiteral("expiresAt"), ClockText::iso(expires)}}};
}

ApiAnswer poll(const ApiRequest &request, BackendContext &context)
{
    const QString id = request.requiredText(QStringLiteral("flowId"));
    const Flow flow = context.database.run([&](BackendDatabase::Session &db) { return requiredFlow(db, id); });
    // The poll secret travels as the bearer token and is hashed before the comparison, since only
    // its hash is stored. An unknown flow has already been answered as not found by then.
    if (!SecretText::sameSecret(SecretText::sha256(request.bearerToken()), flow.pollSecretHash))
        throw ApiError::unauthorized(QStringLiteral("Invalid poll secret"));
    QJsonObject answer{{QStringLiteral("status"), flow.effectiveStatus()}};
    // The status is worked out a second time here, which cannot contradict the line above: failed
    // does not depend on the clock. The text is the one failFlow stored.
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
        // Only an authorized flow within its deadline passes. A wrong code, a flow still pending,
        // an expired one and one already used share one message, so the caller cannot tell which
        // it was.
        if (flow.effectiveStatus() != kAuthorized || !SecretText::sameSecret(SecretText::sha256(code), flow.exchangeCodeHash))
            throw ApiError::badRequest(QStringLiteral("Invalid or expired exchange code"));
        const std::optional<Account> account = context.accounts.findById(db, flow.accountId);
        // The account may have been removed between the authorisation and this call; the answer is
        // then the same as for a bad code.
        if (!account)
            throw ApiError::badRequest(QStringLiteral("Invalid or expired exchange code"));
        // This makes the code good for one use: the flow is no longer authorized, so a second
        // exchange with the same code stops at the status check above.
        db.execute(QStringLiteral("UPDATE google_flows SET status = ?, exchange_code_hash = '' WHERE id = ?"), {kCompleted, id});
        return ApiAnswer{200, context.accounts.sessionJson(db, *account)};
    });
}

// The Google account is its e-mail, its account id ("subject", by default one per e-mail) and whether
// Google verified the address: enough to play the refusals a real backend answers.
QString chooser(const QString &flowId, const QString &notice)
{
    // Both inserted texts are escaped, as the flow id comes from the request and lands inside a
    // quoted attribute. The three values are filled in by a single arg() call, so a "%2" within
    // the notice stays plain text and is not replaced in turn. The hidden field carries the flow
    // over to the POST.
    return QStringLiteral("<p>This page stands in for Google's account chooser (development backend).</p><p>%1</p>"
                          "<form method=\"post\" action=\"/oauth/google/authorize\">"
                          "<input type=\"hidden\" name=\"flow\" value=\"%2\">"
                          "<p><input name=\"email\" value=\"%3\" size=\"30\"></p>"
                          "<p><input name=\"subject\" placeholder=\"Google account id (optional)\" size=\"30\"></p>"
                          "<p><select name=\"emailVerified\"><option value=\"yes\">E-mail verified</option>"
                          "<option value=\"no\">E-mail not verified</option></select></p>"
                          "<p><button name=\"decision\" value=\"allow\">Continue</button> "
                          "<button name=\"decision\" value=\"deny\">Cancel</button></p></form>")
        .arg(notice.toHtmlEscaped(), flowId.toHtmlEscaped(), kDefaultGoogleEmail);
}

// Sets the status without looking at the present one; authorizePage calls it only after it has
// found the flow pending. The error text is meant for people, as poll() passes it to the player.
void failFlow(BackendDatabase::Session &db, const QString &flowId, const QString &error)
{
    db.execute(QStringLiteral("UPDATE google_flows SET status = ?, error = ? WHERE id = ?"), {kFailed, error, flowId});
}

std::optional<QString> accountOfSubject(BackendDatabase::Session &db, const QString &subject)
{
    const auto row = db.queryOne(QStringLiteral("SELECT account_id FROM google_identities WHERE subject = ?"), {subject});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

void link(BackendDatabase::Session &db, const QString &subject, const QString &accountId)
{
    // A plain INSERT on purpose of the table's rules: subject is the primary key and account_id is
    // unique, so linking either of them twice fails. googleAccount rules out both cases before it
    // calls this.
    db.execute(QStringLiteral("INSERT INTO google_identities (subject, account_id) VALUES (?, ?)"), {subject, accountId});
}

// The account that this Google account signs in as, made at its first sign-in, or the refusal. An
// account of the same e-mail belongs to this Google account only when it is linked to it, or was made
// through Google before identities were kept (no password, no link yet).
std::variant<Account, QString> googleAccount(BackendDatabase::Session &db, const Accounts &accounts, const QString &email,
                                             const QString &subject)
{
    const std::optional<QString> linked = accountOfSubject(db, subject);
    if (const std::optional<Account> account = accounts.findByEmail(db, email)) {
        // An unlinked subject is an empty optional and never equals an id, so this matches only a
        // link to this very account.
        if (linked == account->id)
            return *account;
        // All three conditions are needed. A subject linked elsewhere may not take a second
        // account, an account with a password is not taken over by a matching e-mail, and an
        // account already linked to another subject keeps that link.
        if (!linked && account->passwordHash.isEmpty() &&
            !db.queryOne(QStringLiteral("SELECT 1 FROM google_identities WHERE account_id = ?"), {account->id})) {
            link(db, subject, account->id);
            return *account;
        }
        return kAccountMismatch;
    }
    // The e-mail is unknown but the Google account already signs in as another account. Creating
    // one here would need a second link for the same subject, which the table does not allow.
    if (linked)
        return kAccountMismatch;
    // The account has to be created before link(), because the identity row refers to its id.
    const Account account = accounts.create(db, email, QString());
    link(db, subject, account.id);
    return account;
}

// The simulated provider: GET shows the chooser, POST decides and sends the browser back to the player.
void authorizePage(const httplib::Request &request, httplib::Response &response, BackendContext &context)
{
    const QString flowId = QString::fromStdString(request.get_param_value("flow"));
    const QString title = QStringLiteral("Sign in with Google");
    std::optional<Flow> flow = context.database.run([&](BackendDatabase::Session &db) { return findFlow(db, flowId); });
    // Both GET and POST pass through this check, so a form left open past the deadline, or sent
    // again after a decision, ends on the 410 page. An unknown id gets the same page.
    if (!flow || flow->effectiveStatus() != kPending) {
        JsonAnswer::writePage(response, 410, title, QStringLiteral("<p>This sign-in has ended. Start again in Orvik Player.</p>"));
        return;
    }
    if (request.method == "GET") {
        JsonAnswer::writePage(response, 200, title, chooser(flowId, QStringLiteral("Choose the account to sign in with.")));
        return;
    }
    // Any decision other than "allow" counts as a cancel, a missing one included. The flow is
    // failed for good, and the player hears of it through poll().
    if (request.get_param_value("decision") != "allow") {
        context.database.run([&](BackendDatabase::Session &db) { failFlow(db, flowId, QStringLiteral("Google sign-in was cancelled.")); });
        JsonAnswer::writePage(response, 200, title, QStringLiteral("<p>Cancelled. You can close this page.</p>"));
        return;
    }
    const QString email = QString::fromStdString(request.get_param_value("email"));
    // A mistyped e-mail is no refusal: the form is shown again with the problem, and the flow
    // stays pending for another try.
    if (const QString problem = Accounts::emailProblem(email); !problem.isEmpty()) {
        JsonAnswer::writePage(response, 400, title, chooser(flowId, problem));
        return;
    }
    // Without a given id the subject is derived from the normalised e-mail, "google-" and the
    // first 21 characters of its hash, 28 in all. The same e-mail thus yields the same subject at
    // each sign-in and finds its link again; entering another id by hand is the way to provoke the
    // mismatch refusal.
    const QString givenSubject = QString::fromStdString(request.get_param_value("subject")).trimmed();
    const QString subject = givenSubject.isEmpty() ? QStringLiteral("google-") + SecretText::sha256(Accounts::normalizedEmail(email)).left(21)
                                                   : givenSubject;
    // Only the literal "no" means unverified; a request without the field counts as verified.
    const bool verified = request.get_param_value("emailVerified") != "no";
    const QString code = SecretText::randomToken();
    // The lambda returns the refusal text, and empty text means the flow was authorised. For an
    // unverified address googleAccount is not called at all, so no account or link comes into
    // being.
    const QString refusal = context.database.run([&](BackendDatabase::Session &db) {
        const std::variant<Account, QString> outcome =
            verified ? googleAccount(db, context.accounts, email, subject) : std::variant<Account, QString>(kEmailNotVerified);
        if (const QString *refused = std::get_if<QString>(&outcome)) {
            failFlow(db, flowId, *refused);
            return *refused;
        }
        // The deadline is left as init() set it, so the code must be exchanged within what remains
        // of the flow's lifetime.
        db.execute(QStringLiteral("UPDATE google_flows SET status = ?, exchange_code_hash = ?, account_id = ? WHERE id = ?"),
                   {kAuthorized, SecretText::sha256(code), std::get<Account>(outcome).id, flowId});
        return QString();
    });
    // A refusal does not redirect: the browser shows the reason, and the player learns it by
    // polling, where the flow now reads failed.
    if (!refusal.isEmpty()) {
        BackendLog::line(QStringLiteral("google sign-in refused for %1: %2").arg(Accounts::normalizedEmail(email), refusal));
        JsonAnswer::writePage(response, 200, title, QStringLiteral("<p>%1 Go back to Orvik Player.</p>").arg(refusal.toHtmlEscaped()));
        return;
    }
    BackendLog::line(QStringLiteral("google sign-in authorised for %1").arg(Accounts::normalizedEmail(email)));
    // Only ever the loopback address: the code never leaves the machine.
    QUrl callback(QStringLiteral("http://127.0.0.1:%1/google-oauth-callback").arg(flow->loopbackPort));
    // These are the two values exchange() asks for. The code appears in plain form only here; the
    // database has its hash.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("flowId"), flowId);
    query.addQueryItem(QStringLiteral("code"), code);
    callback.setQuery(query);
    // After a 302 the browser follows the form's POST with a GET, so the player's listener gets
    // everything in the query.
    response.set_redirect(callback.toEncoded().toStdString(), 302);
}

void donePage(const httplib::Request &request, httplib::Response &response)
{
    // The page takes the outcome from its own parameter and does not look at any flow; whatever is
    // not "success" shows the failure text.
    const bool success = request.get_param_value("result") == "success";
    JsonAnswer::writePage(response, 200, success ? QStringLiteral("Signed in") : QStringLiteral("Sign-in failed"),
                          success ? QStringLiteral("<p>You are signed in. You can close this page and go back to Orvik Player.</p>")
                                  : QStringLiteral("<p>The sign-in did not complete. Try again in Orvik Player.</p>"));
}

} // namespace

void GoogleDesktopFamily::createSchema(BackendDatabase::Session &db)
{
    // account_id stays NULL until the flow is authorised. expires_at_ms holds milliseconds for
    // comparison with ClockText::nowMs().
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS google_flows ("
                              " id TEXT PRIMARY KEY,"
                              " poll_secret_hash TEXT NOT NULL,"
                              " loopback_port INTEGER NOT NULL,"
                              " status TEXT NOT NULL,"
                              " error TEXT NOT NULL DEFAULT '',"
                              " exchange_code_hash TEXT NOT NULL DEFAULT '',"
                              " account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE,"
                              " expires_at_ms INTEGER NOT NULL)"));
    // The primary key and UNIQUE together make the link one to one: a Google account signs in as
    // one account, and an account has one Google account. The cascade removes the link with its
    // account, which frees the subject for a new one.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS google_identities ("
                              " subject TEXT PRIMARY KEY,"
                              " account_id TEXT NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE)"));
}

void GoogleDesktopFamily::install(ApiRouter &router, BackendContext &context)
{
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/auth/google/desktop/init"), Access::apiKey, [ctx](const ApiRequest &r) { return init(r, *ctx); });
    router.post(QStringLiteral("/auth/google/desktop/poll"), Access::apiKey, [ctx](const ApiRequest &r) { return poll(r, *ctx); });
    // The exchange is where the player first gets an account session, so these three routes can
    // ask for the API key only and not for a signed-in account.
    router.post(QStringLiteral("/auth/google/desktop/exchange"), Access::apiKey,
                [ctx](const ApiRequest &r) { return exchange(r, *ctx); });
    router.page("GET", QStringLiteral("/api/auth/google/desktop/done"), donePage);
    // One handler serves both methods and tells them apart by request.method, so the check for a
    // pending flow is shared.
    const auto authorize = [ctx](const httplib::Request &request, httplib::Response &response) {
        authorizePage(request, response, *ctx);
    };
    router.page("GET", QStringLiteral("/oauth/google/authorize"), authorize);
    router.page("POST", QStringLiteral("/oauth/google/authorize"), authorize);
}
