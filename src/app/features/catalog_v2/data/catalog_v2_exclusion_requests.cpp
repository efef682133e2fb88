#include "features/catalog_v2/data/catalog_v2_exclusion_requests.h"

#include "core/network/http_error.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_stored_hidden_categories.h"
#include "features/catalog_v2/data/catalog_v2_error_answers.h"
#include "features/categories/domain/hidden_categories_digest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

const QString kExcludeGroups = QStringLiteral("excludeGroups");
const QString kDigestParameter = QStringLiteral("hiddenCategoriesDigest");
// "&", "excludeGroups" and "=".
constexpr qint64 kBytesPerGroup = 15;

QueryParameters withGroups(QueryParameters query, const QStringList &groups)
{
    for (const QString &group : groups)
        query.append({kExcludeGroups, group});
    return query;
}

QJsonObject queryBody(const QueryParameters &query, const QStringList &groups)
{
    QJsonObject body;
    for (const auto &[key, value] : query)
        body.insert(key, value);
    body.insert(kExcludeGroups, QJsonArray::fromStringList(groups));
    return body;
}

} // namespace

QStringList CatalogV2ExclusionRequests::normalisedGroups(const QStringList &groups)
{
    QSet<QString> seen;
    QStringList normalised;
    for (const QString &group : groups) {
        const QString trimmed = TextSpaces::trimmed(group);
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            normalised.append(trimmed);
        }
    }
    std::sort(normalised.begin(), normalised.end(), [](const QString &a, const QString &b) { return QStringView(a).compare(b) < 0; });
    return normalised;
}

qint64 CatalogV2ExclusionRequests::urlBytes(const QStringList &groups)
{
    qint64 bytes = 0;
    for (const QString &group : groups)
        bytes += kBytesPerGroup + QUrl::toPercentEncoding(group, " ").size();
    return bytes;
}

bool CatalogV2ExclusionRequests::isBlocked(const std::optional<QDateTime> &until) const
{
    return until && m_clock.now() < *until;
}

QCoro::Task<HttpResponse> CatalogV2ExclusionRequests::send(CatalogV2ListRequest request)
{
    const QStringList groups = normalisedGroups(request.excludedGroups);
    if (groups.isEmpty()) {
        HttpRequest plain = HttpRequest::get(request.path, request.query);
        co_return co_await m_client.send(std::move(plain));
    }
    if (request.type && !isBlocked(m_digestRefusedUntil))
        if (std::optional<HttpResponse> answer = co_await tryDigest(request, groups))
            co_return std::move(*answer);
    co_return co_await sendPlainOrQuery(request, groups);
}

QCoro::Task<std::optional<HttpResponse>> CatalogV2ExclusionRequests::tryDigest(const CatalogV2ListRequest &request,
                                                                              const QStringList &groups)
{
    const std::optional<QSet<QString>> hidden = CatalogStoredHiddenCategories::namesFor(request.profileId, *request.type);
    const QSet<QString> excluded(groups.begin(), groups.end());
    if (!hidden || hidden->isEmpty() || !excluded.contains(*hidden))
        co_return std::nullopt;
    const QString digest = hiddenCategoriesDigest(hidden->values());
    const QString key = TextSpaces::trimmed(request.profileId) + QLatin1Char('\n') + wireString(*request.type) + QLatin1Char('\n') + digest;
    QStringList remaining;
    for (const QString &group : groups)
        if (!hidden->contains(group))
            remaining.append(group);
    const auto outOfSync = m_outOfSyncSince.constFind(key);
    if (outOfSync != m_outOfSyncSince.cend() && m_clock.now() < outOfSync->addSecs(kOutOfSyncBlock.count()))
        co_return std::nullopt;
    if (urlBytes(remaining) > kUrlBudgetBytes)
        co_return std::nullopt;
    QueryParameters query = request.query;
    query.append({kDigestParameter, digest});
    std::exception_ptr failure;
    try {
        HttpRequest withDigest = HttpRequest::get(request.path, withGroups(query, remaining));
        co_return co_await m_client.send(std::move(withDigest));
    } catch (...) {
        failure = std::current_exception();
    }
    const HttpError *error = CatalogV2ErrorAnswers::answered(failure);
    if (error && CatalogV2ErrorAnswers::hasCode(*error, 409, QStringLiteral("HIDDEN_CATEGORIES_OUT_OF_SYNC"))) {
        m_outOfSyncSince.insert(key, m_clock.now());
        co_return std::nullopt;
    }
    if (error && CatalogV2ErrorAnswers::status(*error) == 400 && CatalogV2ErrorAnswers::message(*error).contains(kDigestParameter)) {
        m_digestRefusedUntil = m_clock.now().addSecs(kRefusedRouteRetry.count());
        co_return std::nullopt;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<HttpResponse> CatalogV2ExclusionRequests::sendPlainOrQuery(const CatalogV2ListRequest &request, const QStringList &groups)
{
    HttpRequest plain = HttpRequest::get(request.path, withGroups(request.query, groups));
    if (isBlocked(m_queryRouteMissingUntil) || urlBytes(groups) <= kUrlBudgetBytes)
        co_return co_await m_client.send(std::move(plain));
    std::exception_ptr failure;
    try {
        HttpRequest post = HttpRequest::withJson("POST", request.path + QStringLiteral("/query"), QJsonDocument(queryBody(request.query, groups)));
        co_return co_await m_client.send(std::move(post));
    } catch (...) {
        failure = std::current_exception();
    }
    const HttpError *error = CatalogV2ErrorAnswers::answered(failure);
    const std::optional<int> status = error ? CatalogV2ErrorAnswers::status(*error) : std::nullopt;
    if (!error || (status != 404 && status != 405) || CatalogV2ErrorAnswers::hasTextCode(*error))
        std::rethrow_exception(failure);
    m_queryRouteMissingUntil = m_clock.now().addSecs(kRefusedRouteRetry.count());
    co_return co_await m_client.send(std::move(plain));
}
