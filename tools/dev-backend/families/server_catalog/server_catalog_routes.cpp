/*
 * Serves a profile's catalogue to the player: lists, categories, single items, similar titles,
 * episodes and play addresses. Each profile route obtains the published sources, which may first
 * read portals, and works out its answer from them afresh; nothing is kept here between requests.
 * The GET and POST forms of a route differ only in how their parameters are read, after which they
 * share one handler. Entries point into the sources and looked-up items into the entries, so each
 * handler holds both vectors until its answer is built. Refusals are thrown as ApiError.
 */
#include "families/server_catalog/server_catalog_routes.h"

#include "families/server_catalog/catalog_entries.h"
#include "server/api_error.h"
#include "server/change_cursor.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace {

// A cursor is this prefix and a position: "o:50" starts at the entry with index 50.
const QString kCursorPrefix = QStringLiteral("o:");
// Given to the player when the source has no user agent of its own.
constexpr const char *kDefaultUserAgent = "OrvikDevBackend/1.0";

// What a list asks for, from the query of a GET or the body of a POST ".../query".
struct ListParams {
    QString type;
    // An empty text in this or the other filters means that the filter is not applied.
    QString categoryName;
    QString text;
    // 0 stands for no filter; from 1 on the list comes out empty.
    qint64 tmdbId = 0;
    QString providerStreamId;
    int limit = ServerCatalogRoutes::kDefaultLimit;
    int offset = 0;
    QString sort;
    // Category names, not ids, so one name hides that category in all sources of the profile.
    QSet<QString> excluded;
};

int offsetOf(const QString &cursor)
{
    // An empty cursor is the first page.
    if (cursor.isEmpty())
        return 0;
    bool ok = false;
    // Without the prefix ok stays false, so "50" is refused just as "o:x" and "o:-1" are.
    const int offset = cursor.startsWith(kCursorPrefix) ? cursor.mid(kCursorPrefix.size()).toInt(&ok) : 0;
    if (!ok || offset < 0)
        throw ApiError::badRequest(QStringLiteral("cursor is not valid"));
    return offset;
}

int limitOf(const QString &text)
{
    // Only a missing or empty limit gets the default.
    if (text.isEmpty())
        return ServerCatalogRoutes::kDefaultLimit;
    bool ok = false;
    const int limit = text.toInt(&ok);
    // Values outside 1 to kMaxLimit are refused, not clamped, so a client never gets a page of
    // another size than it asked for without noticing.
    if (!ok || limit < 1 || limit > ServerCatalogRoutes::kMaxLimit)
        throw ApiError::invalidFields({QStringLiteral("limit must not be greater than %1").arg(ServerCatalogRoutes::kMaxLimit)});
    return limit;
}

// The backend keeps the hidden set of a profile for its own lists only: the digest short form is not
// one of its parameters, and it refuses it as it refuses any unknown parameter.
void refuseDigest(bool given)
{
    if (given)
        throw ApiError::invalidFields({QStringLiteral("property hiddenCategoriesDigest should not exist")});
}

ListParams paramsOfQuery(const ApiRequest &request)
{
    // The raw request is needed to test whether a parameter is present and to read one that is
    // repeated.
    const httplib::Request &raw = request.raw();
    refuseDigest(raw.has_param("hiddenCategoriesDigest"));
    ListParams params;
    params.type = request.query("type");
    params.categoryName = request.query("categoryName").trimmed();
    params.text = request.query("q").trimmed();
    // A text that is not a number gives 0 and so sets no filter.
    params.tmdbId = request.query("tmdbId").toLongLong();
    params.providerStreamId = request.query("providerStreamId").trimmed();
    params.limit = limitOf(request.query("limit"));
    params.offset = offsetOf(request.query("cursor").trimmed());
    params.sort = request.query("sort");
    // The parameter may occur several times: "excludeGroups=A&excludeGroups=B" hides both. An
    // empty value hides the entries without a category name.
    for (std::size_t i = 0; i < raw.get_param_value_count("excludeGroups"); ++i)
        params.excluded.insert(QString::fromStdString(raw.get_param_value("excludeGroups", i)).trimmed());
    return params;
}

ListParams paramsOfBody(const ApiRequest &request)
{
    const QJsonObject body = request.body();
    refuseDigest(body.contains(QLatin1String("hiddenCategoriesDigest")));
    // Brings numbers and texts to one form, so a limit of 50 and of "50" both pass through the
    // same checks as in a query. A missing key gives an empty text and therefore the default.
    const auto text = [&](const char *key) { return body.value(QLatin1String(key)).toVariant().toString().trimmed(); };
    ListParams params;
    params.type = text("type");
    params.categoryName = text("categoryName");
    params.text = text("q");
    params.tmdbId = text("tmdbId").toLongLong();
    params.providerStreamId = text("providerStreamId");
    params.limit = limitOf(text("limit"));
    params.offset = offsetOf(text("cursor"));
    params.sort = text("sort");
    for (const QJsonValue group : body.value(QLatin1String("excludeGroups")).toArray())
        params.excluded.insert(group.toString().trimmed());
    return params;
}

// An empty type is refused too: a list has no default kind. The checked value is returned so that
// the call can stand inside another one.
QString requiredType(const QString &type)
{
    if (type != QLatin1String("movie") && type != QLatin1String("series"))
        throw ApiError::invalidFields({QStringLiteral("type must be one of the following values: movie, series")});
    return type;
}

// Titles are found typed with or without their apostrophes ("oceans" finds "Ocean's"), straight or
// typographic.
QString withoutApostrophes(QString text)
{
    for (const char16_t apostrophe : {u'\'', u'\u2019', u'\u2018', u'\u02BC'})
        text.remove(QChar(apostrophe));
    return text;
}

ApiAnswer listItems(const ApiRequest &request, BackendContext &context, const ListParams &params)
{
    // The search text is stripped once, before the loop, and each title is stripped the same way,
    // since the comparison holds only if both sides are. A text made of apostrophes alone becomes
    // empty and filters nothing.
    const QString text = withoutApostrophes(params.text);
    // The sources are fetched before the type is checked, so a profile that is not the account's
    // is reported ahead of a wrong type.
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    std::vector<CatalogEntry> entries = CatalogEntries::of(sources, requiredType(params.type));
    // An entry must pass all the filters to stay. Exclusion has no exception: a hidden category
    // stays hidden even when categoryName asks for it. Filtering comes before sorting and paging,
    // so that positions and the total refer to the filtered list.
    std::erase_if(entries, [&](const CatalogEntry &entry) {
        return params.excluded.contains(entry.categoryName)
               || (!params.categoryName.isEmpty() && entry.categoryName != params.categoryName)
               || (!text.isEmpty() && !withoutApostrophes(entry.title).contains(text, Qt::CaseInsensitive))
               || (!params.providerStreamId.isEmpty() && entry.providerId != params.providerStreamId)
               // No source of this backend is matched with TMDB.
               || params.tmdbId >= 1;
    });
    // The sorts are stable, so equal titles, times or ratings keep the portal's order and pages do
    // not shuffle between requests. A missing rating counts as 0 and comes after the positive
    // ones. A missing or unknown sort value leaves the portal's order, while "relevance" is
    // refused, in line with the capabilities.
    if (params.sort == QLatin1String("alphabetical"))
        std::stable_sort(entries.begin(), entries.end(),
                         [](const CatalogEntry &a, const CatalogEntry &b) { return a.title.compare(b.title, Qt::CaseInsensitive) < 0; });
    else if (params.sort == QLatin1String("recentlyAdded"))
        std::stable_sort(entries.begin(), entries.end(), [](const CatalogEntry &a, const CatalogEntry &b) { return a.added > b.added; });
    else if (params.sort == QLatin1String("rating"))
        std::stable_sort(entries.begin(), entries.end(),
                         [](const CatalogEntry &a, const CatalogEntry &b) { return a.rating.value_or(0) > b.rating.value_or(0); });
    else if (params.sort == QLatin1String("relevance"))
        throw ApiError(503, QStringLiteral("Relevance sort is not available"), QStringLiteral("CATALOG_RELEVANCE_UNAVAILABLE"));

    QJsonArray items;
    const int total = int(entries.size());
    // With offset 50, limit 50 and 120 entries this writes the indexes 50 to 99. JSON is built for
    // the page only, and an offset past the end gives an empty page, not an error.
    for (int i = params.offset; i < std::min(total, params.offset + params.limit); ++i)
        items.append(entries.at(std::size_t(i)).json());
    // In the same example 100 is below 120, so the next cursor is "o:100"; the page after it
    // reaches 150 and gets null. The cursor holds a position only, so the client must repeat its
    // filters and sort with it.
    const bool hasMore = params.offset + params.limit < total;
    return ApiAnswer{200, QJsonObject{{QStringLiteral("items"), items},
                                      {QStringLiteral("page"), QJsonObject{{QStringLiteral("limit"), params.limit},
                                                                           {QStringLiteral("hasMore"), hasMore},
                                                                           {QStringLiteral("nextCursor"), hasMore ? QJsonValue(kCursorPrefix + QString::number(params.offset + params.limit))
                                                                                                                   : QJsonValue(QJsonValue::Null)},
                                                                           {QStringLiteral("totalCount"), total}}}}};
}

ApiAnswer listCategories(const ApiRequest &request, BackendContext &context)
{
    // Checked before any source is fetched, so a wrong type costs no portal read.
    const QString type = requiredType(request.query("type"));
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    QJsonArray categories;
    QHash<QString, int> counts;
    // Counted under source and category id together, because two portals may use the same category
    // id for different things.
    for (const CatalogEntry &entry : CatalogEntries::of(sources, type))
        ++counts[entry.source->id + QLatin1Char(':') + entry.categoryId];
    // The list comes from the portal's category names, not from the entries: a category without
    // titles is listed with a count of 0, and an id that occurs only on titles is not listed.
    for (const PublishedSource &source : sources) {
        const QJsonObject names = source.snapshot.value(type == QLatin1String("movie") ? QLatin1String("movieCategories") : QLatin1String("seriesCategories")).toObject();
        for (auto it = names.begin(); it != names.end(); ++it)
            categories.append(QJsonObject{{QStringLiteral("id"), source.id + QLatin1Char(':') + it.key()},
                                          {QStringLiteral("name"), it.value().toString()},
                                          {QStringLiteral("providerCategoryId"), it.key()},
                                          {QStringLiteral("type"), type},
                                          {QStringLiteral("source"), QJsonObject{{QStringLiteral("id"), source.id}, {QStringLiteral("name"), source.name}}},
                                          {QStringLiteral("itemCount"), counts.value(source.id + QLatin1Char(':') + it.key())}});
    }
    return ApiAnswer{200, categories};
}

// One error for an unknown id and for an id of the wrong form, so that the player has a single
// case to handle.
ApiError itemNotFound()
{
    return ApiError::notFound(QStringLiteral("Catalog item not found"), QStringLiteral("CATALOG_ITEM_NOT_FOUND"));
}

QString kindOfCollection(const QString &collection)
{
    // Whatever is not "series" counts as films; the route patterns and the check in entriesFor
    // leave only "movies" for that case.
    return collection == QLatin1String("series") ? QStringLiteral("series") : QStringLiteral("movie");
}

// The entry a path names: "movies/<stream id>", "series/<stream id>" or "streams/<stream id>".
const CatalogEntry &entryOf(const std::vector<CatalogEntry> &entries, const QString &id)
{
    // The returned reference points into the caller's vector, which therefore has to be a named
    // variable that outlives it, not a temporary.
    const CatalogEntry *entry = CatalogEntries::withStreamId(entries, id);
    if (!entry)
        throw itemNotFound();
    return *entry;
}

std::vector<CatalogEntry> entriesFor(const std::vector<PublishedSource> &sources, const QString &collection)
{
    // "movies" and "series" need only their own list.
    if (collection != QLatin1String("streams"))
        return CatalogEntries::of(sources, kindOfCollection(collection));
    // A stream id does not tell its kind, so both lists are searched. Films come first and are
    // found first if a film and a series of one source have the same provider id.
    std::vector<CatalogEntry> all = CatalogEntries::of(sources, QStringLiteral("movie"));
    std::vector<CatalogEntry> series = CatalogEntries::of(sources, QStringLiteral("series"));
    all.insert(all.end(), series.begin(), series.end());
    return all;
}

ApiAnswer getItem(const ApiRequest &request, BackendContext &context)
{
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    const std::vector<CatalogEntry> entries = entriesFor(sources, request.pathPart(2));
    // The id is looked up among the profile's own sources, so an id from another profile ends as
    // not found.
    return ApiAnswer{200, entryOf(entries, request.pathPart(3)).json()};
}

ApiAnswer similarItems(const ApiRequest &request, BackendContext &context, const QSet<QString> &excluded)
{
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    const std::vector<CatalogEntry> entries = entriesFor(sources, request.pathPart(2));
    const CatalogEntry &item = entryOf(entries, request.pathPart(3));
    QJsonArray similar;
    // The item itself is recognised by its address, which works because it is a reference into the
    // same vector. The kind is compared since "streams" mixes films and series. Categories are
    // compared by name, so titles of other sources with an equally named category belong too. If
    // the item's own category is hidden, the result is empty.
    for (const CatalogEntry &entry : entries)
        if (&entry != &item && entry.kind == item.kind && entry.categoryName == item.categoryName && !excluded.contains(entry.categoryName)
            && similar.size() < ServerCatalogRoutes::kSimilarLimit)
            similar.append(entry.json());
    return ApiAnswer{200, similar};
}

QJsonObject episodeJson(const CatalogEntry &series, const QJsonObject &raw, qint64 season)
{
    // The form "<source>:<episode id>" is what playUrl takes apart again for an episode. The
    // portal's id may be a number or a text.
    const QString id = series.source->id + QLatin1Char(':') + raw.value(QLatin1String("id")).toVariant().toString();
    const QJsonObject info = raw.value(QLatin1String("info")).toObject();
    // Passed on as the portal sent it. A missing value is replaced by null below, because an
    // undefined one would leave the key out of the object.
    const QJsonValue seconds = info.value(QLatin1String("duration_secs"));
    const QString extension = raw.value(QLatin1String("container_extension")).toString();
    const QJsonObject stream{{QStringLiteral("providerEpisodeId"), id},
                             {QStringLiteral("parentStreamId"), series.streamId()},
                             {QStringLiteral("sourceId"), series.source->id},
                             {QStringLiteral("sourceName"), series.source->name},
                             {QStringLiteral("rawTitle"), raw.value(QLatin1String("title")).toString()},
                             {QStringLiteral("quality"), QJsonValue::Null},
                             {QStringLiteral("language"), QJsonValue::Null},
                             {QStringLiteral("containerExt"), extension.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(extension)},
                             {QStringLiteral("parentName"), series.title},
                             {QStringLiteral("categoryId"), series.categoryId},
                             {QStringLiteral("categoryName"), series.categoryName},
                             {QStringLiteral("isPlayable"), true}};
    // The season comes from the caller, which knows it from the group the episode was listed in;
    // the episode number is read from the episode itself and is 0 when absent.
    return QJsonObject{{QStringLiteral("episodeId"), id},
                       {QStringLiteral("seasonNumber"), season},
                       {QStringLiteral("episodeNumber"), raw.value(QLatin1String("episode_num")).toVariant().toLongLong()},
                       {QStringLiteral("title"), raw.value(QLatin1String("title")).toString()},
                       {QStringLiteral("titleEn"), QJsonValue::Null},
                       {QStringLiteral("overview"), info.value(QLatin1String("plot"))},
                       {QStringLiteral("stillUrl"), info.value(QLatin1String("movie_image"))},
                       {QStringLiteral("airDate"), info.value(QLatin1String("releasedate"))},
                       {QStringLiteral("runtimeSeconds"), seconds.isUndefined() ? QJsonValue(QJsonValue::Null) : seconds},
                       {QStringLiteral("streams"), QJsonArray{stream}}};
}

ApiAnswer seriesEpisodes(const ApiRequest &request, BackendContext &context, const QSet<QString> &excluded)
{
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    const std::vector<CatalogEntry> entries = CatalogEntries::of(sources, QStringLiteral("series"));
    // Here the second path part is the id, since the route's "series" is not captured. A film's id
    // is not found, because only series were collected.
    const CatalogEntry &series = entryOf(entries, request.pathPart(2));
    QJsonArray seasons;
    // A series in a hidden category is answered with an empty season list, not with an error, and
    // its portal is not asked.
    if (!excluded.contains(series.categoryName)) {
        // The snapshot holds no episodes, so the portal is read on each such request, and an
        // ApiError from it goes on to the client. An answer of another shape turns into an empty
        // object and gives no seasons.
        const QJsonObject episodes = series.source->portal.read(QStringLiteral("get_series_info"), QStringLiteral("&series_id=") + series.providerId)
                                         .toObject()
                                         .value(QLatin1String("episodes"))
                                         .toObject();
        // The portal groups episodes under the season number as text: key "2" becomes seasonNumber
        // 2, for the group and for each of its episodes.
        for (auto it = episodes.begin(); it != episodes.end(); ++it) {
            QJsonArray listed;
            for (const QJsonValue episode : it.value().toArray())
                listed.append(episodeJson(series, episode.toObject(), it.key().toLongLong()));
            seasons.append(QJsonObject{{QStringLiteral("seasonNumber"), it.key().toLongLong()}, {QStringLiteral("episodes"), listed}});
        }
    }
    return ApiAnswer{200, QJsonObject{{QStringLiteral("seriesId"), series.itemId()}, {QStringLiteral("stale"), false}, {QStringLiteral("seasons"), seasons}}};
}

// All list parameters are parsed although only the hidden categories are used, so a bad limit, a
// bad cursor or the digest is refused on these routes as well.
QSet<QString> excludedOfQuery(const ApiRequest &request)
{
    return paramsOfQuery(request).excluded;
}

QSet<QString> excludedOfBody(const ApiRequest &request)
{
    return paramsOfBody(request).excluded;
}

// The name of the id field is a parameter because an episode answers with "providerEpisodeId" and
// a film with "streamId"; the rest of the answer is the same.
ApiAnswer playAnswer(const PublishedSource &source, const QString &idKey, const QString &id, const QString &playUrl, const BackendContext &context)
{
    // A user agent of blanks only counts as none.
    const QString agent = source.portal.userAgent.trimmed().isEmpty() ? QString::fromLatin1(kDefaultUserAgent) : source.portal.userAgent.trimmed();
    // addSecs takes the bare count, so the option has to be held in seconds. The expiry is counted
    // from the moment of this answer.
    const QDateTime expiresAt = QDateTime::currentDateTimeUtc().addSecs(context.options.playUrlLifetime.count());
    // The headers travel with the address so that the player can send the same agent and referer
    // when it opens the stream.
    return ApiAnswer{200, QJsonObject{{idKey, id},
                                      {QStringLiteral("playUrl"), playUrl},
                                      {QStringLiteral("headers"), QJsonObject{{QStringLiteral("User-Agent"), agent},
                                                                              {QStringLiteral("Referer"), source.portal.origin() + QLatin1Char('/')}}},
                                      {QStringLiteral("expiresAt"), ChangeCursor::isoText(expiresAt)},
                                      {QStringLiteral("delivery"), QStringLiteral("direct")}}};
}

// Takes three forms of id: an episode's "<source>:<episode id>", a bare stream id, and an item id
// with its kind in front. The last two are resolved to a film; a series is played through its
// episodes.
ApiAnswer playUrl(const ApiRequest &request, BackendContext &context)
{
    const std::vector<PublishedSource> sources = CatalogPublications::publishedSources(context, request.accountId(), request.pathPart(1));
    const QString collection = request.pathPart(2);
    QString id = request.pathPart(3);
    // Episodes are not part of the snapshot, so only the source part is checked against the
    // profile's sources. "s1:900" picks source "s1" and asks its portal for the address of episode
    // "900", with no extension given.
    if (collection == QLatin1String("episodes")) {
        // Split at the first colon, which requires source ids without one. An id with no colon, or
        // with nothing before it, matches no source and ends as not found.
        const qsizetype colon = id.indexOf(QLatin1Char(':'));
        for (const PublishedSource &source : sources)
            if (colon > 0 && id.left(colon) == source.id)
                return playAnswer(source, QStringLiteral("providerEpisodeId"), id, source.portal.streamUrl(QStringLiteral("series"), id.mid(colon + 1), {}), context);
        throw itemNotFound();
    }
    // "movie:s1:42" becomes "s1:42" and then goes the way of a stream id. An item id of another
    // kind is refused before the films are searched.
    if (collection == QLatin1String("items")) {
        if (!id.startsWith(QLatin1String("movie:")))
            throw itemNotFound();
        id = id.mid(int(qstrlen("movie:")));
    }
    // Only films are collected, so the stream id of a series is not found here even though the
    // item routes know it.
    const std::vector<CatalogEntry> movies = CatalogEntries::of(sources, QStringLiteral("movie"));
    const CatalogEntry &movie = entryOf(movies, id);
    return playAnswer(*movie.source, QStringLiteral("streamId"), movie.streamId(), movie.source->portal.streamUrl(QStringLiteral("movie"), movie.providerId, movie.extension), context);
}

// The relevance feature must stay false as long as listItems refuses that sort.
QJsonObject capabilities()
{
    return QJsonObject{{QStringLiteral("catalogApiVersion"), 2},
                       {QStringLiteral("serverCatalogEnabled"), true},
                       {QStringLiteral("providerRegistryEnabled"), true},
                       {QStringLiteral("legacyPlaylistSyncRequired"), false},
                       {QStringLiteral("minimumCatalogClientVersion"), QStringLiteral("1.0.0")},
                       {QStringLiteral("features"), QJsonObject{{QStringLiteral("searchRelevance"), false}}}};
}

} // namespace

namespace ServerCatalogRoutes {

void install(ApiRouter &router, BackendContext &context)
{
    // The handlers run after install has returned, so they capture this pointer by value. The
    // context must live as long as the router does.
    BackendContext *ctx = &context;
    // The first captured group is the profile in each route built on this prefix, which is why the
    // handlers read it as pathPart(1).
    const QString profile = QStringLiteral("/catalog/v2/([^/]+)");
    // The one route here that asks for the API key alone, as its answer depends on no account.
    router.get(QStringLiteral("/capabilities"), Access::apiKey, [](const ApiRequest &) { return ApiAnswer{200, capabilities()}; });
    router.get(profile + QStringLiteral("/items"), Access::account, [ctx](const ApiRequest &r) { return listItems(r, *ctx, paramsOfQuery(r)); });
    // The body form calls the same listItems as the route above, so a filter added to ListParams
    // has to be read in both parsers.
    router.post(profile + QStringLiteral("/items/query"), Access::account, [ctx](const ApiRequest &r) { return listItems(r, *ctx, paramsOfBody(r)); });
    router.get(profile + QStringLiteral("/categories"), Access::account, [ctx](const ApiRequest &r) { return listCategories(r, *ctx); });
    // Only the id is captured after the profile, so it is pathPart(2) here, unlike in the routes
    // below.
    router.get(profile + QStringLiteral("/series/([^/]+)/episodes"), Access::account,
               [ctx](const ApiRequest &r) { return seriesEpisodes(r, *ctx, excludedOfQuery(r)); });
    router.post(profile + QStringLiteral("/series/([^/]+)/episodes/query"), Access::account,
                [ctx](const ApiRequest &r) { return seriesEpisodes(r, *ctx, excludedOfBody(r)); });
    // The collection is captured as well, which makes it pathPart(2) and the id pathPart(3). A new
    // collection name added here also needs a case in entriesFor, or it would be served as films.
    router.get(profile + QStringLiteral("/(movies|series|streams)/([^/]+)/similar"), Access::account,
               [ctx](const ApiRequest &r) { return similarItems(r, *ctx, excludedOfQuery(r)); });
    router.post(profile + QStringLiteral("/(movies|series|streams)/([^/]+)/similar/query"), Access::account,
                [ctx](const ApiRequest &r) { return similarItems(r, *ctx, excludedOfBody(r)); });
    router.get(profile + QStringLiteral("/(movies|series|streams)/([^/]+)"), Access::account, [ctx](const ApiRequest &r) { return getItem(r, *ctx); });
    // The collections differ from those of the item routes: playUrl treats "episodes" and "items"
    // apart and takes the remaining one as a bare stream id.
    router.post(profile + QStringLiteral("/(episodes|streams|items)/([^/]+)/play-url"), Access::account,
                [ctx](const ApiRequest &r) { return playUrl(r, *ctx); });
}

} // namespace ServerCatalogRoutes
