// The loads of the home's rails and cards over the profile's tables and, where it may be read, the
// server catalogue.
#include "features/home/providers/home_data.h"

#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/home/data/home_catalog_rails.h"
#include "features/home/data/home_featured_content.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "shared/media_tab/sensitive_category_lock.h"

namespace {

template <typename Item> using CatalogFetch = std::function<QCoro::Task<HomeCatalogResult<Item>>()>;
template <typename Item> using ItemsLoad = std::function<QCoro::Task<QList<Item>>()>;

QString groupOf(const Channel &channel)
{
    return channel.group;
}

QString groupOf(const SeriesData &series)
{
    return series.groupTitle;
}

template <typename Item> CatalogFetch<Item> catalogueNotAsked()
{
    return []() -> QCoro::Task<HomeCatalogResult<Item>> { co_return HomeCatalogResult<Item>::notApplicable(); };
}

// A rail's load: the catalogue's answer followed by the supplement, else the local rows, without the
// titles of sensitive categories while they are locked; any failure becomes the rail's.
template <typename Item>
std::function<QCoro::Task<QList<Item>>()> railLoad(std::shared_ptr<const HomeData::Filters> filters, HomeRailKey key, ItemsLoad<Item> local,
                                                   CatalogFetch<Item> catalog = catalogueNotAsked<Item>(), ItemsLoad<Item> supplement = {})
{
    return [filters, key, local = std::move(local), catalog = std::move(catalog), supplement = std::move(supplement)]() -> QCoro::Task<QList<Item>> {
        std::exception_ptr failure;
        try {
            std::function<QCoro::Task<std::optional<QList<Item>>>()> supplementLoad = [supplement]() -> QCoro::Task<std::optional<QList<Item>>> {
                if (!supplement)
                    co_return std::nullopt;
                co_return co_await supplement();
            };
            QList<Item> items = co_await resolveHomeSection<Item>(key, co_await catalog(), local, supplementLoad);
            co_return withoutSensitiveGroups(filters->sensitiveLocked, std::move(items), [](const Item &item) { return groupOf(item); });
        } catch (...) {
            failure = std::current_exception();
        }
        std::rethrow_exception(asHomeSectionFailure(key, failure));
    };
}

} // namespace

HomeData::Loads HomeData::localLoads(LocalTables tables, qint64 profileId, Filters filters)
{
    return localLoadsWithSharedFilters(tables, profileId, std::make_shared<const Filters>(std::move(filters)));
}

HomeData::Loads HomeData::localLoadsWithSharedFilters(LocalTables tables, qint64 profileId, std::shared_ptr<const Filters> filters)
{
    struct Readers {
        HomeLocalRails local;
        ContinueWatchingLoader continueWatching;
        HomeFeaturedContent featured;
        std::shared_ptr<const Filters> filters;
        std::shared_ptr<HomeCatalogRails> catalogue;
        HomeCardMaps cards;
        qint64 profileId;

        QCoro::Task<HomeCatalogResult<Channel>> catalogMovies(HomeCatalogMovieQuery query) const
        {
            if (!catalogue)
                co_return HomeCatalogResult<Channel>::notApplicable();
            query.backendProfileId = filters->catalogueProfileId;
            query.hiddenGroups = filters->hiddenMovieGroups;
            co_return co_await catalogue->fetchMovies(std::move(query));
        }
        QCoro::Task<HomeCatalogResult<SeriesData>> catalogSeries(CatalogV2Sort sort, QString label) const
        {
            if (!catalogue)
                co_return HomeCatalogResult<SeriesData>::notApplicable();
            co_return co_await catalogue->fetchSeries(filters->catalogueProfileId, filters->hiddenSeriesGroups, sort, std::move(label));
        }
    };
    const auto readers = std::make_shared<Readers>(Readers{HomeLocalRails(tables.db, tables.popularity), ContinueWatchingLoader(tables.db, tables.history, tables.episodes),
                                                           HomeFeaturedContent(tables.db, tables.history, tables.popularity), std::move(filters), tables.catalogue,
                                                           HomeCardMaps(tables.db, tables.catalogue, tables.tmdbRuntimeStats), profileId});
    if (tables.catalogue)
        readers->continueWatching.hydrateSeriesWith(std::make_shared<ContinueWatchingSeriesHydration>(tables.catalogue->seriesHydration()),
                                                    [filters = readers->filters] { return filters->catalogueProfileId; });
    HomeRailState<Channel>::Load myList = homeRailWithoutItems<Channel>();
    if (FavoritesRepository *favorites = tables.favorites)
        myList = railLoad<Channel>(readers->filters, HomeRailKey::myList, [favorites, profileId] { return allFavoritesOf(favorites, QString::number(profileId)); });
    HomeRailState<SeriesData>::Load newReleases = homeRailWithoutItems<SeriesData>();
    auto newContent = tables.newContent;
    if (NewEpisodesDetector *detector = tables.newEpisodes; !newContent && detector)
        newContent = [detector](qint64 profile) { return detector->getSeriesWithNewContent(profile); };
    if (newContent)
        newReleases = railLoad<SeriesData>(readers->filters, HomeRailKey::newReleases, [newContent, profileId]() -> QCoro::Task<QList<SeriesData>> {
            const std::vector<SeriesData> found = co_await newContent(profileId);
            co_return QList<SeriesData>(found.begin(), found.end());
        });
    const auto movies = [readers](HomeCatalogMovieQuery query) { return [readers, query] { return readers->catalogMovies(query); }; };
    const auto series = [readers](CatalogV2Sort sort, QString label) {
        return [readers, sort, label] { return readers->catalogSeries(sort, label); };
    };
    return {
        railLoad<Channel>(
            readers->filters, HomeRailKey::popularMovies, [readers, profileId] { return readers->local.popularMovies(profileId, readers->filters->hiddenMovieGroups); },
            movies({.pageSize = 40, .wanted = HomeLocalRails::kPopularLimit, .sort = CatalogV2Sort::popularity, .label = QStringLiteral("popularMovies"),
                    .requireArtwork = true}),
            [readers, profileId] { return readers->local.m3uPopularMovies(profileId, readers->filters->hiddenMovieGroups); }),
        railLoad<SeriesData>(
            readers->filters, HomeRailKey::popularSeries, [readers, profileId] { return readers->local.popularSeries(profileId, readers->filters->hiddenSeriesGroups); },
            series(CatalogV2Sort::popularity, QStringLiteral("popularSeries")),
            [readers, profileId] { return readers->local.m3uPopularSeries(profileId, readers->filters->hiddenSeriesGroups); }),
        railLoad<Channel>(
            readers->filters, HomeRailKey::recentlyAddedMovies,
            [readers, profileId] { return readers->local.recentlyAddedMovies(profileId, readers->filters->hiddenMovieGroups); },
            movies({.pageSize = 60, .wanted = HomeLocalRails::kRecentMoviesLimit, .sort = CatalogV2Sort::recentlyAdded,
                    .label = QStringLiteral("recentlyAddedMovies")}),
            [readers, profileId] { return readers->local.m3uRecentlyAddedMovies(profileId, readers->filters->hiddenMovieGroups); }),
        railLoad<SeriesData>(
            readers->filters, HomeRailKey::recentlyAddedSeries,
            [readers, profileId] { return readers->local.recentlyAddedSeries(profileId, readers->filters->hiddenSeriesGroups); },
            series(CatalogV2Sort::recentlyAdded, QStringLiteral("recentSeries")),
            [readers, profileId] { return readers->local.m3uRecentlyAddedSeries(profileId, readers->filters->hiddenSeriesGroups); }),
        [readers, profileId] {
            return readers->continueWatching.load(profileId, ContinueWatchingLoader::kHomeHistoryLimit, ContinueWatchingLoader::kHomeResultLimit);
        },
        [readers, profileId]() -> QCoro::Task<QList<Channel>> {
            // The best-rated catalogue film that can fill the spotlight: a backdrop, a title logo and a plot.
            const HomeCatalogResult<Channel> spotlight = co_await readers->catalogMovies(
                {.pageSize = 12, .wanted = 1, .sort = CatalogV2Sort::rating, .label = QStringLiteral("featured"), .requireArtwork = true,
                 .spotlight = {.backdrop = true, .logo = true, .overview = true}});
            const bool locked = readers->filters->sensitiveLocked;
            const QList<Channel> spotlit = withoutSensitiveGroups(locked, spotlight.items, [](const Channel &channel) { return channel.group; });
            if (!spotlit.isEmpty())
                co_return QList<Channel>{spotlit.front()};
            const std::optional<Channel> featured =
                co_await readers->featured.resolve(profileId, readers->filters->hiddenMovieGroups, readers->filters->hiddenSeriesGroups);
            if (!featured || (locked && isSensitiveCategoryName(featured->group)))
                co_return QList<Channel>{};
            co_return QList<Channel>{*featured};
        },
        std::move(myList),
        std::move(newReleases),
        {.movieArtwork = [readers](HomeSections sections) {
             return readers->cards.movieArtwork(readers->profileId, readers->filters->catalogueProfileId, std::move(sections));
         },
         .seriesArtwork = [readers](HomeSections sections) { return readers->cards.seriesArtwork(readers->profileId, std::move(sections)); },
         .movieTitles = [readers](HomeSections sections) { return readers->cards.movieTitles(readers->profileId, std::move(sections)); },
         .seriesTitles = [readers](HomeSections sections) { return readers->cards.seriesTitles(readers->profileId, std::move(sections)); }},
    };
}
