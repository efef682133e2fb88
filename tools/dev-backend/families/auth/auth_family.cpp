/*
 * Serves the account endpoints: each handler reads its fields from the request, does its database
 * work in a callback given to context.database.run, and refuses by throwing an ApiError. install
 * ties the routes to these functions through a pointer to the shared context, which must outlive
 * the router. Accounts and tokens are kept by context.accounts and context.tokens; the one table
 * created here records password reset requests. seed relies on the account storage being in place
 * and adds the demo account when it is absent.
 */
#include "families/auth/auth_family.h"

#include "server/backend_log.h"
#include "server/secret_text.h"

#include <QDateTime>

namespace {

constexpr int kCreated = 201;

// Works in two steps: the password is checked first, outside the callback, and the account is then
// read again in the session that issues the tokens. The second read decides, so an account that
// vanished in between gets no session.
ApiAnswer signIn(const ApiRequest &request, BackendContext &context)
{
    const QString email = request.requiredText(QStringLiteral("email"));
    const QString password = request.requiredText(QStringLiteral("password"));
    const std::optional<Account> account = context.accounts.withPassword(context.database, email, password);
    return context.database.run([&](BackendDatabase::Session &db) {
        // Looked up again: the account may have gone, or been made through Google, since the check.
        const std::optional<Account> current = context.accounts.findByEmail(db, email);
        if (current && current->passwordHash.isEmpty())
            throw ApiError::unauthorized(QStringLiteral("This account uses Google Sign-In. Sign in with Google."));
        // Comes after the Google check, which it would otherwise hide whenever the password check
        // found no account. Comparing ids covers an address that was deleted and registered again
        // in between: if the password matched account 4 and the address now belongs to account 9,
        // sign-in is refused.
        if (!account || !current || current->id != account->id)
            throw ApiError::unauthorized(QStringLiteral("Invalid credentials"));
        return ApiAnswer{200, context.accounts.sessionJson(db, *current)};
    });
}

ApiAnswer registerAccount(const ApiRequest &request, BackendContext &context)
{
    const QJsonObject body = request.body();
    // Gets the raw JSON values, so a missing field or one of the wrong type can be reported
    // together with the other problems in a single answer.
    const QStringList problems =
        Accounts::credentialProblems(body.value(QStringLiteral("email")), body.value(QStringLiteral("password")));
    if (!problems.isEmpty())
        throw ApiError::invalidFields(problems);
    // Hashed before the callback, which keeps this slow step out of the database work; the fields
    // must already have passed the check above.
    const QString passwordHash = SecretText::hashPassword(body.value(QStringLiteral("password")).toString());
    return context.database.run([&](BackendDatabase::Session &db) {
        const QString email = body.value(QStringLiteral("email")).toString();
        // The look-up and the creation share one callback, and a taken address ends in a conflict
        // before anything is written.
        if (context.accounts.findByEmail(db, email))
            throw ApiError::conflict();
        const Account account = context.accounts.create(db, email, passwordHash);
        BackendLog::line(QStringLiteral("account created: %1").arg(account.email));
        return ApiAnswer{kCreated, context.accounts.sessionJson(db, account)};
    });
}

// A missing, empty or non-text token is answered as unauthorized, not as a field error, so a
// client sees a failed refresh in one form. On success the answer carries both tokens of the new
// pair, and the client has to keep both.
ApiAnswer refresh(const ApiRequest &request, BackendContext &context)
{
    const QJsonValue token = request.body().value(QStringLiteral("refreshToken"));
    if (!token.isString() || token.toString().isEmpty())
        throw ApiError::unauthorized(QStringLiteral("Invalid refresh token"));
    const IssuedTokens tokens = context.database.run(
        [&](BackendDatabase::Session &db) { return context.tokens.rotate(db, token.toString()); });
    return {200, QJsonObject{{QStringLiteral("accessToken"), tokens.accessToken},
                             {QStringLiteral("refreshToken"), tokens.refreshToken}}};
}

// An access token can outlast its account. A request whose account id no longer has a row is
// therefore answered as unauthorized.
Account signedInAccount(BackendDatabase::Session &db, const BackendContext &context, const ApiRequest &request)
{
    const std::optional<Account> account = context.accounts.findById(db, request.accountId());
    if (!account)
        throw ApiError::unauthorized();
    return *account;
}

// Never looks the account up: each well-formed address is recorded in its normalized form and gets
// the same answer, so the reply does not tell whether an account exists.
ApiAnswer requestPasswordReset(const ApiRequest &request, BackendContext &context)
{
    const QJsonValue email = request.body().value(QStringLiteral("email"));
    if (const QString problem = Accounts::emailProblem(email); !problem.isEmpty())
        throw ApiError::invalidFields({problem});
    const QString address = Accounts::normalizedEmail(email.toString());
    const QString language = request.header("Accept-Language");
    context.database.run([&](BackendDatabase::Session &db) {
        db.execute(QStringLiteral("INSERT INTO password_reset_requests (email, language, requested_at) VALUES (?, ?, ?)"),
                   {address, language, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)});
    });
    BackendLog::line(QStringLiteral("password reset requested for %1 (%2); the development backend sends no e-mail")
                         .arg(address, language));
    return {200, QJsonObject{{QStringLiteral("message"), QStringLiteral("If this address has an account, a reset "
                                                                       "link is on its way.")}}};
}

} // namespace

void AuthFamily::createSchema(BackendDatabase::Session &db)
{
    // Does nothing when the table is already there, so it can run on each start with a kept data
    // folder and the recorded requests remain.
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS password_reset_requests ("
                              " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                              " email TEXT NOT NULL,"
                              " language TEXT NOT NULL,"
                              " requested_at TEXT NOT NULL)"));
}

void AuthFamily::seed(BackendContext &context)
{
    // Computed on each run, even if the account turns out to exist. An existing demo account is
    // left alone, so a changed demoPassword has no effect on it.
    const QString passwordHash = SecretText::hashPassword(context.options.demoPassword);
    context.database.run([&](BackendDatabase::Session &db) {
        if (!context.accounts.findByEmail(db, context.options.demoEmail))
            context.accounts.create(db, context.options.demoEmail, passwordHash);
    });
}

void AuthFamily::install(ApiRouter &router, BackendContext &context)
{
    // The handlers copy this pointer and run long after install has returned; capturing the local
    // variable by reference would leave them with a dangling one.
    BackendContext *ctx = &context;
    router.post(QStringLiteral("/auth/login"), Access::apiKey, [ctx](const ApiRequest &r) { return signIn(r, *ctx); });
    router.post(QStringLiteral("/auth/register"), Access::apiKey,
                [ctx](const ApiRequest &r) { return registerAccount(r, *ctx); });
    router.post(QStringLiteral("/auth/refresh"), Access::apiKey, [ctx](const ApiRequest &r) { return refresh(r, *ctx); });
    router.get(QStringLiteral("/auth/me"), Access::account, [ctx](const ApiRequest &r) {
        return ctx->database.run([&](BackendDatabase::Session &db) {
            return ApiAnswer{200, Accounts::userJson(signedInAccount(db, *ctx, r))};
        });
    });
    router.remove(QStringLiteral("/auth/me"), Access::account, [ctx](const ApiRequest &r) {
        ctx->database.run([&](BackendDatabase::Session &db) {
            // The account is looked up before the refusal option is checked, so a vanished account
            // gets unauthorized even when deletion is switched off. The refusal is thrown before
            // anything is removed.
            const Account account = signedInAccount(db, *ctx, r);
            if (ctx->options.refuseAccountDeletion)
                throw ApiError::conflict(QStringLiteral("Account deletion is not possible at the moment"));
            ctx->accounts.remove(db, account.id);
            BackendLog::line(QStringLiteral("account deleted: %1").arg(account.email));
        });
        return ApiAnswer{};
    });
    // Needs only the API key, so a client whose access token has expired can still sign out.
    // Without a text token nothing is revoked, and the answer is the same.
    router.post(QStringLiteral("/auth/logout"), Access::apiKey, [ctx](const ApiRequest &r) {
        const QJsonValue token = r.body().value(QStringLiteral("refreshToken"));
        if (token.isString())
            ctx->database.run([&](BackendDatabase::Session &db) { ctx->tokens.revokeSession(db, token.toString()); });
        return ApiAnswer{};
    });
    // Takes the account from the request's own sign-in and not from the body, so it needs account
    // access, unlike the logout of a single session.
    router.post(QStringLiteral("/auth/logout-all"), Access::account, [ctx](const ApiRequest &r) {
        ctx->database.run([&](BackendDatabase::Session &db) { ctx->tokens.revokeAccount(db, r.accountId()); });
        return ApiAnswer{};
    });
    router.post(QStringLiteral("/auth/forgot-password"), Access::apiKey,
                [ctx](const ApiRequest &r) { return requestPasswordReset(r, *ctx); });
}
