/*
 * Keeps each issued token as a row of auth_tokens, keyed by the token's SHA-256 hash, so the plain
 * text exists only in the returned IssuedTokens. open and rotate both end in issue, which writes
 * an access row and a refresh row under one session id. Lookups hash the presented token and
 * search for that hash. Revoking sets a flag and keeps the row. The class holds only the two
 * lifetimes; createSchema has to run before the other methods query the table.
 */
#include "server/token_service.h"

#include "server/api_error.h"
#include "server/clock_text.h"
#include "server/secret_text.h"

namespace {

// Stored in the kind column, so changing either text stops rows already in the database from
// matching.
const QString kAccess = QStringLiteral("access");
const QString kRefresh = QStringLiteral("refresh");

} // namespace

TokenService::TokenService(std::chrono::seconds accessLifetime, std::chrono::seconds refreshLifetime)
    : m_accessLifetime(accessLifetime)
    , m_refreshLifetime(refreshLifetime)
{
}

void TokenService::createSchema(BackendDatabase::Session &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS auth_tokens ("
                              " token_hash TEXT PRIMARY KEY,"
                              " kind TEXT NOT NULL,"
                              " session_id TEXT NOT NULL,"
                              " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                              " expires_at_ms INTEGER NOT NULL,"
                              " revoked INTEGER NOT NULL DEFAULT 0)"));
    // The primary key already serves lookups by hash; these two indexes serve the updates by
    // session and by account.
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS auth_tokens_session ON auth_tokens (session_id)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS auth_tokens_account ON auth_tokens (account_id)"));
}

IssuedTokens TokenService::open(BackendDatabase::Session &db, const QString &accountId) const
{
    // The session id only groups rows and is stored as it is; no lookup accepts it in place of a
    // token.
    return issue(db, accountId, SecretText::randomToken(16));
}

IssuedTokens TokenService::issue(BackendDatabase::Session &db, const QString &accountId, const QString &sessionId) const
{
    const IssuedTokens tokens{SecretText::randomToken(), SecretText::randomToken()};
    const QString insert = QStringLiteral(
        "INSERT INTO auth_tokens (token_hash, kind, session_id, account_id, expires_at_ms) VALUES (?, ?, ?, ?, ?)");
    // A plain hash without salt gives the same text each time, which is what lets a token be found
    // by equality. The insert leaves out revoked, so the default 0 makes the row valid.
    db.execute(insert, {SecretText::sha256(tokens.accessToken), kAccess, sessionId, accountId, ClockText::fromNow(m_accessLifetime)});
    db.execute(insert, {SecretText::sha256(tokens.refreshToken), kRefresh, sessionId, accountId, ClockText::fromNow(m_refreshLifetime)});
    return tokens;
}

std::optional<QString> TokenService::accountOfAccessToken(BackendDatabase::Session &db, const QString &token) const
{
    if (token.isEmpty())
        return std::nullopt;
    // The kind condition keeps a refresh token from passing as an access token. Expiry is strict:
    // a token whose expires_at_ms equals the current time is already refused.
    const std::optional<BackendDatabase::Row> row = db.queryOne(
        QStringLiteral("SELECT account_id FROM auth_tokens WHERE token_hash = ? AND kind = ? AND revoked = 0 "
                       "AND expires_at_ms > ?"),
        {SecretText::sha256(token), kAccess, ClockText::nowMs()});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

IssuedTokens TokenService::rotate(BackendDatabase::Session &db, const QString &refreshToken) const
{
    const std::optional<BackendDatabase::Row> row = db.queryOne(
        QStringLiteral("SELECT account_id, session_id FROM auth_tokens WHERE token_hash = ? AND kind = ? "
                       "AND revoked = 0 AND expires_at_ms > ?"),
        {SecretText::sha256(refreshToken), kRefresh, ClockText::nowMs()});
    if (!row)
        throw ApiError::unauthorized(QStringLiteral("Invalid refresh token"));
    const QString accountId = row->at(0).toString();
    const QString sessionId = row->at(1).toString();
    // The old pair stops working at once: a refresh token is good for one renewal only.
    db.execute(QStringLiteral("UPDATE auth_tokens SET revoked = 1 WHERE session_id = ?"), {sessionId});
    // Must follow the update: the new pair carries the same session id, so revoking afterwards
    // would retire it too.
    return issue(db, accountId, sessionId);
}

void TokenService::revokeSession(BackendDatabase::Session &db, const QString &refreshToken) const
{
    // The inner query tests neither revoked nor expiry, so a refresh token already rotated away
    // still ends its session, including the newer pair. An unknown token yields an empty set and
    // changes no row.
    db.execute(QStringLiteral("UPDATE auth_tokens SET revoked = 1 WHERE session_id IN "
                              "(SELECT session_id FROM auth_tokens WHERE token_hash = ? AND kind = ?)"),
               {SecretText::sha256(refreshToken), kRefresh});
}

void TokenService::revokeAccount(BackendDatabase::Session &db, const QString &accountId) const
{
    db.execute(QStringLiteral("UPDATE auth_tokens SET revoked = 1 WHERE account_id = ?"), {accountId});
}
