/*
 * Fetches the film tab's pages. fetchPage() resolves the filters and asks tryFetchCatalogPage()
 * for a page of the published catalogue joined with the M3U films; when that gives no result, it
 * reads the local playlist rows. For a browsed local page, countBrowsedPage() runs once the page
 * is shown, starts the progressive loading and the card warm-up, and then counts. The cursor
 * chain, the titles already listed and the last warm-up signature stay on the notifier between
 * pages. Since the notifier may be destroyed during an await, the coroutines reach it through a
 * QPointer afterwards.
 */
#include "features/movies/providers/movies_notifier.h"

#include "core/concurrency/background_task.h"
#include "core/config/feature_flags.h"
#include "core/errors/error_handler.h"
#include "core/navigation/navigation_index.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "domain/movies/movie_category_rules.h"
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/media_tab/joined_titles.h"
#include "features/media_tab/media_tab_groups.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/movies/domain/catalog_v2_movie_pages.h"
#include "features/movies/providers/movies_providers.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_switch.h"

#include <QPointer>

namespace {

// Maps each Xtream playlist's trimmed backend id to its local id. A profile id below 1 gives an
// empty map, playlists without a backend id are skipped, and if two share one, the later playlist
// wins.
QCoro::Task<QHash<QString, qint64>> playlistIdsBySource(PlaylistRepository &playlists, qint64 profileId)
{
    QHash<QString, qint64> ids;
    if (profileId < 1)
        co_return ids;
    for (const PlaylistRecord &playlist : co_await playlists.getXtreamPlaylists(profileId)) {
        const QString backendId = playlist.backendId.value_or(QString()).trimmed();
        if (!backendId.isEmpty())
            ids.insert(backendId, playlist.id);
    }
    co_return ids;
}

// The profile, the sort and the left-out categories: what makes another progressive loading worth it.
QString warmupSignature(const TitleListRequest &request)
{
    // Sorted so that the same categories give the same signature in whatever order the request
    // holds them.
    QStringList excluded(request.excludedGroups.begin(), request.excludedGroups.end());
    excluded.sort();
    // Profile 3 leaving out B and A gives "3|", the sort's name, then "|A||B". The last two values
    // go in through one arg() call, so a category name containing something like %3 is not itself
    // replaced.
    return QStringLiteral("%1|%2|%3").arg(request.profileId).arg(channelSortOptionName(request.sort), excluded.join(QStringLiteral("||")));
}

const QString kTraceArea = QStringLiteral("MOVIES");

PerfMeta pageMeta(const PaginationResult<MovieItem> &page)
{
    return {{QStringLiteral("items"), int(page.items.size())},
            {QStringLiteral("hasMore"), page.hasMore},
            {QStringLiteral("totalCount"), page.totalCount.value_or(-1)}};
}

} // namespace

// Builds the callbacks with which the card warm-up completes film rows. A missing repository or
// loader makes a step do nothing, find no row or answer false, so the warm-up needs no checks of
// its own.
CardWarmupSteps<MovieItem, MovieItem> movieCardWarmupSteps(PlaylistRepository *playlists)
{
    CardWarmupSteps<MovieItem, MovieItem> steps;
    steps.kind = QStringLiteral("Movie");
    steps.tmdbReason = QStringLiteral("movie_card_background_warmup");
    steps.id = [](const MovieItem &row) { return row.id; };
    steps.artwork = [](const MovieItem &row) { return CardArtwork{row.preferredPoster(), row.tmdbTitle, row.tmdbId, row.backdropPath}; };
    steps.loadProviderDetails = [playlists](qint64 id) -> QCoro::Task<> {
        if (playlists)
            co_await playlists->xtream().details().ensureMovieInfoLoaded(id);
    };
    steps.read = [playlists](qint64 id) -> QCoro::Task<std::optional<MovieItem>> {
        if (!playlists)
            co_return std::nullopt;
        co_return co_await playlists->getMovieItemById(id);
    };
    steps.ensureTmdbId = [](qint64 id) -> QCoro::Task<bool> {
        // Looked up on each call and not captured, unlike the playlist repository, so the step
        // uses whatever is registered at that moment.
        TmdbRepository *tmdb = serviceLocator().tryGet<TmdbRepository>();
        co_return tmdb && co_await tmdb->ensureMovieHasValidTmdbId(id);
    };
    steps.loadTmdbDetails = [](qint64 id, QString reason) -> QCoro::Task<bool> {
        TmdbDetailsLoader *loader = serviceLocator().tryGet<TmdbDetailsLoader>();
        co_return loader && co_await loader->ensureMovieDetailsLoaded(id, std::move(reason));
    };
    // A catalogue film has no local row to complete, hence null. Otherwise the pointer refers to
    // the item passed in and is valid no longer than that item.
    steps.rowOf = [](const MovieItem &item) { return item.isServerCatalogueItem() ? nullptr : &item; };
    steps.titleKey = [](const MovieItem &row) { return cardTitleKey(row.group, row.tmdbId); };
    steps.itemOf = [](MovieItem row) { return row; };
    return steps;
}

void MoviesNotifier::startProgressiveLoading(const TitleListRequest &request)
{
    // Progressive loading is for the unfiltered list of a real profile; a search or a chosen
    // category does not start it.
    if (!request.search.isEmpty() || !request.group.isEmpty() || request.profileId <= 0 || !m_playlists)
        return;
    const QString signature = warmupSignature(request);
    // Each further page of the same list arrives here with the same signature, and stopping keeps
    // it from starting the loading again.
    if (signature == m_warmupSignature)
        return;
    m_warmupSignature = signature;
    const QPointer<MoviesNotifier> alive(this);
    ProviderContainer *container = &m_container;
    XtreamPrefetch::WarmupRequest warmup;
    if (!request.excludedGroups.isEmpty())
        warmup.hidden = request.excludedGroups;
    warmup.prefetchPostLoad = request.sort != ChannelSortOption::original;
    warmup.profileId = request.profileId;
    // The prefetch may outlast the notifier, so the callback holds a QPointer and not this.
    warmup.onCategoryLoaded = [alive](int, int) {
        if (alive)
            alive->onProgressiveCategoryLoaded();
    };
    // Lets the loading stop once the user leaves the film tab or narrows the list. The notifier is
    // tested first, so the container is not touched after the notifier has gone.
    warmup.shouldContinue = [alive, container] {
        return alive && NavigationIndex::instance().currentIndex() == NavigationIndex::movies && browsesAllTitles(*container, moviesTabKind());
    };
    m_playlists->xtream().prefetch().startWarmupXtreamAllMovies(std::move(warmup));
}

// An empty optional means that the local rows should be used, which differs from a page that holds
// no films. It is returned when the repository, the published backend id, the feature gate or the
// cursor link is missing, and when the first page fails.
QCoro::Task<std::optional<PaginationResult<MovieItem>>> MoviesNotifier::tryFetchCatalogPage(int page, const MediaTabPageRequest &asked)
{
    CatalogV2MovieRepository *catalogue = serviceLocator().tryGet<CatalogV2MovieRepository>();
    const std::optional<QString> backendId = publishedCatalogueBackendId(m_container);
    if (!catalogue || !backendId)
        co_return std::nullopt;
    if (!FeatureFlags::catalogV2VodEnabled()) {
        diagnostics().info(QStringLiteral("CatalogV2Fallback"), QStringLiteral("Catalog V2 movie page skipped: client gate disabled"));
        co_return std::nullopt;
    }
    // A reference into the caller's frame; it stays valid across the awaits because fetchPage() is
    // itself suspended until this coroutine ends.
    const TitleListRequest &filters = asked.request;
    const std::optional<QString> group = filters.group.isEmpty() ? std::nullopt : std::optional<QString>(filters.group);
    const QPointer<MoviesNotifier> alive(this);
    PlaylistRepository *playlists = m_playlists;
    const qint64 profileId = filters.profileId;
    // Both lists are taken before the first await, while the notifier is certain to exist. The
    // first page starts a new list, so it has no earlier titles to compare with.
    const QList<MovieItem> before = page > 0 ? itemsBeforeFetchedPage() : QList<MovieItem>();
    const QSet<QString> listed = page > 0 ? m_listedTitles.of(before, itemsRevision(), &MovieItem::titleIdentity) : QSet<QString>();
    // The key is made of the backend and all the filters, so a cursor obtained under one search or
    // sort is not used for another.
    const QString key = CatalogV2Lists::pageChainKey(*backendId, filters.group, filters.search, filters.sort, filters.excludedGroups);

    const std::optional<CatalogCursorChain::Link> link = m_catalogCursors.start(key, page);
    if (!link)
        co_return std::nullopt;

    CatalogListRequest request;
    request.limit = kPageSize;
    request.backendProfileId = *backendId;
    request.query = filters.search;
    request.sort = filters.sort;
    request.group = group;
    request.cursor = link->cursor;
    // Hidden categories, and locked ones, are left out by the catalogue itself: a profile whose films
    // come only from it has no local rows to fall back on.
    if (!filters.excludedGroups.isEmpty())
        request.excludeGroups = filters.excludedGroups;
    try {
        // Once the catalogue has listed its last film, its later pages hold only the M3U films.
        const CatalogPage<MovieItem> answer = link->ended ? CatalogPage<MovieItem>{} : co_await catalogue->listMovies(std::move(request));
        PaginationResult<MovieItem> result;
        // The catalogue's films are tied to local playlists through their backend ids; without a
        // repository the map is empty.
        result.items = attachCatalogV2MovieLocalIds(answer.items, profileId,
                                                    playlists ? co_await playlistIdsBySource(*playlists, profileId) : QHash<QString, qint64>());
        QList<MovieItem> m3u;
        // The M3U films are paged by offset, independently of the catalogue's cursor: page 2 skips
        // two full pages of them, however many catalogue films came before.
        if (profileId >= 1 && playlists)
            m3u = co_await playlists->getM3UMovieItemsPaginated(asked.hidden, kPageSize, page * kPageSize, profileId, filters.sort,
                                                                filters.group, filters.search);
        // The cursor is kept after both sources have answered. If either one throws, the chain is
        // unchanged and the same page can be asked for again.
        if (alive)
            alive->m_catalogCursors.keep(*link, page, answer.nextCursor);
        result.items.append(m3u);
        result.items = joinedTitles(listed, std::move(result.items), &MovieItem::titleIdentity);
        result.items = withoutSensitiveGroups(asked.sensitiveLocked, std::move(result.items), [](const MovieItem &movie) { return movie.group; });
        // Uses the number of M3U rows as fetched, before joining and the sensitive filter shrink
        // the page. A full M3U page therefore means more may follow, even when the catalogue has
        // ended.
        result.hasMore = answer.hasMore || m3u.size() == kPageSize;
        // The predicate picks out the films without a catalogue profile id, so the M3U films can
        // be told from the catalogue's when the total is worked out.
        result.totalCount = joinedListTotal(before, result.items, !result.hasMore, answer.totalCount, kPageSize,
                                            [](const MovieItem &movie) { return !movie.catalogV2ProfileId; });
        co_return result;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        diagnostics().warning(QStringLiteral("Movies"), QStringLiteral("Catalog v2 movie page failed: ") + redactedErrorText(error));
        // Earlier pages came from the catalogue, and local rows under the same page number would
        // not continue them, so a later page reports the error. A failed first page can still fall
        // back, because nothing is listed yet.
        if (page > 0)
            std::rethrow_exception(error);
        if (alive)
            alive->m_catalogCursors.drop(*link);
        co_return std::nullopt;
    }
}

namespace {

// The arguments are taken by value so that they live in the coroutine's frame. The count adds the
// total and passes hasMore through as the page found it.
QCoro::Task<PageCount> searchCount(PlaylistRepository *playlists, TitleListRequest request, bool hasMore)
{
    const qint64 total = co_await playlists->getMoviesCount(request.excludedGroups, request.group, request.profileId, request.search);
    co_return PageCount{.hasMore = hasMore, .totalCount = int(total)};
}

} // namespace

// Runs without a live notifier if need be: alive is used before the first await, and the rest
// works on the parameters. The span is shared with fetchPage()'s callback and is closed here, by
// end() or fail().
QCoro::Task<PageCount> MoviesNotifier::countBrowsedPage(QPointer<MoviesNotifier> alive, PlaylistRepository *playlists, TitleListRequest request,
                                                        int page, QList<MovieItem> shown, std::shared_ptr<PerfSpan> span)
{
    if (alive) {
        alive->startProgressiveLoading(request);
        alive->m_cardWarmup.schedule(shown, tmdbEnabled());
    }
    try {
        const qint64 total = co_await playlists->getMovieItemsCount(request);
        // Replaces the page's own guess at hasMore with an exact one. If a page held 50 films,
        // page 1 of 120 would give 100 < 120, so more follow, and page 2 would give 150, so none
        // do. The widening to qint64 comes before the multiplication, which keeps the product from
        // overflowing an int.
        const PageCount counted{.hasMore = qint64(page + 1) * kPageSize < total, .totalCount = int(total)};
        span->mark(QStringLiteral("page_counted"), {{QStringLiteral("hasMore"), counted.hasMore}, {QStringLiteral("totalCount"), total}});
        span->end();
        co_return counted;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        span->fail(failure);
        ErrorHandler::log(failure, QStringLiteral("Movies fetchPage"));
        ErrorHandler::handle(failure)->raise();
    }
    co_return PageCount{};
}

// The second argument is ignored: the page size is kPageSize throughout, and the M3U offsets and
// the hasMore tests rely on that.
QCoro::Task<PaginationResult<MovieItem>> MoviesNotifier::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    PlaylistRepository *playlists = m_playlists;
    ProviderContainer &container = m_container;
    if (!playlists)
        co_return PaginationResult<MovieItem>{};
    const QPointer<MoviesNotifier> alive(this);
    PerfSpan span = PerfTrace::start(kTraceArea, QStringLiteral("fetchPage"), {{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), kPageSize}});
    try {
        std::optional<MediaTabPageRequest> asked = co_await mediaTabPageFilters(container, moviesTabKind(), page);
        // Without filters, or with the notifier gone, there is nothing left to fill, so an empty
        // page is returned and not an error.
        if (!asked || !alive) {
            span.end();
            co_return PaginationResult<MovieItem>{};
        }
        TitleListRequest &request = asked->request;
        span.mark(QStringLiteral("filters_resolved"),
                  {{QStringLiteral("profileId"), request.profileId},
                   {QStringLiteral("selectedGroup"), request.group.isEmpty() ? QStringLiteral("all") : request.group},
                   {QStringLiteral("hasSearchQuery"), !request.search.isEmpty()},
                   {QStringLiteral("sort"), channelSortOptionName(request.sort)},
                   {QStringLiteral("hiddenCount"), int(asked->hidden.size())}});
        // A published page is complete with its own total, so it skips the category step, the
        // local rows and the later count.
        if (std::optional<PaginationResult<MovieItem>> published = co_await tryFetchCatalogPage(page, *asked)) {
            span.mark(QStringLiteral("catalog_v2_page"), pageMeta(*published));
            span.end();
            co_return std::move(*published);
        }
        // Left until now because a catalogue page returns without needing the groups, and waiting
        // for them would delay it.
        if (co_await completeWithMediaTabGroups(container, moviesTabKind(), *asked))
            span.mark(QStringLiteral("categories_ready"), {{QStringLiteral("groups"), asked->groups ? int(asked->groups->size()) : -1}});
        request.ensureXtreamLoaded = request.search.isEmpty();
        const QList<MovieItem> rows = co_await playlists->getMovieItemsPaginated(request);
        span.mark(QStringLiteral("rows_loaded"),
                  {{QStringLiteral("rows"), int(rows.size())}, {QStringLiteral("customOrder"), !request.orderedGroups.isEmpty()}});

        PaginationResult<MovieItem> result;
        result.items = withoutSensitiveGroups(asked->sensitiveLocked, MovieCategoryRules::withoutHidden(rows, asked->hidden),
                                              [](const MovieItem &movie) { return movie.group; });
        // Counted before the hidden filter: a full page of rows may hold hidden films and more may follow.
        result.hasMore = rows.size() == kPageSize;
        span.mark(QStringLiteral("page_computed"), pageMeta(result));
        if (request.search.isEmpty()) {
            // The count walks every category: the page shows first, and the background work waits for it too.
            auto traced = std::make_shared<PerfSpan>(std::move(span));
            // This callback runs after fetchPage() has returned, so it captures copies and no
            // this. The span was moved to the heap so that it can outlive this frame and time the
            // count as well.
            result.countAfterShown = [alive, playlists, request, page, shown = result.items, traced] {
                return countBrowsedPage(alive, playlists, request, page, shown, traced);
            };
        } else if (result.hasMore) {
            // The badge tells what the search found in all, not the pages loaded so far.
            span.end();
            result.countAfterShown = [playlists, request, hasMore = result.hasMore] { return searchCount(playlists, request, hasMore); };
        } else {
            // A search page that is not full is the last one, so no count query is needed.
            span.end();
        }
        co_return result;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        span.fail(failure);
        ErrorHandler::log(failure, QStringLiteral("Movies fetchPage"));
        ErrorHandler::handle(failure)->raise();
    }
    co_return PaginationResult<MovieItem>{};
}
