#pragma once

// Sessions of the development backend. A sign-in opens a session with an access token (short-lived,
// sent as "Authorization: Bearer") and a refresh token; a refresh rotates the pair, so a refresh token
// works once; signing out revokes a session, or every session of an account.
#include "server/backend_database.h"

#include <chrono>
#include <optional>

struct IssuedTokens {
    QString accessToken;
    QString refreshToken;
};

class TokenService {
public:
    TokenService(std::chrono::seconds accessLifetime, std::chrono::seconds refreshLifetime);

    static void createSchema(BackendDatabase::Session &db);

    IssuedTokens open(BackendDatabase::Session &db, const QString &accountId) const;
    // The account of a valid, unexpired, unrevoked access token.
    std::optional<QString> accountOfAccessToken(BackendDatabase::Session &db, const QString &token) const;
    // Retires the refresh token and gives the session a new pair; throws ApiError 401 for a refresh
    // token that is unknown, used, revoked or expired.
    IssuedTokens rotate(BackendDatabase::Session &db, const QString &refreshToken) const;
    // Ends the session of this refresh token; unknown tokens are ignored.
    void revokeSession(BackendDatabase::Session &db, const QString &refreshToken) const;
    void revokeAccount(BackendDatabase::Session &db, const QString &accountId) const;

private:
    IssuedTokens issue(BackendDatabase::Session &db, const QString &accountId, const QString &sessionId) const;

    std::chrono::seconds m_accessLifetime;
    std::chrono::seconds m_refreshLifetime;
};
