/*
 * Resolves a favourite to a catalogue item and turns that item into a local mirror row. Both
 * hydrate calls follow one path: take the services, find the backend profile, derive keys from the
 * stored id and name, look the item up, mirror it, and rewrite the favourite when its id should
 * change. A failed lookup is logged and ends in an empty result unless a name search still finds
 * the item, and a failed rewrite is only logged. Failures while reading the profile or mirroring
 * reach the caller.
 */
#include "features/favorites/data/catalog/favorite_catalog_hydration.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/errors/error_description.h"
#include "core/utils/clock.h"
#include "core/utils/integer_text.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_movie_items.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"
#include "features/favorites/data/catalog/favorite_catalog_search.h"
#include "features/favorites/data/catalog/favorite_debug_events.h"
#include "features/favorites/data/favorite_item_ids.h"
#include "features/profile/data/profile_id_text.h"
#include "shared/utils/image_address_rules.h"

namespace {

using Fields = FavoriteDebugEvents::Fields;

// The most items one name search asks for. A match beyond the tenth is not seen, and the next
// search text is tried instead.
constexpr int kQueryPageSize = 10;

// What the favourite row gives the lookups.
struct FavoriteKeys {
    // The stored id, trimmed but with its prefix kept, because the "tmdb:" test needs it.
    QString rawId;
    // The id without a known prefix, or the same as `rawId` when it has none. The stream, "movie:"
    // and "series:" forms are tested on this one.
    QString bareId;
    // Valid when 1 or more.
    qint64 tmdbId = 0;
    // Search texts made from the favourite's stored name, in the order they are tried.
    QStringList queries;

    // Members are initialised in declaration order and `bareId` reads `rawId`, so `rawId` has to
    // stay declared before it.
    explicit FavoriteKeys(const Favorite &favorite)
        : rawId(favorite.itemId.trimmed())
        , bareId(FavoriteItemIds::hasKnownPrefix(rawId) ? FavoriteItemIds::stripPrefix(rawId) : rawId)
        , queries(FavoriteCatalogSearch::searchQueries(favorite.itemName))
    {
        // "tmdb: 603" gives 603. "tmdb:abc", "tmdb:0" and "tmdb:-5" all leave 0, so such a
        // favourite counts as having no TMDB id.
        if (rawId.startsWith(u"tmdb:")) {
            bool ok = false;
            const qint64 number = rawId.mid(5).trimmed().toLongLong(&ok);
            tmdbId = ok && number >= 1 ? number : 0;
        }
    }
    bool hasTmdbId() const { return tmdbId >= 1; }
    // Accepts a catalogue stream address or the plain form, where "stream: 42" gives "42". Empty
    // means the id has neither form, and the movie lookup moves on to its next strategy.
    QString catalogStreamId() const
    {
        if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(bareId))
            return *stream;
        return bareId.startsWith(u"stream:") ? bareId.mid(7).trimmed() : QString();
    }
};

QString errorText(const std::exception_ptr &error)
{
    return ErrorDescription(error).text;
}

CatalogV2ItemsQuery itemsQuery(const QString &backendProfileId, CatalogV2ContentType type, int limit)
{
    CatalogV2ItemsQuery query;
    query.profileId = backendProfileId;
    query.type = type;
    query.limit = limit;
    return query;
}

QCoro::Task<std::optional<CatalogV2Item>> firstByTmdbId(CatalogV2Repository &catalog, QString backendProfileId,
                                                        CatalogV2ContentType type, qint64 tmdbId)
{
    // A page of one is enough: when several items share the TMDB id, the one the catalogue lists
    // first is taken.
    CatalogV2ItemsQuery query = itemsQuery(backendProfileId, type, 1);
    query.tmdbId = tmdbId;
    const CatalogV2ItemsPage page = co_await catalog.listItems(std::move(query));
    co_return page.items.isEmpty() ? std::nullopt : std::optional<CatalogV2Item>(page.items.first());
}

// Each search text in turn until a page holds an item named like the favourite. Movie searches write
// their progress events.
QCoro::Task<std::optional<CatalogV2Item>> searchByName(CatalogV2Repository &catalog, QString backendProfileId,
                                                       CatalogV2ContentType type, Favorite favorite,
                                                       QStringList queries)
{
    const bool movies = type == CatalogV2ContentType::movie;
    // `text` refers into `queries`, which this coroutine owns by value, so it stays valid across
    // the co_await below.
    for (const QString &text : queries) {
        const QString query = text.trimmed();
        if (query.isEmpty())
            continue;
        if (movies)
            FavoriteDebugEvents::log(QStringLiteral("favorite_movie_backend_query_start"),
                                     {{QStringLiteral("favoriteDbId"), favorite.id},
                                      {QStringLiteral("query"), query},
                                      {QStringLiteral("backendProfileId"), backendProfileId}});
        CatalogV2ItemsQuery request = itemsQuery(backendProfileId, type, kQueryPageSize);
        request.query = query;
        const CatalogV2ItemsPage page = co_await catalog.listItems(std::move(request));
        // A page that holds items but no accepted name leads on to the next text. A request that
        // throws ends the whole search: the remaining texts are not tried and the caller handles
        // the exception.
        std::optional<CatalogV2Item> pick = FavoriteCatalogSearch::pickItem(page.items, favorite.itemName);
        if (movies)
            FavoriteDebugEvents::log(QStringLiteral("favorite_movie_backend_query_done"),
                                     {{QStringLiteral("favoriteDbId"), favorite.id},
                                      {QStringLiteral("query"), query},
                                      {QStringLiteral("count"), page.items.size()},
                                      {QStringLiteral("pickedItemId"), pick ? QVariant(pick->id) : QVariant()}});
        if (pick)
            co_return pick;
    }
    co_return std::nullopt;
}

} // namespace

// The database and the clock are held by reference and must outlive this object and its running
// coroutines. `services` may be an empty function; each hydrate call then sees no services and
// ends with a skip event.
FavoriteCatalogHydration::FavoriteCatalogHydration(AppDatabase &db, const Clock &clock, ServicesLookup services)
    : m_db(db)
    , m_clock(clock)
    , m_services(std::move(services))
{
}

FavoriteCatalogHydration::ServicesLookup FavoriteCatalogHydration::registeredServices()
{
    return [] {
        ServiceLocator &locator = serviceLocator();
        return Services{locator.tryGet<CatalogV2Repository>(), locator.tryGet<CatalogMirrorService>(),
                        locator.tryGet<CatalogSeriesMirror>()};
    };
}

QCoro::Task<QString> FavoriteCatalogHydration::backendProfileFor(QString kind, qint64 favoriteId, bool hasCatalog,
                                                                 bool hasMirror, qint64 localProfileId,
                                                                 QString profileArgument)
{
    // `kind` serves only the event name: "movie" gives "favorite_movie_backend_hydrate_skip".
    const QString skipped = QStringLiteral("favorite_%1_backend_hydrate_skip").arg(kind);
    if (!hasCatalog || !hasMirror) {
        FavoriteDebugEvents::log(skipped, {{QStringLiteral("favoriteDbId"), favoriteId},
                                           {QStringLiteral("reason"), QStringLiteral("missing_services")},
                                           {QStringLiteral("hasCatalogRepository"), hasCatalog},
                                           {QStringLiteral("hasMirrorService"), hasMirror}});
        co_return QString();
    }
    auto read = [localProfileId](DbSession &session) {
        return ProfileIdText::backendOf(session, QString::number(localProfileId),
                                        QStringLiteral("FavoritesRepository"));
    };
    const std::optional<QString> stored = co_await m_db.read(std::move(read));
    QString backendProfileId = stored ? stored->trimmed() : QString();
    // The argument stands in only when it cannot be a local id, so "12" and the default id are
    // refused while "abc-1" is taken. A blank argument still leaves the result empty and ends in
    // the skip event below.
    if (backendProfileId.isEmpty() && !readIntegerText(profileArgument) && profileArgument != ProfileIdText::kDefault)
        backendProfileId = profileArgument.trimmed();
    if (backendProfileId.isEmpty())
        FavoriteDebugEvents::log(skipped, {{QStringLiteral("favoriteDbId"), favoriteId},
                                           {QStringLiteral("reason"), QStringLiteral("missing_backend_profile")},
                                           {QStringLiteral("profileId"), profileArgument},
                                           {QStringLiteral("resolvedProfileId"), localProfileId}});
    co_return backendProfileId;
}

QCoro::Task<bool> FavoriteCatalogHydration::rewrite(qint64 favoriteId, QString itemId, QString name,
                                                    std::optional<QString> imageUrl, QString kind)
{
    // Read before the write is handed over and captured by value, so the job uses neither the
    // clock nor this object when it runs.
    const QDateTime now = m_clock.now().toUTC();
    auto job = [=](DbSession &session) {
        FavoritesCompanion values;
        values.itemId = itemId;
        values.itemName = name;
        values.imageUrl = imageUrl;
        values.updatedAt = std::optional<QDateTime>(now);
        return session.update(values, QStringLiteral("id = ?"), {favoriteId});
    };
    std::exception_ptr failure;
    try {
        co_await m_db.write(std::move(job));
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed write does not fail the hydration. The mirror row already exists and is still
    // returned; the favourite merely keeps its old id.
    if (failure)
        FavoriteDebugEvents::log(QStringLiteral("favorite_%1_backend_stable_key_skip").arg(kind),
                                 {{QStringLiteral("favoriteDbId"), favoriteId},
                                  {QStringLiteral("stableItemId"), FavoriteDebugEvents::itemIdForm(itemId)},
                                  {QStringLiteral("error"), errorText(failure)}});
    co_return !failure;
}

// The form of the stored id selects one strategy: a stream id comes first, then a "movie:" item
// id, then a TMDB id, and the stored name when none of these fits.
QCoro::Task<std::optional<Movie>> FavoriteCatalogHydration::hydrateMovie(Favorite favorite, qint64 localProfileId,
                                                                         QString profileArgument)
{
    // Fetched once per call, so the null checks in `backendProfileFor` and the later uses concern
    // the same pointers.
    const Services services = m_services ? m_services() : Services{};
    const QString backendProfileId =
        co_await backendProfileFor(QStringLiteral("movie"), favorite.id, services.catalog != nullptr,
                                   services.movieMirror != nullptr, localProfileId, profileArgument);
    // Empty also covers missing services, so below this point the catalogue and the movie mirror
    // are known to be non-null. The series mirror is not checked here.
    if (backendProfileId.isEmpty())
        co_return std::nullopt;
    CatalogV2Repository &catalog = *services.catalog;
    const FavoriteKeys keys(favorite);
    const QString itemIdForm = FavoriteDebugEvents::itemIdForm(keys.rawId);
    const QString streamId = keys.catalogStreamId();
    QString strategy;
    std::optional<CatalogV2Item> item;
    std::exception_ptr failure;
    try {
        if (!streamId.isEmpty()) {
            strategy = QStringLiteral("stream");
            // Both accepted stream forms end in the same catalogue id: stream 42 is asked for as
            // "stream:42".
            item = co_await catalog.getItem(backendProfileId, QStringLiteral("stream:") + streamId);
        } else if (keys.bareId.startsWith(u"movie:")) {
            strategy = QStringLiteral("catalog_item");
            item = co_await catalog.getItem(backendProfileId, keys.bareId);
        } else if (keys.hasTmdbId()) {
            strategy = QStringLiteral("tmdb");
            item = co_await firstByTmdbId(catalog, backendProfileId, CatalogV2ContentType::movie, keys.tmdbId);
        } else {
            strategy = QStringLiteral("query");
            item =
                co_await searchByName(catalog, backendProfileId, CatalogV2ContentType::movie, favorite, keys.queries);
        }
    } catch (...) {
        // Only stored here, because the second search below has to co_await and a catch handler
        // may not.
        failure = std::current_exception();
    }
    if (failure) {
        FavoriteDebugEvents::log(QStringLiteral("favorite_movie_backend_hydrate_lookup_failed"),
                                 {{QStringLiteral("favoriteDbId"), favorite.id},
                                  {QStringLiteral("strategy"), strategy},
                                  {QStringLiteral("lookup"), itemIdForm},
                                  {QStringLiteral("itemId"), itemIdForm},
                                  {QStringLiteral("error"), errorText(failure)}});
        // The name search is a second chance for a stream or item lookup that threw, logged as
        // "query_after_failed_stream" for example. A lookup that simply found nothing gets no
        // retry, a failed name search is not repeated, and a favourite with a TMDB id is not
        // matched by name.
        if (strategy != u"query" && !keys.hasTmdbId()) {
            strategy = QStringLiteral("query_after_failed_") + strategy;
            failure = nullptr;
            try {
                item = co_await searchByName(catalog, backendProfileId, CatalogV2ContentType::movie, favorite,
                                             keys.queries);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                FavoriteDebugEvents::log(QStringLiteral("favorite_movie_backend_hydrate_lookup_failed"),
                                         {{QStringLiteral("favoriteDbId"), favorite.id},
                                          {QStringLiteral("strategy"), strategy},
                                          {QStringLiteral("lookup"), favorite.itemName},
                                          {QStringLiteral("error"), errorText(failure)}});
        }
    }
    // Reached when nothing matched and also when the lookup failed; in the second case the failure
    // event has already been logged.
    if (!item) {
        FavoriteDebugEvents::log(QStringLiteral("favorite_movie_backend_hydrate_empty"),
                                 {{QStringLiteral("favoriteDbId"), favorite.id},
                                  {QStringLiteral("strategy"), strategy},
                                  {QStringLiteral("itemId"), itemIdForm},
                                  {QStringLiteral("itemName"), favorite.itemName},
                                  {QStringLiteral("queries"), FavoriteDebugEvents::list(keys.queries)}});
        co_return std::nullopt;
    }
    const MovieItem movieItem = catalogV2MovieItemFromItem(*item, backendProfileId);
    // Mirrored before the rewrite, so the favourite's id changes only once its local row exists.
    // If this throws, the favourite row is still untouched.
    Movie row = co_await services.movieMirror->ensureMovieMirror(movieItem);
    const QString address = movieItem.streamUrl.trimmed();
    const QString stableId = address.isEmpty() ? item->id : QStringLiteral("url:") + address;
    // A favourite keyed by a TMDB id keeps that id. An unchanged id writes nothing, so its update
    // time does not move either.
    if (!keys.hasTmdbId() && !stableId.trimmed().isEmpty() && stableId != favorite.itemId)
        co_await rewrite(favorite.id, stableId, row.name,
                         resolvePosterImage(row.posterPath, row.logo, row.backdropPath), QStringLiteral("movie"));
    FavoriteDebugEvents::log(
        QStringLiteral("favorite_movie_backend_hydrated"),
        {{QStringLiteral("favoriteDbId"), favorite.id},
         {QStringLiteral("strategy"), strategy},
         {QStringLiteral("lookup"), itemIdForm},
         {QStringLiteral("itemId"), item->id},
         {QStringLiteral("mirrorMovieId"), row.id},
         {QStringLiteral("catalogStreamId"), row.catalogV2StreamId ? QVariant(*row.catalogV2StreamId) : QVariant()},
         {QStringLiteral("stableItemId"), FavoriteDebugEvents::itemIdForm(stableId)}});
    co_return row;
}

QCoro::Task<std::optional<SeriesData>> FavoriteCatalogHydration::hydrateSeries(Favorite favorite, qint64 localProfileId,
                                                                               QString profileArgument)
{
    const Services services = m_services ? m_services() : Services{};
    const QString backendProfileId =
        co_await backendProfileFor(QStringLiteral("series"), favorite.id, services.catalog != nullptr,
                                   services.seriesMirror != nullptr, localProfileId, profileArgument);
    if (backendProfileId.isEmpty())
        co_return std::nullopt;
    CatalogV2Repository &catalog = *services.catalog;
    const FavoriteKeys keys(favorite);
    const QString itemIdForm = FavoriteDebugEvents::itemIdForm(keys.rawId);
    // Captures by reference, which holds because it is called only from this coroutine's own body,
    // while `favorite` and `itemIdForm` live in its frame.
    const auto lookupFailed = [&](const QString &strategy, const std::exception_ptr &error) {
        FavoriteDebugEvents::log(QStringLiteral("favorite_series_backend_hydrate_lookup_failed"),
                                 {{QStringLiteral("favoriteDbId"), favorite.id},
                                  {QStringLiteral("strategy"), strategy},
                                  {QStringLiteral("itemId"), itemIdForm},
                                  {QStringLiteral("error"), errorText(error)}});
    };
    QString strategy;
    std::optional<CatalogV2Item> item;
    std::exception_ptr failure;
    // A TMDB id allows only this one lookup. An error returns at once and no match goes on to the
    // empty event; neither leads to a search by name, which could pick a different series of the
    // same title.
    if (keys.hasTmdbId()) {
        strategy = QStringLiteral("tmdb");
        try {
            item = co_await firstByTmdbId(catalog, backendProfileId, CatalogV2ContentType::series, keys.tmdbId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            lookupFailed(strategy, failure);
            co_return std::nullopt;
        }
    } else {
        strategy = keys.bareId.startsWith(u"series:") ? QStringLiteral("catalog_item") : QStringLiteral("none");
        try {
            if (strategy == u"catalog_item")
                item = co_await catalog.getItem(backendProfileId, keys.bareId);
            // Unlike the movie path, a "series:" id for which the catalogue returns no item also
            // goes on to the name search.
            if (!item) {
                item = co_await searchByName(catalog, backendProfileId, CatalogV2ContentType::series, favorite,
                                             keys.queries);
                // The label is only for the events. "none" becomes "query" once a name search
                // finds something, while "catalog_item" stays even when the item came from the
                // name search.
                if (item && strategy == u"none")
                    strategy = QStringLiteral("query");
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The exception may come from the item lookup or from the name search itself; in both
        // cases the name search runs once more from its first text. Without a "series:" id the
        // label becomes "query_after_failed_none".
        if (failure) {
            lookupFailed(strategy, failure);
            strategy = QStringLiteral("query_after_failed_") + strategy;
            failure = nullptr;
            try {
                item = co_await searchByName(catalog, backendProfileId, CatalogV2ContentType::series, favorite,
                                             keys.queries);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                lookupFailed(strategy, failure);
        }
    }
    if (!item) {
        FavoriteDebugEvents::log(QStringLiteral("favorite_series_backend_hydrate_empty"),
                                 {{QStringLiteral("favoriteDbId"), favorite.id},
                                  {QStringLiteral("strategy"), strategy},
                                  {QStringLiteral("itemName"), favorite.itemName},
                                  {QStringLiteral("queries"), FavoriteDebugEvents::list(keys.queries)}});
        co_return std::nullopt;
    }
    SeriesData row =
        co_await services.seriesMirror->ensureSeriesMirror(catalogV2SeriesViewFromItem(*item, backendProfileId));
    // The key comes from the mirrored row, not from the catalogue item. A row with TMDB id 1399
    // gives "tmdb:1399"; a row without one leaves the favourite's id as it is, since a bare
    // "tmdb:" would identify no series.
    const QString tmdbId = row.tmdbId.value_or(QString()).trimmed();
    const QString stableId = QStringLiteral("tmdb:") + tmdbId;
    // The comparison uses the stored text exactly, so "tmdb: 1399" is rewritten to "tmdb:1399"
    // although both were looked up as the same number.
    if (!tmdbId.isEmpty() && favorite.itemId != stableId)
        co_await rewrite(favorite.id, stableId, row.name,
                         resolvePosterImage(row.posterPath, row.logo, row.backdropPath), QStringLiteral("series"));
    // Logged whether or not the rewrite was needed or succeeded; a failed rewrite has its own
    // event before this one.
    FavoriteDebugEvents::log(QStringLiteral("favorite_series_backend_hydrated"),
                             {{QStringLiteral("favoriteDbId"), favorite.id},
                              {QStringLiteral("strategy"), strategy},
                              {QStringLiteral("itemId"), item->id},
                              {QStringLiteral("mirrorSeriesId"), row.id},
                              {QStringLiteral("tmdbId"), row.tmdbId ? QVariant(*row.tmdbId) : QVariant()}});
    co_return row;
}
