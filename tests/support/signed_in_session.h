#pragma once

// What a repository needs of the account in tests: a fixed access token (none after a sign-out), and
// the options of a backend client that talks to a loopback fake backend under "/api".
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"

#include "fake_http_server.h"

class FixedSession final : public SessionTokens {
public:
    std::optional<QString> accessToken() const override { return token; }
    std::optional<QString> refreshToken() const override { return std::nullopt; }
    QCoro::Task<> saveTokens(QString, QString) override { co_return; }
    QCoro::Task<> clearLocalSession(QString) override
    {
        token.reset();
        co_return;
    }
    std::optional<QString> token = QStringLiteral("access-1");
};

inline HttpClientOptions loopbackBackendOptions(const FakeHttpServer &server)
{
    HttpClientOptions options;
    options.baseUrl = server.url(QStringLiteral("/api")).toString();
    return options;
}
