/*
 * Turns the watched history of the active profile into catalogue items, in two ways. The paged
 * notifiers read one page of rows at a time and resolve just those, while the whole lists fetch
 * the watched keys first and look them up in the playlist store together. Both are tied to the
 * active profile by the helpers of profile_bound_value.h. The channel list reads no store itself:
 * it follows the movie list and converts what that publishes. Where a repository or a numeric
 * profile id is missing, the result is empty.
 */
#include "features/history/providers/watched_list_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/utils/integer_text.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/watched_page_resolver.h"
#include "features/history/providers/profile_bound_value.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/playlist/data/playlist_repository.h"

namespace {

// Whatever is not MovieItem counts as a series, so a third item type would need a case of its own
// here.
template <typename Item> QString itemTypeOf()
{
    return std::is_same_v<Item, MovieItem> ? QStringLiteral("MOVIE") : QStringLiteral("SERIES");
}

// The unnamed last parameter is never read: its type alone selects this overload or the series
// one, which lets fetchPage stay a single template.
QCoro::Task<QList<MovieItem>> resolvedPage(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId,
                                           const MovieItem *)
{
    co_return co_await WatchedPageResolver::resolveMovies(std::move(rows), playlists, profileId);
}

QCoro::Task<QList<SeriesData>> resolvedPage(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId,
                                            const SeriesData *)
{
    co_return co_await WatchedPageResolver::resolveSeries(std::move(rows), playlists, profileId);
}

QCoro::Task<QList<MovieItem>> watchedMovieItemsOf(HistoryRepository *history, PlaylistRepository *playlists, QString profileId)
{
    const std::optional<qint64> profile = readIntegerText(profileId);
    if (!history || !playlists || !profile)
        co_return QList<MovieItem>{};
    const QSet<QString> keys = co_await history->getWatchedItemIds(profileId, QStringLiteral("MOVIE"));
    // With no keys the playlist store is not asked at all.
    if (keys.isEmpty())
        co_return QList<MovieItem>{};
    MovieLookup lookup{.profileId = *profile};
    // A key that reads as an integer is looked up as a row id, any other as a stream address: "42"
    // goes into `ids`, a web address into `streamUrls`.
    for (const QString &key : keys) {
        if (const std::optional<qint64> id = readIntegerText(key))
            lookup.ids.insert(*id);
        else
            lookup.streamUrls.insert(key);
    }
    co_return WatchedPageResolver::dedupeMovies(co_await playlists->getMovieItemsByIdsOrUrls(std::move(lookup)));
}

QCoro::Task<QList<SeriesData>> watchedSeriesOf(HistoryRepository *history, PlaylistRepository *playlists, QString profileId)
{
    const std::optional<qint64> profile = readIntegerText(profileId);
    if (!history || !playlists || !profile)
        co_return QList<SeriesData>{};
    QSet<qint64> ids;
    // Series are looked up by row id only, so keys that do not read as an integer are dropped; if
    // none is left, the store is not asked.
    for (const QString &key : co_await history->getWatchedItemIds(profileId, QStringLiteral("SERIES")))
        if (const std::optional<qint64> id = readIntegerText(key))
            ids.insert(*id);
    if (ids.isEmpty())
        co_return QList<SeriesData>{};
    const std::vector<SeriesData> series = co_await playlists->getSeriesByIds(std::move(ids), *profile);
    co_return WatchedPageResolver::dedupeSeries(QList<SeriesData>(series.begin(), series.end()));
}

// `self` is the provider being built, which a profile switch invalidates. The watch keeps the
// reference, so it must name a provider that outlives the holder, as the namespace-scope ones
// below do.
template <typename Item>
std::unique_ptr<WatchedPagesNotifier<Item>> watchedPages(ProviderRef &ref, const Provider<WatchedPagesNotifier<Item>> &self)
{
    return profileBoundPages<WatchedPagesNotifier<Item>>(ref, self, activeProfileIdProvider, [](QString profileId) {
        return makePaginatedNotifier<WatchedPagesNotifier<Item>>(serviceLocator().tryGet<HistoryRepository>(),
                                                                 serviceLocator().tryGet<PlaylistRepository>(), std::move(profileId));
    });
}

} // namespace

template <typename Item>
WatchedPagesNotifier<Item>::WatchedPagesNotifier(HistoryRepository *history, PlaylistRepository *playlists, QString profileId,
                                                 QObject *parent)
    : PaginatedNotifier<Item>(parent)
    , m_history(history)
    , m_playlists(playlists)
    , m_profileId(std::move(profileId))
{
}

template <typename Item> QCoro::Task<PaginationResult<Item>> WatchedPagesNotifier<Item>::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    HistoryRepository *history = m_history;
    PlaylistRepository *playlists = m_playlists;
    const QString profileId = m_profileId;
    const std::optional<qint64> profile = readIntegerText(profileId);
    if (!history || !playlists || !profile)
        co_return PaginationResult<Item>{};
    // Pages count from zero, so page 2 starts at row 60 with 30 rows a page.
    const int offset = page * HistoryRepository::kWatchedPageSize;
    const QString type = itemTypeOf<Item>();
    // QCoro tasks start when called, so both queries are under way before the first await.
    auto rows = history->getWatchedProgressPage(profileId, type, offset);
    auto count = history->getWatchedProgressCount(profileId, type);
    std::vector<PlaybackProgressData> pageRows = co_await rows;
    const qint64 total = co_await count;
    PaginationResult<Item> result;
    result.items = co_await resolvedPage(std::move(pageRows), *playlists, *profile, static_cast<const Item *>(nullptr));
    // Compares row positions, so a page whose rows resolve to few items does not end the list.
    // With 65 rows, page 1 ends at 60 and more follow; page 2 would end at 90, so it is the last.
    result.hasMore = offset + HistoryRepository::kWatchedPageSize < total;
    result.totalCount = int(total);
    co_return result;
}

// The template's members are defined in this source file, so each item type used elsewhere has to
// be instantiated here.
template class WatchedPagesNotifier<MovieItem>;
template class WatchedPagesNotifier<SeriesData>;

// The lambda names the very provider it initialises. That works because the factory runs when a
// holder is built, not while the provider is being constructed.
const Provider<WatchedMovieItemsNotifier> watchedMovieItemsPaginatedProvider([](ProviderRef &ref) {
    return watchedPages(ref, watchedMovieItemsPaginatedProvider);
});
const Provider<WatchedSeriesNotifier> watchedSeriesPaginatedProvider([](ProviderRef &ref) {
    return watchedPages(ref, watchedSeriesPaginatedProvider);
});

const Provider<AsyncValue<QList<MovieItem>>> watchedMovieItemsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kWatchedValuesKeptFor);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    return profileBoundValue<QList<MovieItem>>(ref, activeProfileIdProvider, [history, playlists](const QVariant &profileId) {
        return watchedMovieItemsOf(history, playlists, profileId.toString());
    });
});

// Mirrors the state of watchedMovieItemsProvider: loading and failure are passed on, and a loaded
// list is converted film by film.
const Provider<AsyncValue<QList<Channel>>> watchedMoviesProvider([](ProviderRef &ref) {
    auto channels = std::make_unique<AsyncValue<QList<Channel>>>();
    AsyncValue<QList<Channel>> *target = channels.get();
    using Movies = AsyncValue<QList<MovieItem>>;
    // The watch sits in a shared optional so that `update` can exist before it. `update` holds it
    // weakly: the watch owns the callback, and a strong pointer there would form a cycle that
    // keeps both alive.
    auto movies = std::make_shared<std::optional<ProviderWatch<Movies>>>();
    auto update = [target, weak = std::weak_ptr(movies)] {
        const auto alive = weak.lock();
        // The source is taken from the watch on each run, not remembered, since an invalidation
        // can replace the holder. While the optional is still empty, the list shows as loading.
        const Movies *source = alive && *alive ? (**alive).holder() : nullptr;
        if (!source || source->isLoading())
            target->publishLoading();
        else if (source->hasFailed())
            target->publishFailure(source->errorMessage());
        else {
            QList<Channel> converted;
            for (const MovieItem &movie : source->value().value_or(QList<MovieItem>()))
                converted.append(movie.toLegacyChannel());
            target->publish(std::move(converted));
        }
    };
    movies->emplace(ref.container(), watchedMovieItemsProvider, &AsyncValueBase::changed, update);
    // The watch reports changes only, so the state the movie list already has is published once by
    // hand.
    update();
    // This capture is the strong reference that keeps the watch alive until disposal; the reset
    // then ends the callbacks that write to `target`.
    ref.onDispose([movies] { movies->reset(); });
    return channels;
});

const Provider<AsyncValue<QList<SeriesData>>> watchedSeriesProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kWatchedValuesKeptFor);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    return profileBoundValue<QList<SeriesData>>(ref, activeProfileIdProvider, [history, playlists](const QVariant &profileId) {
        return watchedSeriesOf(history, playlists, profileId.toString());
    });
});

// The providers hold different types, so they are walked through their common base. A new watched
// provider has to be added to this list to be refreshed with the others.
void invalidateWatchedProviders(ProviderContainer &container)
{
    for (const ProviderBase *provider : std::initializer_list<const ProviderBase *>{
             &watchedMovieIdsProvider, &watchedSeriesIdsProvider, &watchedChannelIdsProvider, &watchedItemsIdsProvider,
             &watchedMovieItemsPaginatedProvider, &watchedSeriesPaginatedProvider, &watchedMovieItemsProvider, &watchedMoviesProvider,
             &watchedSeriesProvider})
        container.invalidate(*provider);
}
