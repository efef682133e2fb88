// The loads of the home's rails and cards over the profile's tables and, where it may be read, the
// server catalogue.
#include "features/home/providers/home_data.h"

#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/home/data/home_catalog_rails.h"
#include "features/home/data/home_featured_content.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/home/data/home_shown_titles.h"

namespace {

// A request to the catalogue that has not been made yet: nothing is asked until the rail's load
// runs, and each run asks again. The result type can say that the catalogue does not apply, which
// a plain list could not tell apart from an empty answer.
template <typename Item> using CatalogFetch = std::function<QCoro::Task<HomeCatalogResult<Item>>()>;
// Serves both for a rail's local rows and for its supplement. An empty function is allowed for the
// supplement only, where it means that the rail has none.
template <typename Item> using ItemsLoad = std::function<QCoro::Task<QList<Item>>()>;
// What of a rail's items may be shown now.
template <typename Item> using ShownItems = std::function<QCoro::Task<QList<Item>>(QList<Item>)>;

// Lets rails without a catalogue source, such as my list and continue watching, go through the
// same steps as the others: the answer is "not applicable" and no request is made.
template <typename Item> CatalogFetch<Item> catalogueNotAsked()
{
    return []() -> QCoro::Task<HomeCatalogResult<Item>> { co_return HomeCatalogResult<Item>::notApplicable(); };
}

// Filled by position: movie groups, series groups, lock. The catalogue profile is left out because
// it chooses a source and hides nothing.
HomeExclusions exclusionsOf(const HomeData::Filters &filters)
{
    return {filters.hiddenMovieGroups, filters.hiddenSeriesGroups, filters.sensitiveLocked};
}

// A rail's load: the catalogue's answer followed by the supplement, else the local rows, without what may
// not be shown now; any failure becomes the rail's.
template <typename Item>
std::function<QCoro::Task<QList<Item>>()> railLoad(HomeRailKey key, ShownItems<Item> shown, ItemsLoad<Item> local,
                                                   CatalogFetch<Item> catalog = catalogueNotAsked<Item>(), ItemsLoad<Item> supplement = {})
{
    // The captures live in the closure and not in the coroutine's frame, so whoever runs the load
    // has to keep the function alive until its task has finished.
    return [key, shown = std::move(shown), local = std::move(local), catalog = std::move(catalog),
            supplement = std::move(supplement)]() -> QCoro::Task<QList<Item>> {
        std::exception_ptr failure;
        try {
            // Turns a missing supplement into nullopt, so that it stays distinct from a supplement
            // that ran and found nothing. Calling an empty std::function would throw instead.
            std::function<QCoro::Task<std::optional<QList<Item>>>()> supplementLoad = [supplement]() -> QCoro::Task<std::optional<QList<Item>>> {
                if (!supplement)
                    co_return std::nullopt;
                co_return co_await supplement();
            };
            // The catalogue is awaited first, while the local rows and the supplement are handed
            // over as functions that have not run. An exception from any of these steps ends in
            // the handler below.
            QList<Item> items = co_await resolveHomeSection<Item>(key, co_await catalog(), local, supplementLoad);
            // Filtering comes last, so that it covers whatever the section was put together from,
            // catalogue items and supplement included.
            co_return co_await shown(std::move(items));
        } catch (...) {
            failure = std::current_exception();
        }
        // Reached only after a failure, since the successful path returns inside the try block.
        // The key tells which rail the failure belongs to.
        std::rethrow_exception(asHomeSectionFailure(key, failure));
    };
}

} // namespace

// For callers whose filters stay fixed: they are moved into a const object that nothing outside
// the loads can reach. A caller that needs to change them later uses the shared variant.
HomeData::Loads HomeData::localLoads(LocalTables tables, qint64 profileId, Filters filters)
{
    return localLoadsWithSharedFilters(tables, profileId, std::make_shared<const Filters>(std::move(filters)));
}

// The loads read the filters through the pointer each time they run, so a caller that keeps its
// own handle on the object changes what the next run returns without building the loads again. The
// pointer must not be null, as it is dereferenced unchecked.
HomeData::Loads HomeData::localLoadsWithSharedFilters(LocalTables tables, qint64 profileId, std::shared_ptr<const Filters> filters)
{
    // One set of readers shared by the closures below, which free it when the last of them is
    // dropped. It is an aggregate filled by position, so a new or moved member needs the same
    // change where the object is made.
    struct Readers {
        HomeLocalRails local;
        ContinueWatchingLoader continueWatching;
        HomeFeaturedContent featured;
        std::shared_ptr<const Filters> filters;
        std::shared_ptr<HomeCatalogRails> catalogue;
        HomeCardMaps cards;
        HomeShownTitles shown;
        qint64 profileId;

        // Each keeps the readers for as long as the rail's load is kept.
        static ShownItems<Channel> channelsShown(std::shared_ptr<const Readers> readers, std::optional<HomeRailKey> key)
        {
            // The exclusions are taken when the closure runs and not when it is built, so a change
            // of filters between two loads counts for the second.
            return [readers, key](QList<Channel> items) { return readers->shown.channels(key, std::move(items), exclusionsOf(*readers->filters)); };
        }
        static ShownItems<SeriesData> seriesShown(std::shared_ptr<const Readers> readers, HomeRailKey key)
        {
            // The series check returns its list directly, so a coroutine wraps it to fit
            // ShownItems.
            return [readers, key](QList<SeriesData> items) -> QCoro::Task<QList<SeriesData>> {
                co_return readers->shown.series(key, std::move(items), exclusionsOf(*readers->filters));
            };
        }
        static ShownItems<HistoryItem> historyShown(std::shared_ptr<const Readers> readers)
        {
            return [readers](QList<HistoryItem> items) { return readers->shown.history(std::move(items), exclusionsOf(*readers->filters)); };
        }

        // The query given by a rail describes only its shape, such as size and sort; the profile
        // and the hidden groups are filled in here from the filters of the moment. It is taken by
        // value because a reference parameter could dangle once the coroutine suspends.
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
    // The filters parameter is moved from here and is null afterwards; the code below has to go
    // through readers->filters.
    const auto readers = std::make_shared<Readers>(Readers{HomeLocalRails(tables.db, tables.popularity), ContinueWatchingLoader(tables.db, tables.history, tables.episodes),
                                                           HomeFeaturedContent(tables.db, tables.history, tables.popularity), std::move(filters), tables.catalogue,
                                                           HomeCardMaps(tables.db, tables.catalogue, tables.tmdbRuntimeStats),
                                                           HomeShownTitles(tables.db, profileId), profileId});
    // The callback captures the filters alone. If it captured the readers, they would hold
    // themselves through their own continueWatching member and never be freed. Reading the profile
    // through the callback also picks up a later change.
    if (tables.catalogue)
        readers->continueWatching.hydrateSeriesWith(std::make_shared<ContinueWatchingSeriesHydration>(tables.catalogue->seriesHydration()),
                                                    [filters = readers->filters] { return filters->catalogueProfileId; });
    // Stays a rail without items when there is no favourites repository. Otherwise the repository
    // is captured as a plain pointer and has to outlive the loads. It is asked with the profile id
    // as text, so profile 7 becomes "7".
    HomeRailState<Channel>::Load myList = homeRailWithoutItems<Channel>();
    if (FavoritesRepository *favorites = tables.favorites)
        myList = railLoad<Channel>(HomeRailKey::myList, Readers::channelsShown(readers, HomeRailKey::myList),
                                   [favorites, profileId] { return allFavoritesOf(favorites, QString::number(profileId)); });
    HomeRailState<SeriesData>::Load newReleases = homeRailWithoutItems<SeriesData>();
    auto newContent = tables.newContent;
    // A newContent function supplied by the caller wins, and the detector is wrapped only when
    // there is none. With neither, the rail keeps its load without items.
    if (NewEpisodesDetector *detector = tables.newEpisodes; !newContent && detector)
        newContent = [detector](qint64 profile) { return detector->getSeriesWithNewContent(profile); };
    if (newContent)
        newReleases = railLoad<SeriesData>(HomeRailKey::newReleases, Readers::seriesShown(readers, HomeRailKey::newReleases), [newContent, profileId]() -> QCoro::Task<QList<SeriesData>> {
            const std::vector<SeriesData> found = co_await newContent(profileId);
            co_return QList<SeriesData>(found.begin(), found.end());
        });
    // Works in two stages: the outer call fixes the query while the loads are built, the inner
    // function runs at each load. Each run passes a copy, so the stored query stays intact for the
    // next one.
    const auto movies = [readers](HomeCatalogMovieQuery query) { return [readers, query] { return readers->catalogMovies(query); }; };
    const auto series = [readers](CatalogV2Sort sort, QString label) {
        return [readers, sort, label] { return readers->catalogSeries(sort, label); };
    };
    // Filled by position. Several entries are channel loads of the same type, so swapping two of
    // them would still compile and put one rail's titles under another's heading.
    Loads loads{
        railLoad<Channel>(
            HomeRailKey::popularMovies, Readers::channelsShown(readers, HomeRailKey::popularMovies), [readers, profileId] { return readers->local.popularMovies(profileId, readers->filters->hiddenMovieGroups); },
            movies({.pageSize = 40, .wanted = HomeLocalRails::kPopularLimit, .sort = CatalogV2Sort::popularity, .label = QStringLiteral("popularMovies"),
                    .requireArtwork = true}),
            [readers, profileId] { return readers->local.m3uPopularMovies(profileId, readers->filters->hiddenMovieGroups); }),
        railLoad<SeriesData>(
            HomeRailKey::popularSeries, Readers::seriesShown(readers, HomeRailKey::popularSeries), [readers, profileId] { return readers->local.popularSeries(profileId, readers->filters->hiddenSeriesGroups); },
            series(CatalogV2Sort::popularity, QStringLiteral("popularSeries")),
            [readers, profileId] { return readers->local.m3uPopularSeries(profileId, readers->filters->hiddenSeriesGroups); }),
        railLoad<Channel>(
            HomeRailKey::recentlyAddedMovies, Readers::channelsShown(readers, HomeRailKey::recentlyAddedMovies),
            [readers, profileId] { return readers->local.recentlyAddedMovies(profileId, readers->filters->hiddenMovieGroups); },
            movies({.pageSize = 60, .wanted = HomeLocalRails::kRecentMoviesLimit, .sort = CatalogV2Sort::recentlyAdded,
                    .label = QStringLiteral("recentlyAddedMovies")}),
            [readers, profileId] { return readers->local.m3uRecentlyAddedMovies(profileId, readers->filters->hiddenMovieGroups); }),
        railLoad<SeriesData>(
            HomeRailKey::recentlyAddedSeries, Readers::seriesShown(readers, HomeRailKey::recentlyAddedSeries),
            [readers, profileId] { return readers->local.recentlyAddedSeries(profileId, readers->filters->hiddenSeriesGroups); },
            series(CatalogV2Sort::recentlyAdded, QStringLiteral("recentSeries")),
            [readers, profileId] { return readers->local.m3uRecentlyAddedSeries(profileId, readers->filters->hiddenSeriesGroups); }),
        railLoad<HistoryItem>(HomeRailKey::continueWatching, Readers::historyShown(readers), [readers, profileId] {
            // Of the filters, only the hidden movie groups go to the loader; the hidden series
            // groups and the lock come in afterwards through historyShown.
            return readers->continueWatching.load(profileId, ContinueWatchingLoader::kHomeHistoryLimit, ContinueWatchingLoader::kHomeResultLimit,
                                                  readers->filters->hiddenMovieGroups);
        }),
        [readers, profileId]() -> QCoro::Task<QList<Channel>> {
            // The best-rated catalogue film that can fill the spotlight: a backdrop, a title logo and a plot.
            const HomeCatalogResult<Channel> spotlight = co_await readers->catalogMovies(
                {.pageSize = 12, .wanted = 1, .sort = CatalogV2Sort::rating, .label = QStringLiteral("featured"), .requireArtwork = true,
                 .spotlight = {.backdrop = true, .logo = true, .overview = true}});
            // The same exclusions judge the catalogue's film and, if that one drops out, the local
            // choice.
            const HomeExclusions exclusions = exclusionsOf(*readers->filters);
            const QList<Channel> spotlit = co_await readers->shown.channels(std::nullopt, spotlight.items, exclusions);
            // An empty list here means that the catalogue gave no film or that its film may not be
            // shown; either way the local choice below takes over.
            if (!spotlit.isEmpty())
                co_return QList<Channel>{spotlit.front()};
            const std::optional<Channel> featured =
                co_await readers->featured.resolve(profileId, readers->filters->hiddenMovieGroups, readers->filters->hiddenSeriesGroups);
            // Having nothing to feature is a normal answer and not a failure, hence the empty
            // list.
            if (!featured)
                co_return QList<Channel>{};
            // The local choice passes the same check as the catalogue's. If it is held back too,
            // the result is empty, as there is no third candidate.
            QList<Channel> found{*featured};
            co_return co_await readers->shown.channels(std::nullopt, std::move(found), exclusions);
        },
        std::move(myList),
        std::move(newReleases),
        {.movieArtwork = [readers](HomeSections sections) {
             // Film artwork is the one card map that is also given the catalogue profile, read at
             // the time of the call.
             return readers->cards.movieArtwork(readers->profileId, readers->filters->catalogueProfileId, std::move(sections));
         },
         .seriesArtwork = [readers](HomeSections sections) { return readers->cards.seriesArtwork(readers->profileId, std::move(sections)); },
         .movieTitles = [readers](HomeSections sections) { return readers->cards.movieTitles(readers->profileId, std::move(sections)); },
         .seriesTitles = [readers](HomeSections sections) { return readers->cards.seriesTitles(readers->profileId, std::move(sections)); }},
    };
    // A stored snapshot may hold titles that have been hidden or locked since it was saved, so it
    // is checked against the present filters.
    loads.shownOfSnapshot = [readers](HomeSnapshot stored) { return readers->shown.snapshot(std::move(stored), exclusionsOf(*readers->filters)); };
    return loads;
}
