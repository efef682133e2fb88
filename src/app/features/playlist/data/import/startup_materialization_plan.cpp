/*
 * Decides which of a profile's sources have to be loaded at start-up, and how much progress each
 * is worth. The readiness report and the plan walk the same filtered list and put the same
 * freshness question to each row, so over unchanged data a source the report calls stale is one
 * the plan lists. Both must be given the same `vodNavigationUsesCatalogV2` for that to hold.
 */
#include "features/playlist/data/import/startup_materialization_plan.h"

#include "core/database/tables/playlist_metadatas_table.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {
// One M3U source and one live-only Xtream source make a plan of 4 + 2 = 6 units.
constexpr int kFullUnits = 4;
constexpr int kLiveOnlyUnits = 2;
} // namespace

int StartupMaterializationPlan::totalUnits() const
{
    int total = 0;
    for (const StartupPlaylistPlan &plan : playlists)
        total += plan.units;
    return total;
}

bool StartupMaterializationPlan::hasWork() const
{
    return std::any_of(playlists.cbegin(), playlists.cend(), [](const StartupPlaylistPlan &plan) { return plan.units > 0; });
}

StartupMaterializationPlanner::StartupMaterializationPlanner(AppDatabase &db, PlaylistRowStore &rows, XtreamCatalog &xtream, Clock &clock)
    : m_db(db)
    , m_rows(rows)
    , m_xtream(xtream)
    , m_clock(clock)
{
}

QCoro::Task<bool> StartupMaterializationPlanner::hasLocalContentForProfile(qint64 profileId)
{
    if (profileId <= 0)
        co_return false;
    co_return co_await profileHasAnyLocalContent(profileId);
}

QCoro::Task<bool> StartupMaterializationPlanner::profileHasAnyLocalContent(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        for (const char *table : {"channels", "movies", "series"}) {
            // A table name cannot be bound as a parameter, so it is put into the text from the
            // fixed list above; the profile id is bound.
            if (s.queryOne(QStringLiteral("SELECT id FROM %1 WHERE profile_id = ? LIMIT 1").arg(QLatin1String(table)), {profileId}))
                return true;
        }
        return false;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::vector<PlaylistRecord>> StartupMaterializationPlanner::sourcesWithoutLoadError(qint64 profileId)
{
    std::vector<PlaylistRecord> rows = co_await m_rows.profileRows(profileId);
    // A source with a recorded load error neither holds up the start nor is loaded by it.
    std::erase_if(rows, [](const PlaylistRecord &row) { return row.loadError.has_value(); });
    std::sort(rows.begin(), rows.end(), [](const PlaylistRecord &a, const PlaylistRecord &b) { return a.id < b.id; });
    co_return rows;
}

// The row is taken by value so that the coroutine's own copy outlives its suspensions.
QCoro::Task<StartupMaterializationPlanner::Freshness> StartupMaterializationPlanner::freshness(PlaylistRecord row,
                                                                                            bool vodNavigationUsesCatalogV2)
{
    const qint64 playlistId = row.id;
    // A source whose first load did not complete has nothing to show: not ready, loaded at this start.
    // A mark beside content was left by an older version's cut refresh (maybe a mix): loaded again.
    if (row.refreshPending)
        co_return Freshness{co_await m_rows.hasAnyContent(playlistId), false};
    auto read = [playlistId](DbSession &s) {
        return s.selectOne<PlaylistMetadatasTable>(QStringLiteral("WHERE playlist_id = ? LIMIT 1"), {playlistId});
    };
    const std::optional<PlaylistMetadata> metadata = co_await m_db.read(std::move(read));
    if (!metadata)
        co_return Freshness{};
    if (row.type == QLatin1String("XTREAM")) {
        // Metadata of an older model is stale whatever its age, so the catalogue is not asked.
        if (metadata->modelVersion < PlaylistMetadataStore::kModelVersion)
            co_return Freshness{true, false};
        const bool refresh = co_await m_xtream.shouldRefreshLoadedCategories(playlistId, false, vodNavigationUsesCatalogV2);
        co_return Freshness{true, !refresh};
    }
    const std::optional<QDateTime> reference = metadata->lastRefresh ? metadata->lastRefresh : row.lastSync;
    // An age equal to the limit is still fresh: with a limit of 1000, 1000 ms passes and 1001 does
    // not. With neither time stored the source is stale.
    const bool fresh = reference && reference->msecsTo(m_clock.now()) <= m_xtream.loaded().ttl().count();
    co_return Freshness{true, fresh};
}

QCoro::Task<StartupReadinessReport> StartupMaterializationPlanner::assessStartupReadiness(qint64 profileId,
                                                                                      bool vodNavigationUsesCatalogV2)
{
    if (profileId <= 0)
        co_return StartupReadinessReport::withoutPlaylists();
    // The unfiltered rows tell a profile without sources from one whose sources all failed. The
    // latter reports `hasPlaylists` with an empty list, which `all_of` below takes as ready and
    // fresh, so nothing blocks.
    const std::vector<PlaylistRecord> all = co_await m_rows.profileRows(profileId);
    if (all.empty())
        co_return StartupReadinessReport::withoutPlaylists();
    StartupReadinessReport report;
    report.hasPlaylists = true;
    for (const PlaylistRecord &row : co_await sourcesWithoutLoadError(profileId)) {
        const Freshness state = co_await freshness(row, vodNavigationUsesCatalogV2);
        const bool xtream = row.type == QLatin1String("XTREAM");
        // A stale Xtream source is not ready, while an M3U source with metadata is ready even when
        // stale.
        report.playlists.append(StartupPlaylistReadiness{int(row.id), row.name, row.type, xtream ? state.fresh : state.hasMetadata,
                                                         state.fresh});
    }
    report.isReady = std::all_of(report.playlists.cbegin(), report.playlists.cend(), [](const auto &entry) { return entry.isReady; });
    report.isFresh = std::all_of(report.playlists.cbegin(), report.playlists.cend(), [](const auto &entry) { return entry.isFresh; });
    // Ready alone is not enough: a stale M3U source with metadata gives ready but not fresh, and
    // still blocks.
    report.requiresBlockingMaterialization = !(report.isReady && report.isFresh);
    report.isFirstRun = !(co_await profileHasAnyLocalContent(profileId));
    co_return report;
}

QCoro::Task<StartupMaterializationPlan> StartupMaterializationPlanner::buildStartupMaterializationPlan(qint64 profileId,
                                                                                                   bool vodNavigationUsesCatalogV2)
{
    StartupMaterializationPlan plan;
    for (const PlaylistRecord &row : co_await sourcesWithoutLoadError(profileId)) {
        const Freshness state = co_await freshness(row, vodNavigationUsesCatalogV2);
        if (state.fresh)
            continue;
        // The flag shortens Xtream loads only; an M3U source keeps its movies, series and 4 units.
        const bool liveOnly = row.type == QLatin1String("XTREAM") && vodNavigationUsesCatalogV2;
        plan.playlists.append(StartupPlaylistPlan{row.id, row.name, row.type, liveOnly ? kLiveOnlyUnits : kFullUnits, !liveOnly, !liveOnly});
    }
    co_return plan;
}
