#pragma once

// The one client of TMDB's web API, version 3: typed searches and details, popular lists and
// recommendations, each a GET inside the process-wide rate limit (30 starts a second), signed with the
// key and the metadata language, with 429 answers repeated; and the TMDB image addresses.
#include "core/network/http_client.h"
#include "features/tmdb/data/tmdb_endpoints.h"
#include "features/tmdb/data/tmdb_rate_limiter.h"
#include "features/tmdb/data/tmdb_request_stats.h"
#include "features/tmdb/data/tmdb_searches.h"

#include <QJsonObject>
#include <QList>

class TmdbService final : public TmdbSearches {
public:
    static constexpr int kRequestsPerSecond = 30;

    // `jitterRoll` gives numbers in [0, 1) for the retry delays; empty: a random source of the process.
    explicit TmdbService(std::shared_ptr<HttpTransport> transport, TmdbEndpoints endpoints = TmdbEndpoints::configured(),
                         std::function<double()> jitterRoll = {});

    // The TMDB language tag of every request ("fr-FR" until set); a change applies to the next request.
    QString language() const { return m_language(); }
    void setLanguage(QString language);
    // Reads the tag from `source` for every request, so that it follows the app's language.
    void followLanguage(std::function<QString()> source) { m_language = std::move(source); }

    // Searches raise the client's HttpError as it is; any other problem as an error of their own.
    QCoro::Task<QJsonObject> searchMulti(QString query) override;
    QCoro::Task<QJsonObject> searchMovie(QString query, std::optional<int> year = std::nullopt) override;
    QCoro::Task<QJsonObject> searchTv(QString query, std::optional<int> year = std::nullopt) override;
    // A 404 raises TmdbNotFoundException. Extras are credits, videos, images and watch providers.
    QCoro::Task<QJsonObject> getMovieDetails(qint64 tmdbId, bool includeExtras);
    QCoro::Task<QJsonObject> getTvDetails(qint64 tmdbId, bool includeExtras);
    // An empty object when TMDB does not know the season.
    QCoro::Task<QJsonObject> getTvSeasonDetails(qint64 tvId, int seasonNumber);
    // Lists are empty when the request fails.
    QCoro::Task<QList<QJsonObject>> getPopularMovies(int page);
    QCoro::Task<QList<QJsonObject>> getPopularTv(int page);
    QCoro::Task<QList<QJsonObject>> getMovieRecommendations(qint64 tmdbId);
    QCoro::Task<QList<QJsonObject>> getTvRecommendations(qint64 tmdbId);

    TmdbRequestStats &stats() { return m_stats; }
    // "fr,en,null" for "fr-FR": the language, then English, then images without text.
    QString includeImageLanguageParam() const;

    // Empty for an empty path; else the image base, the size and the path.
    static QString getImageUrl(const QString &path, const QString &size = QStringLiteral("w500"));
    static QString getPosterUrl(const std::optional<QString> &path);
    static QString getBackdropUrl(const std::optional<QString> &path);
    static QString getLogoUrl(const QString &path);

private:
    QCoro::Task<HttpResponse> get(QString path, QueryParameters query = {});
    QCoro::Task<QJsonObject> answerObject(QString path, QueryParameters query, QString failurePrefix);
    QCoro::Task<QJsonObject> details(QString mediaType, qint64 tmdbId, QueryParameters query, QString failurePrefix);
    QCoro::Task<QList<QJsonObject>> resultsList(QString path, QueryParameters query, QString failurePrefix);

    TmdbEndpoints m_endpoints;
    std::function<QString()> m_language = [] { return QStringLiteral("fr-FR"); };
    HttpClient m_httpClient;
    TmdbRateLimiter m_rateLimiter;
    TmdbRequestStats m_stats;
};
