/*
 * Turns requests for catalogue data into HTTP calls and parses the JSON answers into the
 * catalogue's value types. Lists that honour excluded groups (items, episodes, similar items) are
 * sent through m_exclusions, the other requests straight through the client. Capabilities, single
 * items and episode pages each pass through a single flight, whose fetch coroutine does the
 * sending and fills the caches once an answer has been parsed. Ages are measured with the injected
 * clock. Cache keys come from shared helpers, so a change to one affects the storing and the
 * looking up alike.
 */
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "core/errors/app_exception.h"
#include "core/errors/state_error.h"
#include "core/errors/unsupported_operation_error.h"
#include "core/network/http_error.h"
#include "core/services/sync_work.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_v2_error_answers.h"
#include "features/catalog_v2/data/catalog_v2_paths.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// An answer of another shape reads as empty; one cut off or not JSON at all fails, so that a broken
// page is never taken for the end of a list.
QJsonValue jsonOf(const HttpResponse &response)
{
    const std::optional<QJsonValue> value = decodeJsonValue(response.body);
    if (!value)
        throw ParseException(QStringLiteral("Catalog V2 answer is not JSON"));
    return *value;
}

// An array, a string or a null gives an empty object here, so the fromJson that receives it sees
// missing fields rather than an exception.
QJsonObject objectOf(const HttpResponse &response)
{
    return jsonOf(response).toObject();
}

QJsonArray arrayOf(const HttpResponse &response)
{
    return jsonOf(response).toArray();
}

// Appends the parameter just when text is left after trimming, so a blank filter is absent from
// the query instead of being sent empty: " news " goes out as "news", "  " not at all.
void addTrimmed(QueryParameters &query, const char *key, const QString &value)
{
    const QString trimmed = TextSpaces::trimmed(value);
    if (!trimmed.isEmpty())
        query.append({QString::fromLatin1(key), trimmed});
}

// Accepts an encoded catalogue id or a bare one. An encoded id of kind series gives its inner id;
// one that does not decode, or decodes to another kind, is used as given after trimming. Both
// spellings of a series therefore reach the same path and the same cache key.
QString bareSeriesId(const QString &seriesId)
{
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(seriesId);
    return ref && ref->kind == QLatin1String("series") ? ref->id : TextSpaces::trimmed(seriesId);
}

// The NUL between the parts keeps pairs apart that would be equal if simply joined, such as
// profile "a" with series "bc" and profile "ab" with series "c".
QString seriesKey(const QString &profileId, const QString &seriesId)
{
    return TextSpaces::trimmed(profileId) + QChar(u'\0') + bareSeriesId(seriesId);
}

// The groups are written as compact JSON, whose quoting keeps the one group "a,b" apart from the
// two groups "a" and "b". Their order changes the key, so callers pass them through
// normalisedGroups first.
QString episodesKey(const QString &series, const QStringList &groups)
{
    return series + QLatin1Char(':') + QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(groups)).toJson(QJsonDocument::Compact));
}

} // namespace

// The client and the clock are held by reference and must outlive the repository and its running
// coroutines.
CatalogV2Repository::CatalogV2Repository(HttpClient &client, Clock &clock)
    : m_client(client)
    , m_clock(clock)
    , m_exclusions(client, clock)
{
}

QCoro::Task<CatalogV2Capabilities> CatalogV2Repository::getCapabilities()
{
    // The limit is strict: an answer 299 seconds old is reused, at 300 seconds a new request goes
    // out.
    if (m_capabilities && m_capabilitiesReadAt.secsTo(m_clock.now()) < kCapabilitiesReuse.count()) {
        // A copy: a co_returned lvalue is moved away.
        CatalogV2Capabilities capabilities = *m_capabilities;
        co_return capabilities;
    }
    // There is one set of capabilities per repository, so the constant key 0 brings concurrent
    // callers into the same flight.
    const SharedTask<CatalogV2Capabilities> request = m_capabilitiesRequest.run(0, [this] { return fetchCapabilities(); });
    co_return co_await request;
}

QCoro::Task<CatalogV2Capabilities> CatalogV2Repository::fetchCapabilities()
{
    HttpRequest request = HttpRequest::get(QStringLiteral("/capabilities"));
    const HttpResponse response = co_await m_client.send(std::move(request));
    CatalogV2Capabilities capabilities = CatalogV2Capabilities::fromJson(objectOf(response));
    // Reached after a successful send and parse; a failure leaves the former answer and its time
    // as they were. The time is taken after the answer arrived, so the wait does not count as age.
    m_capabilities = capabilities;
    m_capabilitiesReadAt = m_clock.now();
    co_return capabilities;
}

// Applies a member predicate to the capabilities. A network or parse failure becomes false, which
// keeps a feature that depends on it switched off while the backend cannot be read; nothing is
// stored for the failure.
QCoro::Task<bool> CatalogV2Repository::capabilityHolds(bool (CatalogV2Capabilities::*test)() const)
{
    try {
        const CatalogV2Capabilities capabilities = co_await getCapabilities();
        co_return (capabilities.*test)();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> CatalogV2Repository::isCatalogAvailable()
{
    return capabilityHolds(&CatalogV2Capabilities::isCatalogAvailable);
}

QCoro::Task<bool> CatalogV2Repository::isSearchRelevanceEnabled()
{
    return capabilityHolds(&CatalogV2Capabilities::isSearchRelevanceEnabled);
}

bool CatalogV2Repository::isRelevanceUnavailable(const HttpError &error)
{
    // Passes the status and the code together, so that a 503 for some other reason is told apart.
    return CatalogV2ErrorAnswers::hasCode(error, 503, QStringLiteral("CATALOG_RELEVANCE_UNAVAILABLE"));
}

QCoro::Task<CatalogV2ItemsPage> CatalogV2Repository::listItems(CatalogV2ItemsQuery items)
{
    // The type and the limit go out with every request; the text filters, the cursor, the sort and
    // the tmdbId are added when they are set.
    QueryParameters query{{QStringLiteral("type"), wireString(items.type)}};
    addTrimmed(query, "categoryName", items.categoryName);
    addTrimmed(query, "q", items.query);
    if (items.tmdbId >= 1)
        query.append({QStringLiteral("tmdbId"), QString::number(items.tmdbId)});
    addTrimmed(query, "providerStreamId", items.providerStreamId);
    query.append({QStringLiteral("limit"), QString::number(items.limit)});
    addTrimmed(query, "cursor", items.cursor);
    if (items.sort)
        query.append({QStringLiteral("sort"), wireString(*items.sort)});
    // The excluded groups are not written into the query here: they are handed to m_exclusions
    // beside it, with the profile and the type.
    CatalogV2ListRequest request{CatalogV2Paths::profilePath(items.profileId, {QStringLiteral("items")}), query, items.excludeGroups,
                                 items.profileId, items.type};
    const HttpResponse response = co_await m_exclusions.send(std::move(request));
    co_return CatalogV2ItemsPage::fromJson(objectOf(response));
}

QCoro::Task<QList<CatalogV2Category>> CatalogV2Repository::listCategories(QString profileId, CatalogV2ContentType type)
{
    HttpRequest request =
        HttpRequest::get(CatalogV2Paths::profilePath(profileId, {QStringLiteral("categories")}), {{QStringLiteral("type"), wireString(type)}});
    const HttpResponse response = co_await m_client.send(std::move(request));
    QList<CatalogV2Category> categories;
    // Elements that are not objects are skipped, so one malformed entry does not cost the caller
    // the other categories.
    for (const QJsonValue element : arrayOf(response))
        if (element.isObject())
            categories.append(CatalogV2Category::fromJson(element.toObject()));
    co_return categories;
}

// Chooses the endpoint by the kind encoded in the id and sends the inner id: kind movie with id 7
// gives the segments movies and 7. The result is also the key of m_items, m_notFound and
// m_itemRequests, so spellings that lead to one path share their entries.
QString CatalogV2Repository::itemPath(const QString &profileId, const QString &itemId)
{
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(itemId);
    if (ref && ref->kind == QLatin1String("movie"))
        return CatalogV2Paths::profilePath(profileId, {QStringLiteral("movies"), ref->id});
    if (ref && ref->kind == QLatin1String("series"))
        return CatalogV2Paths::profilePath(profileId, {QStringLiteral("series"), ref->id});
    if (ref && ref->kind == QLatin1String("stream"))
        return CatalogV2Paths::profilePath(profileId, {QStringLiteral("streams"), ref->id});
    // An id that does not decode, or has another kind, goes whole to the general items endpoint.
    return CatalogV2Paths::profilePath(profileId, {QStringLiteral("items"), itemId});
}

bool CatalogV2Repository::isKnownMissing(const QString &path)
{
    if (!m_notFound.containsKey(path))
        return false;
    const std::optional<QDateTime> since = m_notFound.get(path);
    // An expired entry stays in the map but stops counting: at 599 seconds the item is still held
    // to be missing, at 600 it is asked for again, and another 404 overwrites the time.
    return since && since->secsTo(m_clock.now()) < kNotFoundReuse.count();
}

// Without maxAge a cached item is not used and the answer comes from a request, a new one or one
// already under way.
QCoro::Task<CatalogV2Item> CatalogV2Repository::getItem(QString profileId, QString itemId, std::optional<std::chrono::seconds> maxAge)
{
    const QString path = itemPath(profileId, itemId);
    // Tested before the cache, so a remembered 404 wins even while m_items still holds the item
    // from an earlier read.
    if (isKnownMissing(path))
        throw CatalogItemNotFoundException(itemId);
    if (maxAge) {
        const std::optional<CachedItem> cached = m_items.get(path);
        // This limit is inclusive: with a maxAge of 60, an item read 60 seconds ago is served and
        // one read 61 seconds ago is not.
        if (cached && cached->readAt.secsTo(m_clock.now()) <= maxAge->count())
            co_return cached->item;
    }
    // fetchItem takes both strings by value, so the shared request does not depend on the frame of
    // the caller that happened to start it.
    const SharedTask<CatalogV2Item> request = m_itemRequests.run(path, [&] { return fetchItem(path, itemId); });
    co_return co_await request;
}

QCoro::Task<CatalogV2Item> CatalogV2Repository::fetchItem(QString path, QString itemId)
{
    std::exception_ptr failure;
    try {
        HttpRequest request = HttpRequest::get(path);
        const HttpResponse response = co_await m_client.send(std::move(request));
        CatalogV2Item item = CatalogV2Item::fromJson(objectOf(response));
        m_items.set(path, CachedItem{item, m_clock.now()});
        co_return item;
    } catch (...) {
        failure = std::current_exception();
    }
    const HttpError *error = CatalogV2ErrorAnswers::answered(failure);
    // Just this pairing of status and code is remembered as a missing item; other failures are
    // rethrown unchanged and leave no trace in m_notFound.
    if (error && CatalogV2ErrorAnswers::hasCode(*error, 404, QStringLiteral("CATALOG_ITEM_NOT_FOUND"))) {
        m_notFound.set(path, m_clock.now());
        // Callers that joined this flight receive the itemId of the one that started it, which may
        // be another spelling of the same path.
        throw CatalogItemNotFoundException(itemId);
    }
    std::rethrow_exception(failure);
}

// Goes to the backend even when a page is held; listedSeriesEpisodes is the way to read the held
// one. Concurrent callers share a request when profile, series and normalised groups agree.
QCoro::Task<CatalogV2SeriesEpisodesPage> CatalogV2Repository::listSeriesEpisodes(QString seriesId, QStringList excludedGroups,
                                                                                QString profileId)
{
    const QStringList groups = CatalogV2ExclusionRequests::normalisedGroups(excludedGroups);
    const QString series = seriesKey(profileId, seriesId);
    const QString key = episodesKey(series, groups);
    const QString path = CatalogV2Paths::profilePath(profileId, {QStringLiteral("series"), bareSeriesId(seriesId), QStringLiteral("episodes")});
    const SharedTask<CatalogV2SeriesEpisodesPage> request =
        m_episodesRequests.run(key, [&] { return fetchEpisodes(path, groups, profileId, series, key); });
    co_return co_await request;
}

QCoro::Task<CatalogV2SeriesEpisodesPage> CatalogV2Repository::fetchEpisodes(QString path, QStringList groups, QString profileId,
                                                                           QString series, QString key)
{
    CatalogV2ListRequest request{path, {}, groups, profileId, CatalogV2ContentType::series};
    const HttpResponse response = co_await m_exclusions.send(std::move(request));
    CatalogV2SeriesEpisodesPage page = CatalogV2SeriesEpisodesPage::fromJson(objectOf(response));
    // Kept by profile and series without the groups, so the latest listing decides whatever it
    // excluded. A page with no last episode removes the entry, otherwise lastListedEpisode would
    // go on naming one from an earlier listing. The number outlives its page, which can be pushed
    // out of the small m_episodes.
    if (const std::optional<CatalogV2Episode> last = page.lastEpisode())
        m_lastListed.insert(series, CatalogV2EpisodeNumber{last->episodeNumber, last->seasonNumber});
    else
        m_lastListed.remove(series);
    m_episodes.set(key, page);
    co_return page;
}

// A held page has no age limit: it stays until a new listing replaces it or the bounded map drops
// it.
std::optional<CatalogV2SeriesEpisodesPage> CatalogV2Repository::listedSeriesEpisodes(const QString &seriesId,
                                                                                    const QStringList &excludedGroups,
                                                                                    const QString &profileId)
{
    return m_episodes.get(episodesKey(seriesKey(profileId, seriesId), CatalogV2ExclusionRequests::normalisedGroups(excludedGroups)));
}

// None means either that the series was not listed yet or that its last listing had no last
// episode.
std::optional<CatalogV2EpisodeNumber> CatalogV2Repository::lastListedEpisode(const QString &seriesId, const QString &profileId) const
{
    const auto it = m_lastListed.constFind(seriesKey(profileId, seriesId));
    return it == m_lastListed.cend() ? std::nullopt : std::optional<CatalogV2EpisodeNumber>(*it);
}

QCoro::Task<QList<CatalogV2Item>> CatalogV2Repository::listSimilarItems(QStringList excludedGroups, QString itemId, QString profileId)
{
    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(itemId);
    // An id that does not decode, like one of an unknown kind below, gives an empty list without a
    // request.
    if (!ref)
        co_return QList<CatalogV2Item>();
    std::optional<CatalogV2ContentType> type;
    QString collection;
    if (ref->kind == QLatin1String("movie")) {
        collection = QStringLiteral("movies");
        type = CatalogV2ContentType::movie;
    } else if (ref->kind == QLatin1String("series")) {
        collection = QStringLiteral("series");
        type = CatalogV2ContentType::series;
    } else if (ref->kind == QLatin1String("stream")) {
        // The type stays unset for a stream, and the exclusion request is sent without one.
        collection = QStringLiteral("streams");
    } else {
        co_return QList<CatalogV2Item>();
    }
    CatalogV2ListRequest request{CatalogV2Paths::profilePath(profileId, {collection, ref->id, QStringLiteral("similar")}), {},
                                 excludedGroups, profileId, type};
    const HttpResponse response = co_await m_exclusions.send(std::move(request));
    const QJsonArray elements = arrayOf(response);
    // The lambda reads the array by reference, so the array has to be a local that outlives the
    // call.
    co_return SyncWork::measure(
        QStringLiteral("CATALOG/list_parse"),
        [&] {
            QList<CatalogV2Item> items;
            for (const QJsonValue element : elements)
                if (element.isObject())
                    items.append(CatalogV2Item::fromJson(element.toObject()));
            return items;
        },
        int(elements.size()));
}

// Goes from the most specific source to the least: episode, stream, the primary stream of a movie,
// then the item itself. The first one found decides, and a failed request is not followed by an
// attempt at the next.
QCoro::Task<CatalogV2PlayUrl> CatalogV2Repository::resolvePlayUrl(QString itemIdOrUrl, QString profileId, QString providerEpisodeId,
                                                                  QString streamId)
{
    const QString playUrl = QStringLiteral("play-url");
    std::optional<QString> episodeId;
    // A blank id counts as not given. With providerEpisodeId " 12 " and a streamId as well, the
    // request goes to episodes, 12, play-url and the stream is ignored.
    if (const QString given = TextSpaces::trimmed(providerEpisodeId); !given.isEmpty())
        episodeId = given;
    if (!episodeId)
        episodeId = CatalogV2Ids::catalogV2ProviderEpisodeIdFromUrl(itemIdOrUrl);
    if (!episodeId)
        episodeId = CatalogV2Ids::catalogV2EpisodeIdFromUrl(itemIdOrUrl);
    if (episodeId) {
        const QString path = CatalogV2Paths::profilePath(profileId, {QStringLiteral("episodes"), *episodeId, playUrl});
        co_return co_await postPlayUrl(path);
    }

    std::optional<QString> stream;
    if (const QString given = TextSpaces::trimmed(streamId); !given.isEmpty())
        stream = given;
    if (!stream)
        stream = CatalogV2Ids::catalogV2StreamIdFromUrl(itemIdOrUrl);
    if (stream) {
        const QString path = CatalogV2Paths::profilePath(profileId, {QStringLiteral("streams"), *stream, playUrl});
        co_return co_await postPlayUrl(path);
    }

    const std::optional<CatalogV2IdRef> ref = CatalogV2Ids::decodeCatalogV2Id(itemIdOrUrl);
    if (ref && ref->kind == QLatin1String("movie")) {
        // The item is read to learn its primary stream. No maxAge is passed, so the stream is not
        // taken from m_items, and a movie known to be missing throws before anything is posted.
        const CatalogV2Item item = co_await getItem(profileId, itemIdOrUrl);
        const QString primary = item.primaryStreamId().value_or(QString());
        if (primary.isEmpty())
            throw StateError(QStringLiteral("Catalog v2 movie has no playable stream"));
        const QString path = CatalogV2Paths::profilePath(profileId, {QStringLiteral("streams"), primary, playUrl});
        co_return co_await postPlayUrl(path);
    }
    // Reached when neither an episode nor a stream was found, and a series by itself does not say
    // which episode to play.
    if (ref && ref->kind == QLatin1String("series"))
        throw UnsupportedOperationError(QStringLiteral("Catalog v2 series playback requires a provider episode id"));
    const QString path = CatalogV2Paths::profilePath(profileId, {QStringLiteral("items"), itemIdOrUrl, playUrl});
    co_return co_await postPlayUrl(path);
}

QCoro::Task<CatalogV2PlayUrl> CatalogV2Repository::postPlayUrl(QString path)
{
    HttpRequest request = HttpRequest::get(path);
    request.method = "POST";
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return CatalogV2PlayUrl::fromJson(objectOf(response));
}
