/*
 * Serves a TMDB-shaped API under /tmdb/3 and generated images under /tmdb/img. install takes the
 * key and the rate from the options, then registers each API route through one wrapper that checks
 * the key, then the rate, and then runs the route's handler. Handlers turn path captures and query
 * parameters into TmdbTitles calls and write the JSON. The picture route is registered directly,
 * so images need no key and do not count toward the rate. The API lambdas hold a pointer to this
 * family, which has to live as long as its routes are served.
 */
#include "families/tmdb/tmdb_family.h"

#include "families/tmdb/tmdb_picture.h"
#include "server/json_answer.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace {

constexpr int kPopularPages = 500;

QString parameter(const httplib::Request &request, const char *key)
{
    return QString::fromStdString(request.get_param_value(key));
}

// Absent, empty and non-integer values all give nullopt, so a search with "year=abc" runs as if no
// year had been given.
std::optional<int> numberParameter(const httplib::Request &request, const char *key)
{
    bool isNumber = false;
    const int value = parameter(request, key).toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

// Matches by prefix in any case: "fr", "fr-CA" and "FR" are French, while an absent parameter
// means English.
bool french(const httplib::Request &request)
{
    return parameter(request, "language").startsWith(QLatin1String("fr"), Qt::CaseInsensitive);
}

void writeStatus(httplib::Response &response, int httpStatus, int tmdbCode, const QString &message)
{
    JsonAnswer::write(response, httpStatus,
                      QJsonObject{{QStringLiteral("success"), false},
                                  {QStringLiteral("status_code"), tmdbCode},
                                  {QStringLiteral("status_message"), message}});
}

void writeNotFound(httplib::Response &response)
{
    writeStatus(response, 404, 34, QStringLiteral("The resource you requested could not be found."));
}

// A single page reports its real number of entries. With more pages the total assumes 20 on each,
// so 500 pages report 10000; that 20 has to agree with kPageSize in tmdb_titles.cpp.
QJsonObject page(const std::vector<QJsonObject> &results, int number, int totalPages)
{
    QJsonArray list;
    for (const QJsonObject &result : results)
        list.append(result);
    return QJsonObject{{QStringLiteral("page"), number},
                       {QStringLiteral("results"), list},
                       {QStringLiteral("total_pages"), totalPages},
                       {QStringLiteral("total_results"), totalPages == 1 ? int(list.size()) : totalPages * 20}};
}

std::vector<QJsonObject> hits(const std::vector<TmdbTitle> &titles, bool withMediaType, bool inFrench)
{
    std::vector<QJsonObject> list;
    for (const TmdbTitle &title : titles)
        list.push_back(TmdbTitles::searchHit(title, withMediaType, inFrench));
    return list;
}

bool isTvPath(const httplib::Request &request)
{
    return request.matches[1] == "tv";
}

// `part` counts the route's capture groups from 1, since 0 is the whole path. Digits too long for
// 64 bits convert to 0, an id that no title has.
qint64 idOf(const httplib::Request &request, int part)
{
    return QString::fromStdString(request.matches[part]).toLongLong();
}

void writePicture(const httplib::Request &request, httplib::Response &response)
{
    const QString file = QString::fromStdString(request.matches[2]);
    const QByteArray hash = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Md5);
    // The first three bytes of the name's hash become red, green and blue, so 12 34 56 (hex) gives
    // 0x123456 and a file keeps its colour between runs.
    const quint32 rgb = (quint32(quint8(hash[0])) << 16) | (quint32(quint8(hash[1])) << 8) | quint8(hash[2]);
    int width = 40, height = 60;
    // Episode stills are named like "tv-900101-s1e2.png". Season posters
    // ("tv-900101-season-1.png") contain "-s" too and have to be excluded to keep the upright
    // poster shape.
    const bool still = file.contains(QLatin1String("-s")) && !file.contains(QLatin1String("-season-"));
    if (file.contains(QLatin1String("backdrop")) || still)
        width = 64, height = 36;
    else if (file.contains(QLatin1String("logo")))
        width = 64, height = 16;
    const QByteArray picture = TmdbPicture::png(width, height, rgb);
    response.set_content(picture.constData(), std::size_t(picture.size()), "image/png");
}

} // namespace

// A sliding window: m_recent holds the times of the requests admitted during the last second, and
// its size is compared with the limit. The steady clock keeps the window right when the system
// time is changed.
bool TmdbFamily::admit()
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_rateMutex);
    while (!m_recent.empty() && now - m_recent.front() >= std::chrono::seconds(1))
        m_recent.pop_front();
    // A refused request is not recorded, so retrying too early does not lengthen the wait. With a
    // limit of 40, the 41st request within a second is refused until the oldest entry expires.
    if (int(m_recent.size()) >= m_requestsPerSecond)
        return false;
    m_recent.push_back(now);
    return true;
}

void TmdbFamily::install(ApiRouter &router, BackendContext &context)
{
    m_requestsPerSecond = context.options.tmdbRequestsPerSecond;
    const QString key = context.options.tmdbApiKey;

    // Checks the key and the rate, then lets `handler` answer.
    const auto api = [this, key, &router](const QString &path, std::function<void(const httplib::Request &, httplib::Response &)> handler) {
        // The key and the handler are copied into the route because both are locals of install,
        // which has returned by the time a request arrives.
        router.page("GET", QStringLiteral("/tmdb/3") + path, [this, key, handler](const httplib::Request &request, httplib::Response &response) {
            // With no key configured every API request is refused. A wrong key is turned away
            // before admit, so it uses up none of the rate.
            if (key.isEmpty() || parameter(request, "api_key") != key) {
                writeStatus(response, 401, 7, QStringLiteral("Invalid API key: You must be granted a valid key."));
                return;
            }
            if (!admit()) {
                response.set_header("Retry-After", "1");
                writeStatus(response, 429, 25, QStringLiteral("Your request count is over the allowed limit of %1.").arg(m_requestsPerSecond));
                return;
            }
            handler(request, response);
        });
    };

    api(QStringLiteral("/search/(movie|tv|multi)"), [this](const httplib::Request &request, httplib::Response &response) {
        const std::string kind = request.matches[1];
        // Stays unset for "multi", which makes the search cover both kinds; no year is read in
        // that case.
        std::optional<bool> isTv;
        std::optional<int> year;
        if (kind == "movie")
            isTv = false, year = numberParameter(request, "year");
        else if (kind == "tv")
            isTv = true, year = numberParameter(request, "first_air_date_year");
        const auto found = m_titles.search(parameter(request, "query"), isTv, year);
        // Hits of a multi search mix films and series, so they carry "media_type" to tell them
        // apart.
        JsonAnswer::write(response, 200, page(hits(found, kind == "multi", french(request)), 1, 1));
    });

    api(QStringLiteral("/(movie|tv)/popular"), [this](const httplib::Request &request, httplib::Response &response) {
        // A missing or non-numeric page falls back to 1, but a number outside the range, such as 0
        // or 501, is answered with 400.
        const int number = numberParameter(request, "page").value_or(1);
        if (number < 1 || number > kPopularPages) {
            writeStatus(response, 400, 22, QStringLiteral("Invalid page: Pages start at 1 and max at 500. They are expected to be an integer."));
            return;
        }
        JsonAnswer::write(response, 200, page(hits(m_titles.popular(isTvPath(request), number), false, french(request)), number, kPopularPages));
    });

    api(QStringLiteral("/(movie|tv)/(\\d+)/recommendations"), [this](const httplib::Request &request, httplib::Response &response) {
        // Fakes are found once a search, a popular page or a recommendation has produced them in
        // this run; until then their id answers 404.
        const std::optional<TmdbTitle> title = m_titles.find(idOf(request, 2), isTvPath(request));
        if (!title)
            return writeNotFound(response);
        JsonAnswer::write(response, 200, page(hits(m_titles.recommendations(*title), false, french(request)), 1, 1));
    });

    api(QStringLiteral("/tv/(\\d+)/season/(\\d+)"), [this](const httplib::Request &request, httplib::Response &response) {
        const std::optional<TmdbTitle> series = m_titles.find(idOf(request, 1), true);
        // An unknown series and an unknown season number both end as an empty `season`, and so in
        // the same 404.
        const std::optional<QJsonObject> season = series ? TmdbTitles::season(*series, int(idOf(request, 2)), french(request)) : std::nullopt;
        if (!season)
            return writeNotFound(response);
        JsonAnswer::write(response, 200, *season);
    });

    api(QStringLiteral("/(movie|tv)/(\\d+)"), [this](const httplib::Request &request, httplib::Response &response) {
        const std::optional<TmdbTitle> title = m_titles.find(idOf(request, 2), isTvPath(request));
        if (!title)
            return writeNotFound(response);
        // One word switches on all the extras: a list that contains "credits" gets credits,
        // videos, images and providers, while "images" alone adds nothing.
        const bool withExtras = parameter(request, "append_to_response").contains(QLatin1String("credits"));
        JsonAnswer::write(response, 200, TmdbTitles::details(*title, withExtras, french(request)));
    });

    router.page("GET", QStringLiteral("/tmdb/img/t/p/([a-z0-9]+)/([A-Za-z0-9_.-]+\\.png)"), writePicture);
}
