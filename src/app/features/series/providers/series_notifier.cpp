/*
 * Feeds the series tab page by page, from the published server catalogue when it can serve the
 * page and from the local store otherwise. Both ways drop sensitive groups while those are locked.
 * A page from the local store also starts, once per filter setting, the background loading of
 * further categories, and outside a search it schedules the warm-up of its cards. The warm-up
 * steps are plain callbacks that look up most of their services when they run, so a missing
 * service makes a step yield nothing.
 */
#include "features/series/providers/series_notifier.h"

#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "domain/series/series_tab_rules.h"
#include "features/catalog_v2/data/catalog_v2_series_repository.h"
#include "features/media_tab/media_tab_groups.h"
#include "features/media_tab/media_tab_kind.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/series/data/series_lookups.h"
#include "features/series/providers/series_tab_providers.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "shared/utils/image_address_rules.h"

namespace {

// The backend profile whose published catalogue pages the tab; none when the local store does.
std::optional<QString> catalogueProfile(ProviderContainer &container)
{
    // The repository is tested here as well as the published profile, because fetchPage
    // dereferences it whenever this returns an id.
    const std::optional<QString> backendId = publishedCatalogueBackendId(container);
    if (!backendId || !serviceLocator().tryGet<CatalogV2SeriesRepository>())
        return std::nullopt;
    if (!FeatureFlags::catalogV2VodEnabled()) {
        diagnostics().debug(QStringLiteral("CatalogV2Fallback"), QStringLiteral("Catalog V2 series page skipped: client gate disabled"));
        return std::nullopt;
    }
    return backendId;
}

constexpr int kProgressiveCategories = 12;

} // namespace

// The playlist repository is captured as a raw pointer: it may be null, but otherwise has to
// outlive the returned steps.
CardWarmupSteps<SeriesListItem, SeriesData> seriesCardWarmupSteps(PlaylistRepository *playlists)
{
    CardWarmupSteps<SeriesListItem, SeriesData> steps;
    steps.kind = QStringLiteral("Series");
    steps.tmdbReason = QStringLiteral("series_card_background_warmup");
    steps.id = [](const SeriesData &row) { return row.id; };
    steps.artwork = [](const SeriesData &row) {
        return CardArtwork{resolvePosterImage(row.posterPath, row.logo, row.backdropPath), row.tmdbTitle, row.tmdbId, row.backdropPath};
    };
    steps.loadProviderDetails = [playlists](qint64 id) -> QCoro::Task<> {
        if (playlists)
            co_await playlists->xtream().details().ensureSeriesInfoLoaded(id);
    };
    steps.read = [](qint64 id) -> QCoro::Task<std::optional<SeriesData>> {
        AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
        if (!db)
            co_return std::nullopt;
        // The temporary SeriesLookups lives until the whole co_await expression ends, so it is
        // still there while the read is suspended.
        co_return co_await SeriesLookups(*db).getSeriesById(id);
    };
    steps.ensureTmdbId = [](qint64 id) -> QCoro::Task<bool> {
        TmdbRepository *tmdb = serviceLocator().tryGet<TmdbRepository>();
        co_return tmdb && co_await tmdb->ensureSeriesHasValidTmdbId(id);
    };
    steps.loadTmdbDetails = [](qint64 id, QString reason) -> QCoro::Task<bool> {
        TmdbDetailsLoader *loader = serviceLocator().tryGet<TmdbDetailsLoader>();
        co_return loader && co_await loader->ensureSeriesDetailsLoaded(id, std::move(reason));
    };
    // Null for an item without a local row, as those from the catalogue can be.
    steps.rowOf = [](const SeriesListItem &item) { return item.row(); };
    steps.titleKey = [](const SeriesData &row) { return cardTitleKey(row.groupTitle, row.tmdbId); };
    steps.itemOf = [](SeriesData row) { return SeriesListItem::legacy(std::move(row)); };
    return steps;
}

void SeriesNotifier::onFilterChanged()
{
    // Lets the next unfiltered page start the category loading again under the new filters.
    m_progressiveStarted = false;
    MediaTabList<SeriesListItem>::onFilterChanged();
}

void SeriesNotifier::startProgressiveLoading(PlaylistRepository &playlists, const TitleListRequest &request)
{
    // Only the plain view of all categories starts the loading; a search, a chosen group or a
    // missing profile leaves the flag unset, so a later page can still start it.
    if (m_progressiveStarted || !request.search.isEmpty() || !request.group.isEmpty() || request.profileId <= 0)
        return;
    m_progressiveStarted = true;
    const QPointer<SeriesNotifier> self(this);
    XtreamPrefetch::WarmupRequest warmup;
    if (!request.excludedGroups.isEmpty())
        warmup.hidden = request.excludedGroups;
    warmup.prefetchPostLoad = request.sort != ChannelSortOption::original;
    warmup.profileId = request.profileId;
    warmup.maxCategoriesToLoad = kProgressiveCategories;
    // The loader can outlive the notifier, hence the QPointer in both callbacks.
    warmup.onCategoryLoaded = [self](int, int) {
        if (self)
            self->onProgressiveCategoryLoaded();
    };
    ProviderContainer *container = &m_container;
    // The pointer is tested first, so the container is not touched once the notifier is gone.
    // Loading goes on only while the tab still browses all titles.
    warmup.shouldContinue = [self, container] { return self && browsesAllTitles(*container, seriesTabKind()); };
    playlists.xtream().prefetch().startWarmupXtreamAllSeries(std::move(warmup));
}

QCoro::Task<PaginationResult<SeriesListItem>> SeriesNotifier::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    PlaylistRepository *playlists = m_playlists;
    const QPointer<SeriesNotifier> self(this);
    if (!playlists)
        co_return PaginationResult<SeriesListItem>{};
    // The series listed on the earlier pages of this search.
    QSet<QString> listed;
    // Needed only for a search, where the local path drops repeats by this key. Items without a
    // local row have no key and are passed over.
    if (page > 0 && !mediaTabSearch(m_container, seriesTabKind()).isEmpty())
        for (const SeriesListItem &item : itemsBeforeFetchedPage())
            if (const SeriesData *row = item.row())
                listed.insert(SeriesTabRules::searchKey(*row));
    const std::optional<QString> backendId = catalogueProfile(m_container);
    // The shared pointer keeps the cursor chain alive through the awaits even if the notifier is
    // destroyed.
    const std::shared_ptr<SeriesCatalogPages> pages = m_catalogPages;
    // Taken before the first await, while the notifier is certain to exist. Page 0 starts the list
    // anew, so nothing counts as listed before it.
    const QList<SeriesListItem> before = page > 0 ? itemsBeforeFetchedPage() : QList<SeriesListItem>();
    const QSet<QString> shown = page > 0 ? m_listedTitles.of(before, itemsRevision(), &SeriesListItem::titleIdentity) : QSet<QString>();
    std::optional<MediaTabPageRequest> asked = co_await mediaTabPageRequest(m_container, seriesTabKind(), page);
    if (!asked)
        co_return PaginationResult<SeriesListItem>{};
    TitleListRequest &request = asked->request;
    if (backendId) {
        const SeriesCatalogPageFilters filters{.backendProfileId = *backendId,
                                               .group = request.group,
                                               .search = request.search,
                                               .sort = request.sort,
                                               .excludedGroups = request.excludedGroups,
                                               .profileId = request.profileId};
        CatalogV2SeriesRepository &catalogue = *serviceLocator().tryGet<CatalogV2SeriesRepository>();
        // An empty result is no error: the request goes on to the local store below.
        if (std::optional<PaginationResult<SeriesListItem>> served = co_await pages->page(catalogue, *playlists, filters, page, shown)) {
            // The groups are filtered before the total is worked out, as joinedListTotal is given
            // the items that remain.
            served->items = withoutSensitiveGroups(asked->sensitiveLocked, std::move(served->items), &SeriesListItem::groupTitle);
            served->totalCount = joinedListTotal(before, served->items, !served->hasMore, served->totalCount, kPageSize,
                                                 [](const SeriesListItem &item) { return item.row() != nullptr; });
            co_return std::move(*served);
        }
    }
    // A search over every category looks through what is stored; inside one category it loads it.
    request.ensureXtreamLoaded = request.search.isEmpty() || !request.group.isEmpty();
    const std::vector<SeriesData> rows = co_await playlists->getSeriesPaginated(request);

    // Kept apart from rows, whose unfiltered size is what tells below whether more pages follow.
    std::vector<SeriesData> visible = withoutSensitiveGroups(asked->sensitiveLocked, SeriesTabRules::withoutHidden(rows, asked->hidden),
                                                             [](const SeriesData &row) { return row.groupTitle; });
    PaginationResult<SeriesListItem> result;
    if (!request.search.isEmpty()) {
        visible = SeriesTabRules::withoutRepeats(visible, listed);
        // Counted before the filters: a full page of rows may hold hidden series or repeats and more may follow.
        result.hasMore = int(rows.size()) == kPageSize;
    } else {
        const qint64 total = co_await playlists->getSeriesItemsCount(request);
        // Uses the rows read, not the visible ones, or hidden series would make the list seem
        // unfinished. Were the page size 30, page 2 with 30 rows and a total of 95 would give 90 <
        // 95, so another page follows.
        result.hasMore = qint64(page) * kPageSize + qint64(rows.size()) < total;
        result.totalCount = int(total);
    }
    // Has to come before the loop below, which moves the rows out of visible.
    if (self) {
        self->startProgressiveLoading(*playlists, request);
        if (request.search.isEmpty())
            self->m_cardWarmup.schedule(visible, tmdbEnabled());
    }
    for (SeriesData &row : visible)
        result.items.append(SeriesListItem::legacy(std::move(row)));
    co_return result;
}
