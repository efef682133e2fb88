/*
 * Sends the TMDB requests and turns their answers into JSON objects or lists. Each public call
 * builds a path and query and goes through one of the helpers answerObject, details or
 * resultsList, or for seasons straight to get, which waits for the rate limiter, sends and records
 * the outcome. The helpers differ in how they report failure: searches let HTTP errors through,
 * details turn a 404 into its own exception, and lists log the problem and come back empty. The
 * language is read through a function at the time of use, so a change needs no new client.
 */
#include "features/tmdb/data/tmdb_service.h"

#include "core/errors/http_client_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/perf_trace.h"
#include "features/tmdb/data/tmdb_interceptors.h"
#include "features/tmdb/data/tmdb_not_found.h"
#include "features/tmdb/data/tmdb_text_language.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QUrl>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// TMDB adds these parts to the one details answer, so extras cost no further requests.
const QString kExtras = QStringLiteral("credits,videos,images,watch/providers");

HttpClientOptions clientOptions()
{
    HttpClientOptions options;
    options.connectTimeout = 10s;
    options.receiveTimeout = 15s;
    options.sendTimeout = 15s;
    return options;
}

// Calling an empty std::function would throw, so a missing roll is replaced before the retry
// interceptor gets it.
std::function<double()> orProcessRandom(std::function<double()> roll)
{
    if (roll)
        return roll;
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("TMDB"), message);
}

// The result is a plain runtime_error: the status code survives only as far as the original
// message mentions it.
std::runtime_error failed(const QString &prefix, const std::exception &error)
{
    return std::runtime_error((prefix + QString::fromUtf8(error.what())).toStdString());
}

bool isNotFound(const HttpClientError &error)
{
    return error.statusCode() == 404;
}

QJsonObject decodedObject(const HttpResponse &response)
{
    const QJsonDocument document = response.json();
    if (!document.isObject())
        throw std::runtime_error("the answer is not a JSON object");
    return document.object();
}

// A missing or null "results" gives an empty list, while any other non-array raises. One entry
// that is not an object rejects the whole answer, not just that entry.
QList<QJsonObject> resultsOf(const QJsonObject &answer, const QString &label)
{
    // Times only this walk over the entries; the caller has already decoded the text.
    QElapsedTimer timer;
    timer.start();
    QList<QJsonObject> list;
    const QJsonValue results = answer.value(QStringLiteral("results"));
    if (!results.isUndefined() && !results.isNull() && !results.isArray())
        throw std::runtime_error("\"results\" is not a list");
    for (const QJsonValue &result : results.toArray()) {
        if (!result.isObject())
            throw std::runtime_error("an entry of \"results\" is not an object");
        list.append(result.toObject());
    }
    if (PerfTrace::enabled())
        qInfo().noquote() << QStringLiteral("[PERF][JSON_PARSE][TMDB][%1] %2ms items=%3").arg(label).arg(timer.elapsed()).arg(list.size());
    return list;
}

} // namespace

// `transport` is copied into the client, not moved, because its clock is still needed for the
// limiter, the statistics and the retry interceptor.
TmdbService::TmdbService(std::shared_ptr<HttpTransport> transport, TmdbEndpoints endpoints, std::function<double()> jitterRoll)
    : m_endpoints(std::move(endpoints))
    , m_httpClient(transport, clientOptions())
    , m_rateLimiter(transport->clock(), kRequestsPerSecond)
    , m_stats(transport->clock())
{
    m_httpClient.addInterceptor(std::make_unique<TmdbRateRetryInterceptor>(transport->clock(), orProcessRandom(std::move(jitterRoll))));
    // The lambda asks for the language when it is called, so setLanguage and followLanguage take
    // effect without a new interceptor. It holds `this`, so the service must stay at the same
    // address while the client lives.
    m_httpClient.addInterceptor(std::make_unique<TmdbSigningInterceptor>(QUrl(m_endpoints.apiBaseUrl).host(), m_endpoints.apiKey,
                                                                         [this] { return language(); }));
}

// Replaces any source given to followLanguage; the tag then stays fixed until either method is
// called again.
void TmdbService::setLanguage(QString language)
{
    m_language = [language = std::move(language)] { return language; };
}

QCoro::Task<HttpResponse> TmdbService::get(QString path, QueryParameters query)
{
    // The wait comes before the timer starts, so time spent queueing for a slot does not count as
    // request latency.
    co_await m_rateLimiter.waitForSlot();
    QElapsedTimer timer;
    timer.start();
    const QString label = TmdbRequestStats::endpointOf(path);
    try {
        HttpResponse response = co_await m_httpClient.get(m_endpoints.apiBaseUrl + path, std::move(query));
        m_stats.record(timer.elapsed(), label, true);
        if (PerfTrace::enabled())
            qInfo().noquote() << QStringLiteral("[PERF][TMDB_FETCH][%1] %2ms").arg(label).arg(timer.elapsed());
        co_return response;
    } catch (...) {
        m_stats.record(timer.elapsed(), label, false);
        if (PerfTrace::enabled())
            qInfo().noquote() << QStringLiteral("[PERF][TMDB_FETCH][%1] failed after %2ms").arg(label).arg(timer.elapsed());
        // Rethrown unchanged, because the callers tell a 404 from other failures by the
        // exception's type and status.
        throw;
    }
}

QCoro::Task<QJsonObject> TmdbService::answerObject(QString path, QueryParameters query, QString failurePrefix)
{
    try {
        // The HTTP handler has to stand before the general one, which would otherwise catch the
        // same error and wrap it, hiding the status code from the caller. Only other problems,
        // such as an answer that is not an object, get the prefix.
        co_return decodedObject(co_await get(std::move(path), std::move(query)));
    } catch (const HttpClientError &) {
        throw;
    } catch (const std::exception &error) {
        throw failed(failurePrefix, error);
    }
}

QCoro::Task<QJsonObject> TmdbService::searchMulti(QString query)
{
    co_return co_await answerObject(QStringLiteral("/search/multi"),
                                    {{QStringLiteral("query"), query}, {QStringLiteral("include_adult"), QStringLiteral("false")}},
                                    QStringLiteral("Erreur recherche TMDB: "));
}

QCoro::Task<QJsonObject> TmdbService::searchMovie(QString query, std::optional<int> year)
{
    QueryParameters parameters{{QStringLiteral("query"), query}, {QStringLiteral("include_adult"), QStringLiteral("false")}};
    if (year)
        parameters.append({QStringLiteral("year"), QString::number(*year)});
    co_return co_await answerObject(QStringLiteral("/search/movie"), std::move(parameters), QStringLiteral("Erreur recherche film TMDB: "));
}

QCoro::Task<QJsonObject> TmdbService::searchTv(QString query, std::optional<int> year)
{
    QueryParameters parameters{{QStringLiteral("query"), query}, {QStringLiteral("include_adult"), QStringLiteral("false")}};
    // The TV search names its year filter differently from the movie search, which uses "year".
    if (year)
        parameters.append({QStringLiteral("first_air_date_year"), QString::number(*year)});
    co_return co_await answerObject(QStringLiteral("/search/tv"), std::move(parameters), QStringLiteral("Erreur recherche série TMDB: "));
}

// Unlike answerObject, this wraps HTTP errors other than 404 as well. The TmdbNotFoundException is
// thrown inside a handler, so the general handler below does not catch and wrap it.
QCoro::Task<QJsonObject> TmdbService::details(QString mediaType, qint64 tmdbId, QueryParameters query, QString failurePrefix)
{
    try {
        co_return decodedObject(co_await get(QStringLiteral("/%1/%2").arg(mediaType).arg(tmdbId), std::move(query)));
    } catch (const HttpClientError &error) {
        if (isNotFound(error))
            throw TmdbNotFoundException(mediaType, tmdbId);
        throw failed(failurePrefix, error);
    } catch (const std::exception &error) {
        throw failed(failurePrefix, error);
    }
}

QCoro::Task<QJsonObject> TmdbService::getMovieDetails(qint64 tmdbId, bool includeExtras)
{
    QueryParameters query;
    if (includeExtras)
        query = {{QStringLiteral("append_to_response"), kExtras}, {QStringLiteral("include_image_language"), includeImageLanguageParam()}};
    co_return co_await details(QStringLiteral("movie"), tmdbId, std::move(query), QStringLiteral("Erreur détails film TMDB: "));
}

QCoro::Task<QJsonObject> TmdbService::getTvDetails(qint64 tmdbId, bool includeExtras)
{
    QueryParameters query;
    // TV details also name the languages accepted for videos, using the same list as for images;
    // the movie request sends no such filter.
    if (includeExtras)
        query = {{QStringLiteral("append_to_response"), kExtras},
                 {QStringLiteral("include_image_language"), includeImageLanguageParam()},
                 {QStringLiteral("include_video_language"), includeImageLanguageParam()}};
    co_return co_await details(QStringLiteral("tv"), tmdbId, std::move(query), QStringLiteral("Erreur détails série TMDB: "));
}

QCoro::Task<QJsonObject> TmdbService::getTvSeasonDetails(qint64 tvId, int seasonNumber)
{
    const QString prefix = QStringLiteral("Erreur détails saison TMDB: ");
    try {
        co_return decodedObject(co_await get(QStringLiteral("/tv/%1/season/%2").arg(tvId).arg(seasonNumber)));
    } catch (const HttpClientError &error) {
        // A 404 is the one failure that leaves the try block without throwing; it goes on to the
        // log line and the empty object below.
        if (!isNotFound(error))
            throw failed(prefix, error);
    } catch (const std::exception &error) {
        throw failed(prefix, error);
    }
    developerLog(QStringLiteral("Saison %1 non trouvée sur TMDB pour la série %2").arg(seasonNumber).arg(tvId));
    co_return QJsonObject();
}

QCoro::Task<QList<QJsonObject>> TmdbService::resultsList(QString path, QueryParameters query, QString failurePrefix)
{
    // Taken before the request, since `path` is moved away in the next statement.
    const QString label = TmdbRequestStats::endpointOf(path);
    try {
        co_return resultsOf(decodedObject(co_await get(std::move(path), std::move(query))), label);
    } catch (const std::exception &error) {
        developerLog(failurePrefix + QString::fromUtf8(error.what()));
    }
    co_return QList<QJsonObject>();
}

QCoro::Task<QList<QJsonObject>> TmdbService::getPopularMovies(int page)
{
    co_return co_await resultsList(QStringLiteral("/movie/popular"), {{QStringLiteral("page"), QString::number(page)}},
                                   QStringLiteral("Erreur films populaires TMDB: "));
}

QCoro::Task<QList<QJsonObject>> TmdbService::getPopularTv(int page)
{
    co_return co_await resultsList(QStringLiteral("/tv/popular"), {{QStringLiteral("page"), QString::number(page)}},
                                   QStringLiteral("Erreur séries populaires TMDB: "));
}

QCoro::Task<QList<QJsonObject>> TmdbService::getMovieRecommendations(qint64 tmdbId)
{
    co_return co_await resultsList(QStringLiteral("/movie/%1/recommendations").arg(tmdbId), {},
                                   QStringLiteral("Erreur recommandations film TMDB: "));
}

QCoro::Task<QList<QJsonObject>> TmdbService::getTvRecommendations(qint64 tmdbId)
{
    co_return co_await resultsList(QStringLiteral("/tv/%1/recommendations").arg(tmdbId), {},
                                   QStringLiteral("Erreur recommandations série TMDB: "));
}

QString TmdbService::includeImageLanguageParam() const
{
    QStringList languages;
    // Duplicates are dropped with the order kept: a primary language of "en" gives "en,null", not
    // "en,en,null". An empty primary language is skipped.
    for (const QString &entry : {TmdbTextLanguage::primaryOf(language()), QStringLiteral("en"), QStringLiteral("null")}) {
        if (!entry.isEmpty() && !languages.contains(entry))
            languages << entry;
    }
    return languages.join(QLatin1Char(','));
}

QString TmdbService::getImageUrl(const QString &path, const QString &size)
{
    if (path.isEmpty())
        return QString();
    // No slash is put between size and path, so `path` must bring its own: "w500" and "/a.jpg"
    // give the base followed by "/w500/a.jpg". Being static, this reads the configured image base,
    // not the endpoints given to the constructor.
    return TmdbEndpoints::configured().imageBaseUrl + QLatin1Char('/') + size + path;
}

QString TmdbService::getPosterUrl(const std::optional<QString> &path)
{
    return path ? getImageUrl(*path, QStringLiteral("w500")) : QString();
}

QString TmdbService::getBackdropUrl(const std::optional<QString> &path)
{
    // Backdrops ask for a larger width than the w500 of posters and logos.
    return path ? getImageUrl(*path, QStringLiteral("w780")) : QString();
}

QString TmdbService::getLogoUrl(const QString &path)
{
    return getImageUrl(path, QStringLiteral("w500"));
}
