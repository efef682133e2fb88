/*
 * Coordinates the catalog of an Xtream source: validating it, seeding it lightly at startup,
 * syncing it in full, and judging whether what is loaded is still fresh. The catalogs for live,
 * movies and series, the guide loader and the re-sync do the loading and work from one context,
 * which holds the database, the row access and the loaded marks. The startup seed caches the
 * categories of all kinds and loads live channels up to a target, while the full sync asks the
 * freshness check first and re-syncs just the sources that fail it. Guide failures are logged and
 * do not stop either run.
 */
#include "features/playlist/data/xtream/xtream_catalog.h"

#include "core/concurrency/background_task.h"
#include "core/config/user_agent_resolver.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/storage/preferences_store.h"
#include "features/playlist/data/import/m3u_import_run.h"
#include "features/playlist/data/playlist_texts.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/xtream/xtream_guide_address.h"
#include "features/playlist/data/xtream/xtream_guide_loader.h"

namespace {

const QString kCategory = QStringLiteral("Xtream");
const QString kArea = QStringLiteral("XTREAM");

} // namespace

QString xtreamBootstrapModeName(XtreamBootstrapMode mode)
{
    switch (mode) {
    case XtreamBootstrapMode::none:
        return QStringLiteral("none");
    case XtreamBootstrapMode::startupLite:
        return QStringLiteral("startupLite");
    case XtreamBootstrapMode::full:
        return QStringLiteral("full");
    }
    // Reached only by a value outside the enumeration; the caller then gets a null string.
    return {};
}

XtreamCatalog::XtreamCatalog(XtreamContext context)
    : m_context(std::move(context))
    , m_live(m_context)
    , m_guideLoader(m_context, m_live)
    , m_movies(m_context, XtreamOnDemandCatalog::Kind::movies)
    , m_series(m_context, XtreamOnDemandCatalog::Kind::series)
    , m_details(m_context)
    , m_prefetch(m_context, m_movies, m_series, m_details)
    , m_resync(*this)
{
    // The loader is built from the context, so the context can learn its address only after both
    // exist.
    m_context.guideLoader = &m_guideLoader;
    // The prefetcher is built from the movie and series catalogs, so they cannot receive it in
    // their constructors and get a callback here instead. Both callbacks capture this object's
    // address, which must therefore stay the same as long as they can be called.
    m_movies.setSchedulePrefetch([this](qint64 categoryId, const QString &name, const PlaylistRecord &playlist) {
        m_prefetch.scheduleVodCategoryPostLoadPrefetch(categoryId, name, playlist);
    });
    m_series.setSchedulePrefetch([this](qint64 categoryId, const QString &name, const PlaylistRecord &playlist) {
        m_prefetch.scheduleSeriesCategoryPostLoadPrefetch(categoryId, name, playlist);
    });
}

// Loading the live categories serves as the validation: if that throws, the guide address is not
// touched and the ready step is not reported. The progress stays within step 1, going from 0 of 1
// to 1 of 1.
QCoro::Task<> XtreamCatalog::bootstrap(PlaylistRecord row, bool forceRefresh, PlaylistProgressCallback onProgress, CancelToken stop)
{
    const PlaylistTexts texts(&m_context.preferences);
    if (onProgress)
        onProgress(1, texts.pick(QStringLiteral("Validation Xtream..."), QStringLiteral("Validating Xtream...")), 0, 1);
    co_await m_live.ensureCategoriesCached(row, forceRefresh, stop);
    const std::optional<QString> guideUrl = xtreamEpgUrlFor(row);
    // Writes only when the row yields a guide address that differs from the stored one, so a
    // repeated bootstrap with the same address causes no update and no new guide source work.
    if (guideUrl && !guideUrl->isEmpty() && guideUrl != row.epgUrl) {
        PlaylistsCompanion values;
        values.epgUrl = guideUrl;
        const qint64 playlistId = row.id;
        auto job = [values, playlistId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {playlistId}); };
        co_await m_context.db.write(std::move(job));
        // Must come between the write and the next read, so that the guide source is built from a
        // row with the new address and not from a remembered one.
        m_context.rows.invalidate(row.id);
        const std::optional<PlaylistRecord> stored = co_await m_context.rows.playlistRow(row.id);
        // The row can be gone by the time it is read again, and the guide service is optional; in
        // both cases the address stays written but no guide source is set up.
        if (stored && m_context.guide)
            co_await m_context.guide->upsertAutoManagedSourceForPlaylistRow(*stored, QStringLiteral("playlist_xtream"), guideUrl,
                                                                            resolveConfiguredUserAgent(m_context.preferences, stored->userAgent));
    }
    if (onProgress)
        onProgress(1, texts.pick(QStringLiteral("Xtream OK"), QStringLiteral("Xtream ready")), 1, 1);
}

// Looks the playlist up among the Xtream sources of the profile, so an id of another profile, of
// another kind of source or without credentials gives an empty list. Callers take that as nothing
// to do and not as an error.
QCoro::Task<std::vector<PlaylistRecord>> XtreamCatalog::targets(qint64 playlistId, qint64 profileId)
{
    std::vector<PlaylistRecord> found;
    for (PlaylistRecord &row : co_await m_context.rows.getXtreamPlaylists(profileId)) {
        if (row.id == playlistId && XtreamContext::hasCredentials(row))
            found.push_back(std::move(row));
    }
    co_return found;
}

// Counts the stored rows with a duration of -1 whose group is not hidden. The SQL has to be
// finished before the job copies the parameters, because the exclusion clause adds its own behind
// the playlist id.
QCoro::Task<qint64> XtreamCatalog::countVisibleLiveChannels(QSet<QString> hidden, qint64 playlistId)
{
    SqlParams params{playlistId};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND duration = -1")
        + CatalogSql::andNotIn(QStringLiteral("\"group\""), hidden, params);
    auto job = [sql, params](DbSession &s) {
        const SqlValue value = s.scalar(sql, params);
        return value.isInteger() ? value.integer() : qint64(0);
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Takes the query and the column to filter on in one string, split at the first bar: "SELECT ...
// group_title IS NOT NULL|group_title" runs the left part with an exclusion on group_title added.
// The query itself must not contain a bar, or it would be cut there. It has to end inside its
// WHERE clause, since the exclusion is appended to it.
QCoro::Task<qint64> XtreamCatalog::countDistinctGroups(QString sql, QSet<QString> hidden, qint64 playlistId)
{
    SqlParams params{playlistId};
    const QString column = sql.section(QLatin1Char('|'), 1);
    const QString query = sql.section(QLatin1Char('|'), 0, 0) + CatalogSql::andNotIn(column, hidden, params);
    auto job = [query, params](DbSession &s) {
        const SqlValue value = s.scalar(query, params);
        return value.isInteger() ? value.integer() : qint64(0);
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Loads live categories one at a time, in the portal's order, until the source has kLiveSeedTarget
// visible channels or no category is left. Hidden categories are neither loaded nor counted
// towards the target. A source without credentials is left alone.
QCoro::Task<> XtreamCatalog::seedLive(PlaylistRecord row, QSet<QString> hidden)
{
    if (!XtreamContext::hasCredentials(row))
        co_return;
    co_await m_live.ensureCategoriesCached(row);
    // Taken after the categories are cached, as the list could be empty before. The loop works on
    // this copy, so it does not depend on the cached list while it waits for loads.
    const XtreamCategoryList categories = m_context.liveCategories.listOf(row.id);
    qint64 count = co_await countVisibleLiveChannels(hidden, row.id);
    if (count >= kLiveSeedTarget) {
        diagnostics().info(kCategory, QStringLiteral("[Xtream][StartupLite] Skip live seed playlist=%1: already has %2 channels")
                                          .arg(row.id)
                                          .arg(count));
        co_return;
    }
    for (const qint64 id : categories.order) {
        if (count >= kLiveSeedTarget)
            break;
        const QString name = categories.names.value(id);
        // The loaded marks are read afresh on each pass, because other loads can finish while this
        // one is waiting. A category without a name is skipped, since loading goes by name.
        if (m_context.loaded.loaded(XtreamContentType::live, row.id).contains(id) || name.isEmpty() || hidden.contains(name))
            continue;
        co_await m_live.ensureCategoryLoaded(row, name, false, XtreamFetchReason::startupLiteSeed);
        // Counted again in the database, as a category can bring any number of channels, even
        // none. The target can be overshot by the last category: with a target of 500, 480
        // channels and a category of 300 end at 780.
        count = co_await countVisibleLiveChannels(hidden, row.id);
    }
    diagnostics().info(kCategory, QStringLiteral("[Xtream][StartupLite] Live seed done playlist=%1 channels=%2 target=%3 loadedCategories=%4")
                                      .arg(row.id)
                                      .arg(count)
                                      .arg(kLiveSeedTarget)
                                      .arg(m_context.loaded.loadedIds(XtreamContentType::live, row.id).size()));
}

// Starts the refresh without waiting for it. A failure does not reach the caller; it is turned
// into a log text that names the playlist.
void XtreamCatalog::refreshMetadataDeferred(qint64 playlistId)
{
    m_context.background.run(m_context.metadata.refreshSnapshot(playlistId), QStringLiteral("PERF"), [playlistId](const QString &error) {
        return QStringLiteral("[PERF][PLAYLIST_METADATA] playlistId=%1 mode=deferred reason=startup_lite failed: %2").arg(playlistId).arg(error);
    });
}

// Prepares a source for a quick start: step 1 caches the categories of all three kinds, step 2
// seeds live channels, and step 4 loads the guide if wanted and starts the counters. Step 3 does
// not occur here, because no movies or series are loaded, only their categories.
QCoro::Task<> XtreamCatalog::seedStartupLite(qint64 playlistId, qint64 profileId, PlaylistProgressCallback onProgress)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("startupLiteSeed"),
                                     {{QStringLiteral("profileId"), profileId},
                                      {QStringLiteral("playlistId"), playlistId},
                                      {QStringLiteral("liveSeedLimit"), kLiveSeedTarget}});
    const auto progress = [&onProgress](int step, const QString &text, int done, int total) {
        reportProgress(onProgress, step, text, done, total);
    };
    if (profileId <= 0) {
        span.end({{QStringLiteral("reason"), QStringLiteral("invalid_profile")}});
        co_return;
    }
    const PlaylistTexts texts(&m_context.preferences);
    const QString finalizing = texts.pick(QStringLiteral("Finalisation..."), QStringLiteral("Finalizing..."));
    const std::vector<PlaylistRecord> rows = co_await targets(playlistId, profileId);
    if (rows.empty()) {
        // Reports the last step as complete, so that a listener waiting for the end sees it
        // although there was nothing to seed.
        progress(4, finalizing, 1, 1);
        span.end({{QStringLiteral("reason"), QStringLiteral("no_xtream_playlists")}});
        co_return;
    }
    const int n = int(rows.size());
    span.mark(QStringLiteral("playlists_resolved"), {{QStringLiteral("count"), n}});
    const QString categoriesText = texts.pick(QStringLiteral("Chargement des catégories Xtream..."), QStringLiteral("Loading Xtream categories..."));
    progress(1, categoriesText, 0, n);
    for (int i = 0; i < n; ++i) {
        const PlaylistRecord &row = rows[size_t(i)];
        co_await m_live.ensureCategoriesCached(row);
        co_await m_movies.ensureCategoriesCached(row);
        co_await m_series.ensureCategoriesCached(row);
        // These three sets feed the log line below. The seeding and the guide step read the hidden
        // live categories again, so a category hidden in the meantime is respected there.
        const QSet<QString> live = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), profileId);
        const QSet<QString> movies = co_await m_context.rows.hiddenCategories(QStringLiteral("movies"), profileId);
        const QSet<QString> series = co_await m_context.rows.hiddenCategories(QStringLiteral("series"), profileId);
        diagnostics().info(kCategory, QStringLiteral("[Xtream][StartupLite] playlist=%1 categories ready (hidden: live=%2, movies=%3, series=%4)")
                                          .arg(row.id)
                                          .arg(live.size())
                                          .arg(movies.size())
                                          .arg(series.size()));
        span.mark(QStringLiteral("categories_cached"), {{QStringLiteral("playlistId"), row.id}, {QStringLiteral("index"), i + 1}, {QStringLiteral("total"), n}});
        progress(1, categoriesText, i + 1, n);
    }
    const QString seeding = texts.pick(QStringLiteral("Amorçage Live..."), QStringLiteral("Seeding live..."));
    progress(2, seeding, 0, n);
    for (int j = 0; j < n; ++j) {
        const PlaylistRecord &row = rows[size_t(j)];
        const QSet<QString> hidden = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), profileId);
        co_await seedLive(row, hidden);
        span.mark(QStringLiteral("live_seeded"), {{QStringLiteral("playlistId"), row.id}, {QStringLiteral("index"), j + 1}, {QStringLiteral("total"), n}});
        progress(2, seeding, j + 1, n);
    }
    progress(4, finalizing, 0, n);
    // The guide counts as on until switched off, its preload as off until switched on. With
    // neither preference stored the values are true and false, so nothing is preloaded.
    const bool epgEnabled = m_context.preferences.getBool(QStringLiteral("epg_enabled")).value_or(true);
    const bool preloadEnabled = m_context.preferences.getBool(QStringLiteral("epg_preload_enabled")).value_or(false);
    const bool preload = epgEnabled && preloadEnabled;
    span.mark(QStringLiteral("finalization_policy"), {{QStringLiteral("epgEnabled"), epgEnabled},
                                                      {QStringLiteral("epgPreloadEnabled"), preloadEnabled},
                                                      {QStringLiteral("shouldPreloadEpg"), preload}});
    for (int k = 0; k < n; ++k) {
        const PlaylistRecord &row = rows[size_t(k)];
        const QSet<QString> hidden = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), profileId);
        if (preload && m_context.guideLoader) {
            // Caught for each source, so a failing guide server costs that source its guide and
            // the loop goes on to the metadata refresh and the remaining sources. The error passes
            // through redactedErrorText before it is logged.
            try {
                co_await m_context.guideLoader->ensureLoadedWithHiddenGroups(row, hidden);
            } catch (...) {
                diagnostics().warning(kCategory, QStringLiteral("[Xtream][StartupLite] EPG load failed for playlist=%1: %2")
                                                     .arg(row.id)
                                                     .arg(redactedErrorText(std::current_exception())));
            }
        } else if (k == 0) {
            // The preferences are read once for the whole run, so the first pass logs the skip for
            // all sources.
            span.mark(QStringLiteral("epg_preload_skipped"), {{QStringLiteral("epgEnabled"), epgEnabled}, {QStringLiteral("epgPreloadEnabled"), preloadEnabled}});
            diagnostics().info(kCategory, QStringLiteral("[Xtream][StartupLite] Skipping EPG preload (epgEnabled=%1, epgPreloadEnabled=%2)")
                                              .arg(epgEnabled ? QStringLiteral("true") : QStringLiteral("false"),
                                                   preloadEnabled ? QStringLiteral("true") : QStringLiteral("false")));
        }
        // Comes after the guide attempt and is not awaited, so the last progress report can arrive
        // before the counters are up to date.
        refreshMetadataDeferred(row.id);
        progress(4, finalizing, k + 1, n);
    }
    span.end({{QStringLiteral("playlists"), n}});
}

// Covers sources whose catalog needs no sync: their channels are kept, but the guide is still
// checked. This runs in the background, so the caller's progress does not wait for it, and an
// error in one source is logged without keeping the next from its turn.
void XtreamCatalog::ensureGuideForFresh(std::vector<PlaylistRecord> fresh)
{
    if (fresh.empty() || !m_context.guideLoader)
        return;
    auto ensure = [this](std::vector<PlaylistRecord> rows) -> QCoro::Task<> {
        for (const PlaylistRecord &row : rows) {
            try {
                const QSet<QString> hidden = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), row.profileId);
                co_await m_context.guideLoader->ensureLoadedWithHiddenGroups(row, hidden);
                diagnostics().info(kCategory, QStringLiteral("[Xtream] EPG ensured for fresh playlist=%1").arg(row.id));
            } catch (...) {
                diagnostics().warning(kCategory, QStringLiteral("[Xtream] EPG ensure failed for fresh playlist=%1: %2")
                                                     .arg(row.id)
                                                     .arg(redactedErrorText(std::current_exception())));
            }
        }
    };
    m_context.background.run(ensure(std::move(fresh)), kCategory, [](const QString &error) { return QStringLiteral("[Xtream] EPG ensure failed: ") + error; });
}

// Divides the sources into stale and fresh, re-syncs the stale ones one after another, and asks
// just for the guide of the fresh ones. It returns when the re-syncs are done, while the guide
// work may still be running.
QCoro::Task<> XtreamCatalog::syncFullCatalogBlocking(QString caller, qint64 playlistId, qint64 profileId,
                                                     PlaylistProgressCallback onProgress, CancelToken stop)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("fullCatalogSync"),
                                     {{QStringLiteral("profileId"), profileId},
                                      {QStringLiteral("playlistId"), playlistId},
                                      {QStringLiteral("reason"), QStringLiteral("manual_full_import")},
                                      {QStringLiteral("caller"), caller}});
    const auto progress = [&onProgress](int step, const QString &text, int done, int total) {
        reportProgress(onProgress, step, text, done, total);
    };
    if (profileId <= 0) {
        span.end({{QStringLiteral("reason"), QStringLiteral("invalid_profile")}});
        co_return;
    }
    const PlaylistTexts texts(&m_context.preferences);
    const QString finalizing = texts.pick(QStringLiteral("Finalisation..."), QStringLiteral("Finalizing..."));
    const std::vector<PlaylistRecord> rows = co_await targets(playlistId, profileId);
    if (rows.empty()) {
        progress(4, finalizing, 1, 1);
        span.end({{QStringLiteral("reason"), QStringLiteral("no_playlists")}});
        co_return;
    }
    std::vector<PlaylistRecord> toSync, fresh;
    for (const PlaylistRecord &row : rows) {
        if (co_await shouldRefreshLoadedCategories(row.id)) {
            toSync.push_back(row);
        } else {
            diagnostics().info(kCategory, QStringLiteral("[Xtream] Skip full-sync for playlist=%1: catalog already fresh").arg(row.id));
            fresh.push_back(row);
        }
    }
    // Read before the list is moved away, since the closing trace still needs the number.
    const int freshCount = int(fresh.size());
    if (toSync.empty()) {
        ensureGuideForFresh(std::move(fresh));
        progress(4, finalizing, 1, 1);
        span.end({{QStringLiteral("reason"), QStringLiteral("no_sync_targets")}});
        co_return;
    }
    // Each source's lists are downloaded whole and written by one swap, as a re-sync does: a load cut
    // short leaves the source without content, never with a part of it.
    const int m = int(toSync.size());
    const QString liveText = texts.pick(QStringLiteral("Synchronisation Live..."), QStringLiteral("Syncing live..."));
    const QString moviesText = texts.pick(QStringLiteral("Synchronisation films..."), QStringLiteral("Syncing movies..."));
    const QString seriesText = texts.pick(QStringLiteral("Synchronisation séries..."), QStringLiteral("Syncing series..."));
    progress(1, liveText, 0, m);
    for (int i = 0; i < m; ++i) {
        // Each source gets its own control, but all share the caller's cancel token, so one
        // request to stop applies to whichever source is being synced.
        RefreshControl control;
        control.cancel = stop;
        // The six lists arrive as categories (three), then live, movies and series: each is counted as
        // it comes, under the kind of content being downloaded.
        control.onProgress = [progress, liveText, moviesText, seriesText](int, const QString &, int done, int total) {
            // Counts of 0 to 3 cover the categories and the start of the live download, 4 means
            // that live has arrived and movies are next, and from 5 on it is the turn of series.
            // With six lists the steps thus read 1, 1, 1, 1, 2, 3, 3. The numbers shown are lists
            // of the current source, not sources.
            if (done < 4)
                progress(1, liveText, done, total);
            else if (done == 4)
                progress(2, moviesText, done, total);
            else
                progress(3, seriesText, done, total);
        };
        co_await m_resync.run(toSync[size_t(i)], control);
    }
    progress(4, finalizing, 0, m);
    for (int i = 0; i < m; ++i) {
        // Done after all re-syncs have returned. If the second of three throws, this loop is not
        // reached and none of the three is marked here.
        markCategoriesSynced(toSync[size_t(i)].id);
        progress(4, finalizing, i + 1, m);
    }
    ensureGuideForFresh(std::move(fresh));
    span.end({{QStringLiteral("syncedPlaylists"), m}, {QStringLiteral("skippedFreshPlaylists"), freshCount}});
}

// Answers true when the loaded catalog cannot be relied on. The checks go from cheap to costly:
// sync stamps, their age, the row and its credentials, stored content, and last, if allowed, a
// comparison with the portal's categories. With vodNavigationUsesCatalogV2 movies and series are
// left out, and live alone decides.
QCoro::Task<bool> XtreamCatalog::shouldRefreshLoadedCategories(qint64 playlistId, bool allowNetworkCategoryAudit,
                                                               bool vodNavigationUsesCatalogV2)
{
    XtreamLoadedCategories &loaded = m_context.loaded;
    const auto liveStamp = loaded.lastSync(playlistId, XtreamContentType::live);
    const auto movieStamp = loaded.lastSync(playlistId, XtreamContentType::movies);
    const auto seriesStamp = loaded.lastSync(playlistId, XtreamContentType::series);
    if (!liveStamp)
        co_return true;
    if (!vodNavigationUsesCatalogV2 && (!movieStamp || !seriesStamp))
        co_return true;
    if (loaded.isOlderThanTtl(*liveStamp))
        co_return true;
    // Both stamps can be read here because the check above has returned if either was missing.
    if (!vodNavigationUsesCatalogV2 && (loaded.isOlderThanTtl(*movieStamp) || loaded.isOlderThanTtl(*seriesStamp)))
        co_return true;
    const std::optional<PlaylistRecord> row = co_await m_context.rows.playlistRow(playlistId);
    if (!row || !XtreamContext::hasCredentials(*row))
        co_return true;
    // The audit below reads the loaded ids from memory, so they have to be restored first;
    // otherwise each visible category would look unloaded after a restart.
    co_await loaded.ensureRestored(XtreamContentType::live, playlistId);
    if (!vodNavigationUsesCatalogV2) {
        co_await loaded.ensureRestored(XtreamContentType::movies, playlistId);
        co_await loaded.ensureRestored(XtreamContentType::series, playlistId);
    }
    // A recent stamp proves little when the tables are empty. One kind of content is enough: a
    // source with movies but no live channels passes, unless live alone decides.
    bool hasContent = co_await m_context.rows.hasAnyLiveChannels(playlistId);
    if (!hasContent && !vodNavigationUsesCatalogV2)
        hasContent = co_await m_context.rows.hasAnyMovies(playlistId) || co_await m_context.rows.hasAnySeries(playlistId);
    if (!hasContent)
        co_return true;
    // Callers that want no network access stop here, since caching the categories below may have
    // to ask the portal.
    if (!allowNetworkCategoryAudit)
        co_return false;
    const QSet<QString> hiddenMovies = co_await m_context.rows.hiddenCategories(QStringLiteral("movies"), row->profileId);
    const QSet<QString> hiddenSeries = co_await m_context.rows.hiddenCategories(QStringLiteral("series"), row->profileId);
    const QSet<QString> hiddenLive = co_await m_context.rows.hiddenCategories(QStringLiteral("live_tv"), row->profileId);
    co_await m_live.ensureCategoriesCached(*row);
    co_await m_movies.ensureCategoriesCached(*row);
    co_await m_series.ensureCategoriesCached(*row);

    struct Audit {
        XtreamContentType type;
        const QSet<QString> *hidden;
        const char *sql;
    };
    // The text after the bar names the column that countDistinctGroups filters by hidden names. It
    // must be the column counted in the same query.
    const Audit audits[] = {
        {XtreamContentType::live, &hiddenLive, "SELECT COUNT(DISTINCT \"group\") FROM channels WHERE playlist_id = ? AND duration = -1 AND \"group\" IS NOT NULL|\"group\""},
        {XtreamContentType::movies, &hiddenMovies, "SELECT COUNT(DISTINCT \"group\") FROM movies WHERE playlist_id = ? AND \"group\" IS NOT NULL|\"group\""},
        {XtreamContentType::series, &hiddenSeries, "SELECT COUNT(DISTINCT group_title) FROM series WHERE playlist_id = ? AND group_title IS NOT NULL|group_title"},
    };
    for (const Audit &audit : audits) {
        // Relies on live being the first entry: its audit has run by now, and the movies entry
        // ends the check with false. With live further down, its audit would be skipped.
        if (audit.type != XtreamContentType::live && vodNavigationUsesCatalogV2)
            co_return false;
        const QList<qint64> visible = m_context.categories(audit.type).listOf(playlistId).visible(*audit.hidden);
        const QSet<qint64> loadedIds = loaded.loadedIds(audit.type, playlistId);
        for (const qint64 id : visible) {
            // One visible category that was not loaded is enough; hidden ones are not expected to
            // be loaded.
            if (!loadedIds.contains(id))
                co_return true;
        }
        // Catches categories marked as loaded whose rows are missing. Were the threshold 2, then
        // 40 visible categories with rows in 2 groups would ask for a refresh, while a source with
        // 2 visible categories would not be tested. The size is checked first, so the database is
        // queried only when the count can matter.
        if (visible.size() > kLiveGroupAuditThreshold
            && co_await countDistinctGroups(QString::fromLatin1(audit.sql), *audit.hidden, playlistId) <= kLiveGroupAuditThreshold)
            co_return true;
    }
    co_return false;
}

// Drops what is remembered for the playlist and issues no deletion of stored rows itself. The
// pieces belong together: known keys left behind, for example, would make a later load skip titles
// that are no longer stored.
void XtreamCatalog::resetCachesForPlaylist(qint64 playlistId)
{
    m_context.liveCategories.forget(playlistId);
    m_live.forgetLoads(playlistId);
    m_movies.forget(playlistId);
    m_series.forget(playlistId);
    m_details.forget(playlistId);
    if (m_context.guideLoader)
        m_context.guideLoader->forget(playlistId);
    m_context.knownKeys.forget(playlistId);
    m_context.loaded.forgetInMemory(playlistId);
}

// Clears the loaded marks of all three kinds, so that no kind still passes for loaded while the
// others start again. A further content type would need its own call here.
void XtreamCatalog::clearLoadedCategories(qint64 playlistId)
{
    m_context.loaded.clear(playlistId, XtreamContentType::live);
    m_context.loaded.clear(playlistId, XtreamContentType::movies);
    m_context.loaded.clear(playlistId, XtreamContentType::series);
}
