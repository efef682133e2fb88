#pragma once

// Looks at a stream address before the engine opens it: follows the provider's redirects one hop at a
// time on the same host, collecting the cookies they set, so that the engine opens the final address
// with the cookies and the Referer the provider checks. It never fails: on any trouble the engine opens
// the address it was given.
#include "features/player/domain/stream/stream_request_rules.h"

#include <QString>

#include <QCoro/QCoroTask>

class HttpClient;

struct ResolvedStream {
    QString url;
    std::optional<QString> cookieHeader;
    // The address before the last redirect.
    std::optional<QString> referer;

    bool operator==(const ResolvedStream &) const = default;
};

class StreamRedirectProbe {
public:
    // At most five addresses are asked.
    static constexpr int kMaxRedirects = 4;
    static constexpr int kRangeEnd = 1023;

    // `client` follows no redirect itself (the player's redirect inspector).
    explicit StreamRedirectProbe(HttpClient &client) : m_client(client) {}

    QCoro::Task<ResolvedStream> resolve(QString url, QString userAgent);

private:
    struct Answer {
        int status = 0;
        QStringList setCookies;
        std::optional<QString> location;
    };
    QCoro::Task<Answer> head(QString url, RequestHeaders headers);
    QCoro::Task<Answer> rangedGet(QString url, RequestHeaders headers);
    QCoro::Task<Answer> send(QByteArray method, QString url, RequestHeaders headers);

    HttpClient &m_client;
};
