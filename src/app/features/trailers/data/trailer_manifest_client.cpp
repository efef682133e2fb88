/*
 * Asks for a video's stream manifest with a JSON POST to "/player", optionally after a GET of
 * "/watch". Both requests go out under the user agent of the same client profile and share one
 * time limit. An answer other than 200, or a manifest whose status is not "OK", ends as none,
 * while exceptions from the HTTP helper pass through to the caller.
 */
#include "features/trailers/data/trailer_manifest_client.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

struct ClientIdentity {
    const char *name;
    const char *version;
    const char *userAgent;
};

// The strings point to literals, so the returned struct can be copied and kept freely.
ClientIdentity identityOf(TrailerClientProfile client)
{
    switch (client) {
    case TrailerClientProfile::android:
        return {"ANDROID", "19.09.37", "com.google.android.youtube/19.09.37 (Linux; U; Android 14) gzip"};
    case TrailerClientProfile::ios:
        return {"IOS", "19.09.3", "com.google.ios.youtube/19.09.3 (iPhone16,2; U; CPU iOS 17_4 like Mac OS X)"};
    }
    return {"ANDROID", "19.09.37", ""};
}

} // namespace

TrailerManifestClient::TrailerManifestClient(QUrl baseUrl, TrailerWorkerHttp &http)
    : m_baseUrl(std::move(baseUrl))
    , m_http(http)
{
}

QUrl TrailerManifestClient::endpoint(const QString &path) const
{
    QUrl url = m_baseUrl;
    QString base = url.path();
    // Trailing slashes go because the given paths start with one: a base path of "/api/" and
    // "/player" give "/api/player", and a bare "/" gives "/player".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

std::optional<TrailerStreamManifest> TrailerManifestClient::fetch(const QString &videoId, TrailerClientProfile client,
                                                                  bool loadWatchPage, std::chrono::milliseconds limit)
{
    using namespace std::chrono;
    QElapsedTimer elapsed;
    elapsed.start();
    // Reads the clock at each call, so the POST gets what the watch page left over: with a limit
    // of 5000 ms and 1200 ms used, 3800 ms. The floor of 1 ms keeps an overspent limit from
    // reaching the timer as zero or a negative value.
    const auto remaining = [&] { return std::max(1ms, limit - milliseconds(elapsed.elapsed())); };
    const ClientIdentity identity = identityOf(client);

    if (loadWatchPage) {
        QUrl watch = endpoint(QStringLiteral("/watch"));
        watch.setQuery(QUrlQuery{{QStringLiteral("v"), videoId}});
        QNetworkRequest request(watch);
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(identity.userAgent));
        // Only the status matters here and the page body is dropped. A failure ends the fetch
        // before the manifest is asked for.
        if (m_http.get(request, remaining()).status != 200)
            return std::nullopt;
    }

    QNetworkRequest request(endpoint(QStringLiteral("/player")));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(identity.userAgent));
    const QJsonObject body{{QStringLiteral("videoId"), videoId},
                           {QStringLiteral("client"), QJsonObject{{QStringLiteral("name"), QLatin1String(identity.name)},
                                                                  {QStringLiteral("version"), QLatin1String(identity.version)}}}};
    const TrailerHttpAnswer answer = m_http.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact), remaining());
    if (answer.status != 200)
        return std::nullopt;
    // A body that is not valid JSON or not an object becomes an empty object, whose missing status
    // then fails the "OK" test.
    const QJsonObject json = QJsonDocument::fromJson(answer.body).object();
    if (json.value(QStringLiteral("status")).toString() != QLatin1String("OK"))
        return std::nullopt;
    return TrailerStreamManifest::fromJson(json);
}
