/*
 * Fetches the live categories and channels of a playlist, writes the channels to the database and
 * records which categories are in. Loads need the category list cached first; they then pass
 * through runLoadOnce, which joins equal loads by key and puts new ones on the playlist's queue,
 * and end in loadCategory for one category or loadVisible for the whole catalog. Two sets steer
 * the choice: the loaded categories, and those refreshed by a request of their own, which the
 * replay warm-up works through. After a full load the guide loader may be called, and it can call
 * back here when a playlist has no channels yet.
 */
#include "features/playlist/data/xtream/xtream_live_catalog.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "domain/catalog/catalog_keys.h"
#include "features/playlist/data/xtream/replay_category_ranking.h"
#include "features/playlist/data/xtream/xtream_guide_loader.h"

#include <cmath>

namespace {

const QString kArea = QStringLiteral("XTREAM_LIVE_CATEGORY");
const QString kCategory = QStringLiteral("Xtream");

// Builds the name under which a load is shared: "live:" with playlist 7 and category 42 gives
// "live:7:42", and without a category the text ends after the playlist id.
QString key(const char *prefix, qint64 playlistId, std::optional<qint64> categoryId = std::nullopt)
{
    QString text = QLatin1String(prefix) + QString::number(playlistId);
    if (categoryId)
        text += QLatin1Char(':') + QString::number(*categoryId);
    return text;
}

} // namespace

XtreamLiveCatalog::XtreamLiveCatalog(XtreamContext &context)
    : m_context(context)
{
}

QCoro::Task<> XtreamLiveCatalog::ensureCategoriesCached(PlaylistRecord playlist, bool forceRefresh, CancelToken stop)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureCategories"),
                                     {{QStringLiteral("playlistId"), playlist.id},
                                      {QStringLiteral("profileId"), playlist.profileId},
                                      {QStringLiteral("forceRefresh"), forceRefresh}});
    // Comes before every early return, because callers read the sets of loaded and refreshed
    // categories right after this call, even when the list itself was in memory.
    co_await m_context.loaded.ensureRestored(XtreamContentType::live, playlist.id);
    XtreamCategoryCache &cache = m_context.liveCategories;
    if (!forceRefresh && cache.contains(playlist.id)) {
        span.end({{QStringLiteral("reason"), QStringLiteral("memory_cache")}, {QStringLiteral("categories"), cache.listOf(playlist.id).order.size()}});
        co_return;
    }
    // Tested after the cache, so a list that is already in memory stays usable without
    // credentials. Otherwise the call ends without an error and without a list.
    if (!XtreamContext::hasCredentials(playlist)) {
        span.end({{QStringLiteral("reason"), QStringLiteral("missing_credentials")}});
        co_return;
    }
    const XtreamSource source = XtreamContext::sourceOf(playlist);
    // The source and the cancel token are copied, but the span is a reference into this
    // coroutine's frame, which is why the fetch is awaited here and not left to run on its own.
    XtreamCategoryCache::Fetch fetch = [this, source, stop, &span]() -> QCoro::Task<QList<XtreamCategory>> {
        span.mark(QStringLiteral("http_start"));
        QList<XtreamCategory> categories = co_await m_context.parser.fetchLiveCategories(source, XtreamListAnswer::lenient, stop);
        span.mark(QStringLiteral("http_done"), {{QStringLiteral("categories"), categories.size()}});
        co_return categories;
    };
    bool joined = false;
    try {
        joined = co_await cache.fetch(playlist.id, fetch);
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
    span.end({{QStringLiteral("reason"), joined ? QStringLiteral("joined_in_flight") : QStringLiteral("fetched")},
              {QStringLiteral("categories"), cache.listOf(playlist.id).order.size()}});
}

SharedTask<> XtreamLiveCatalog::runLoadOnce(const QString &loadKey, qint64 playlistId, std::function<QCoro::Task<>()> load)
{
    const PerfMeta meta{{QStringLiteral("playlistId"), playlistId}, {QStringLiteral("key"), loadKey}};
    // A caller that finds its key under way gets the existing task, and its own `load` is dropped
    // unused.
    if (auto running = m_loads.find(loadKey)) {
        PerfTrace::event(kArea, QStringLiteral("loadOnce"), QStringLiteral("JOIN_IN_FLIGHT"), meta);
        return *running;
    }
    PerfTrace::event(kArea, QStringLiteral("loadOnce"), QStringLiteral("START"), meta);
    // There is no co_await between the lookup above and the put below, so on one thread no second
    // caller can slip in and queue the same load twice.
    SharedTask<> queued = m_context.queue.enqueue(playlistId, std::move(load));
    m_loads.put(loadKey, queued);
    // Only traces the end of the load. The meta is copied because the callback runs after this
    // function has returned.
    queued.whenDone([meta] { PerfTrace::event(kArea, QStringLiteral("loadOnce"), QStringLiteral("DONE"), meta); });
    return queued;
}

QCoro::Task<bool> XtreamLiveCatalog::ensureCategoryLoaded(PlaylistRecord playlist, QString group, bool forceCategoryRefresh,
                                                          XtreamFetchReason reason)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureCategory"),
                                     {{QStringLiteral("playlistId"), playlist.id},
                                      {QStringLiteral("profileId"), playlist.profileId},
                                      {QStringLiteral("group"), group},
                                      {QStringLiteral("skipEpg"), true},
                                      {QStringLiteral("reason"), xtreamFetchReasonLabel(reason)},
                                      {QStringLiteral("forceRefresh"), forceCategoryRefresh}});
    if (!XtreamContext::hasCredentials(playlist)) {
        span.end({{QStringLiteral("reason"), QStringLiteral("missing_credentials")}});
        co_return false;
    }
    try {
        co_await ensureCategoriesCached(playlist);
        span.mark(QStringLiteral("categories_cached"));
        const XtreamCategoryList categories = m_context.liveCategories.listOf(playlist.id);
        // Categories are found by name, so a group that the portal no longer lists, or lists under
        // another name, ends here with false.
        const auto found = categories.idsByName.constFind(group);
        if (found == categories.idsByName.cend()) {
            span.end({{QStringLiteral("reason"), QStringLiteral("category_not_found")}});
            co_return false;
        }
        const qint64 categoryId = *found;
        const bool loaded = m_context.loaded.loaded(XtreamContentType::live, playlist.id).contains(categoryId);
        const bool refreshed = m_context.loaded.replayRefreshed(playlist.id).contains(categoryId);
        // A forced call asks only whether the category had a request of its own. After a full
        // sync, category 42 is loaded but not refreshed: a plain call returns at once, while a
        // forced one still fetches it, and only the next forced call stops here.
        if (forceCategoryRefresh && refreshed) {
            span.end({{QStringLiteral("reason"), QStringLiteral("category_specific_already_loaded")}});
            co_return false;
        }
        if (!forceCategoryRefresh && loaded) {
            span.end({{QStringLiteral("reason"), QStringLiteral("already_loaded")}});
            co_return false;
        }
        // Forced and plain loads have different keys, so a forced call does not join a plain one
        // under way, although both run loadCategory.
        const QString loadKey = key(forceCategoryRefresh ? "live-refresh:" : "live:", playlist.id, categoryId);
        std::function<QCoro::Task<>()> load = [this, playlist, categoryId, group, reason] {
            return loadCategory(playlist, categoryId, group, reason);
        };
        co_await runLoadOnce(loadKey, playlist.id, load);
        // Read again after the wait instead of assumed, from the same set that decided above
        // whether a load was needed. A caller that merely joined a running load gets true as well.
        const bool result = forceCategoryRefresh ? m_context.loaded.replayRefreshed(playlist.id).contains(categoryId)
                                                 : m_context.loaded.loaded(XtreamContentType::live, playlist.id).contains(categoryId);
        span.end({{QStringLiteral("categoryId"), categoryId}, {QStringLiteral("didLoad"), result}});
        co_return result;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

QCoro::Task<> XtreamLiveCatalog::loadCategory(PlaylistRecord playlist, qint64 categoryId, QString group, XtreamFetchReason reason)
{
    QList<Channel> channels =
        co_await m_context.parser.fetchLiveChannelsByCategory(categoryId, group, XtreamContext::sourceOf(playlist), playlist.id, reason);
    co_await m_context.liveWriter.insertLiveChannels(playlist.id, playlist.profileId, ChannelRange::of(std::move(channels)));
    // Marked only once the rows are written: if the fetch or the insert throws, the category stays
    // unmarked and a later call fetches it again.
    m_context.loaded.markLoaded({categoryId}, XtreamContentType::live, playlist.id);
    // Plain loads enter this set too, since they make the same request per category. The replay
    // warm-up therefore skips a category that was loaded on its own for another reason.
    m_context.loaded.replayRefreshed(playlist.id).insert(categoryId);
    m_context.loaded.persistReplayRefresh(categoryId, playlist.id);
    if (m_context.carryOver.hasPending(playlist.id))
        co_await m_context.carryOver.restore(playlist.id);
}

QCoro::Task<> XtreamLiveCatalog::syncVisibleCatalog(PlaylistRecord playlist, QSet<QString> hidden,
                                                    std::function<void(int, int)> onProgress, bool refreshEpg)
{
    if (!XtreamContext::hasCredentials(playlist))
        co_return;
    // Must come before the load is queued, since loadVisible reads the list from the cache and
    // does not fetch it.
    co_await ensureCategoriesCached(playlist);
    std::function<QCoro::Task<>()> load = [this, playlist, hidden, onProgress, refreshEpg] {
        return loadVisible(playlist, hidden, onProgress, refreshEpg);
    };
    co_await runLoadOnce(key("live-full:", playlist.id), playlist.id, load);
}

QCoro::Task<> XtreamLiveCatalog::loadVisible(PlaylistRecord playlist, QSet<QString> hidden, std::function<void(int, int)> onProgress,
                                             bool refreshEpg)
{
    const XtreamCategoryList categories = m_context.liveCategories.listOf(playlist.id);
    const QList<qint64> visible = categories.visible(hidden);
    const int visibleCount = int(visible.size());
    // Gets the names of all categories, hidden ones included; channels of hidden groups are
    // dropped afterwards by visibleChannels.
    XtreamChannelList fetched =
        co_await m_context.parser.fetchLiveChannels(categories.names, XtreamContext::sourceOf(playlist), playlist.id);
    // Counted before the list is moved away, as the log line below needs the number.
    const qsizetype fetchedCount = fetched.size();
    ChannelRange kept = visibleChannels(std::move(fetched), hidden);
    const qsizetype keptCount = kept.size();
    ChunkProgress chunks = [onProgress, visibleCount](qsizetype done, qsizetype total) {
        // Progress is reported in categories although the writer counts channels. With 250 of 1000
        // channels written and 10 visible categories, 2.5 is rounded up and the callback gets 3 of
        // 10. A total of 0 is left out, as it would divide by zero.
        if (onProgress && visibleCount > 0 && total > 0)
            onProgress(std::clamp(int(std::ceil(double(done) / double(total) * visibleCount)), 0, visibleCount), visibleCount);
    };
    co_await m_context.liveWriter.insertLiveChannels(playlist.id, playlist.profileId, std::move(kept), chunks);
    // Marks each visible category, including those for which the answer held no channel, so a
    // plain ensureCategoryLoaded does not fetch them again. The refreshed set is left alone.
    m_context.loaded.markLoaded(visible, XtreamContentType::live, playlist.id);
    diagnostics().info(kCategory, QStringLiteral("[Xtream] Live full sync playlist=%1: streams=%2, visible=%3, visibleCategories=%4")
                                      .arg(playlist.id)
                                      .arg(fetchedCount)
                                      .arg(keptCount)
                                      .arg(visibleCount));
    // Reports the full count once more, so that progress ends complete even if the writer reported
    // no chunk.
    if (onProgress && visibleCount > 0)
        onProgress(visibleCount, visibleCount);
    if (m_context.carryOver.hasPending(playlist.id))
        co_await m_context.carryOver.restore(playlist.id);
    // Runs inside the queued load, so the sync ends only after the guide step. A guide failure is
    // caught in refreshGuide and does not fail the catalog.
    if (refreshEpg)
        co_await refreshGuide(playlist, hidden);
}

ChannelRange XtreamLiveCatalog::visibleChannels(XtreamChannelList channels, const QSet<QString> &hidden)
{
    if (hidden.isEmpty())
        return XtreamChannelList::range(std::move(channels));
    return XtreamChannelList::range(std::move(channels), [&hidden](const Channel &channel) {
        // A channel without a group belongs to no category that could be hidden, so it is kept.
        return channel.group.isEmpty() || !hidden.contains(channel.group);
    });
}

QCoro::Task<> XtreamLiveCatalog::refreshGuide(PlaylistRecord playlist, QSet<QString> hidden)
{
    if (!m_context.guideLoader)
        co_return;
    try {
        // For a playlist already ensured, ensureLoadedWithHiddenGroups would return at once, so
        // the reload is asked for directly. Otherwise the ensure decides, and it may leave a guide
        // that is still fresh as it is.
        if (m_context.guideLoader->isEnsured(playlist.id))
            co_await m_context.guideLoader->reloadForPlaylist(playlist);
        else
            co_await m_context.guideLoader->ensureLoadedWithHiddenGroups(playlist, hidden);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Xtream] EPG sync failed for playlist %1: %2")
                                             .arg(playlist.id)
                                             .arg(redactedErrorText(std::current_exception())));
    }
}

void XtreamLiveCatalog::forgetLoads(qint64 playlistId)
{
    // The closing colon keeps playlists apart: "live:1:" matches "live:1:5" but not "live:12:5".
    // Full syncs, under "live-full:", are not forgotten here.
    const QString plain = key("live:", playlistId) + QLatin1Char(':');
    const QString refresh = key("live-refresh:", playlistId) + QLatin1Char(':');
    m_loads.forgetIf([&](const QString &loadKey) { return loadKey.startsWith(plain) || loadKey.startsWith(refresh); });
}

QCoro::Task<bool> XtreamLiveCatalog::warmReplayCoverage(std::optional<QSet<QString>> hidden, qint64 profileId,
                                                        std::function<bool()> isCurrent)
{
    // Called without a test for an empty function, so callers have to pass one, unlike the
    // optional shouldContinue of ensureReplayCoverageLoaded.
    if (!isCurrent())
        co_return false;
    bool refreshed = false;
    for (const PlaylistRecord &playlist : co_await m_context.rows.getXtreamPlaylists(profileId)) {
        if (!isCurrent())
            break;
        // The call stands on the left of the "or" on purpose: the other way round, the first
        // playlist that refreshed something would keep all later ones from being worked on.
        refreshed = co_await ensureReplayCoverageLoaded(playlist, hidden, isCurrent) || refreshed;
    }
    co_return refreshed;
}

QCoro::Task<bool> XtreamLiveCatalog::ensureReplayCoverageLoaded(PlaylistRecord playlist, std::optional<QSet<QString>> hidden,
                                                                std::function<bool()> shouldContinue)
{
    // Without a callback the pass never stops early.
    const auto stopped = [&] { return shouldContinue && !shouldContinue(); };
    if (!XtreamContext::hasCredentials(playlist) || stopped())
        co_return false;
    co_await ensureCategoriesCached(playlist);
    if (stopped())
        co_return false;
    const XtreamCategoryList categories = m_context.liveCategories.listOf(playlist.id);
    const QSet<qint64> &refreshedSet = m_context.loaded.replayRefreshed(playlist.id);
    const QSet<QString> hiddenNames = hidden.value_or(QSet<QString>());
    // Looks for at least one named, visible category that is not yet refreshed, which spares the
    // database read and the ranking when nothing is left to do.
    const bool anyCandidate = std::any_of(categories.order.cbegin(), categories.order.cend(), [&](qint64 id) {
        const QString name = categories.names.value(id);
        return !refreshedSet.contains(id) && !name.isEmpty() && !hiddenNames.contains(name);
    });
    if (!anyCandidate) {
        PerfTrace::event(kArea, QStringLiteral("replayWarmup"), QStringLiteral("SKIP_ALL_REFRESHED"),
                         {{QStringLiteral("playlistId"), playlist.id},
                          {QStringLiteral("categories"), categories.order.size()},
                          {QStringLiteral("refreshed"), refreshedSet.size()}});
        co_return false;
    }
    // A copy is needed because `refreshedSet` refers to the live set, which grows with each load
    // below. The copy tells what was done before this pass from what was added during it.
    const QSet<qint64> snapshot = refreshedSet;
    const QList<qint64> ranked = co_await rankForReplay(playlist, hidden);
    int counted = 0;
    for (const qint64 id : ranked) {
        if (counted >= kMaxReplayRefreshesPerPass || stopped())
            break;
        if (m_context.loaded.replayRefreshed(playlist.id).contains(id)) {
            // A category refreshed by another caller since the pass began uses up one place of the
            // limit, while one refreshed earlier is free. With 3 in the snapshot, 8 added
            // meanwhile and the ranking 3, 8, 5, the count is 1 when 5 is reached.
            if (!snapshot.contains(id))
                ++counted;
            continue;
        }
        const QString name = categories.names.value(id);
        if (name.isEmpty() || hiddenNames.contains(name))
            continue;
        // Only a load that left the category refreshed is counted. An exception is not caught here
        // and ends the whole pass.
        if (co_await ensureCategoryLoaded(playlist, name, true, XtreamFetchReason::searchWarmup))
            ++counted;
        if (stopped())
            break;
    }
    if (counted == 0)
        co_return false;
    // Asked after the loads so that it covers the rows they wrote. It only goes into the log line;
    // the result is true either way.
    const bool replayReady = co_await hasReplayReadyChannel(playlist.id, playlist.profileId);
    diagnostics().info(kCategory, QStringLiteral("[Xtream] Replay category refresh loaded %1 live categories for playlist %2 (hasReplayReady=%3).")
                                      .arg(counted)
                                      .arg(playlist.id)
                                      .arg(replayReady ? QStringLiteral("true") : QStringLiteral("false")));
    co_return true;
}

// Takes the record by reference although it is a coroutine, so the caller has to keep the record
// alive until the ranking is done, as ensureReplayCoverageLoaded does by awaiting it at once.
QCoro::Task<QList<qint64>> XtreamLiveCatalog::rankForReplay(const PlaylistRecord &playlist, std::optional<QSet<QString>> hidden)
{
    const XtreamCategoryList categories = m_context.liveCategories.listOf(playlist.id);
    if (categories.order.isEmpty())
        co_return QList<qint64>();
    // The ids are copied so that the database job holds no reference to the record.
    const qint64 playlistId = playlist.id;
    const qint64 profileId = playlist.profileId;
    auto job = [playlistId, profileId](DbSession &s) {
        QStringList texts;
        const SqlRows rows = s.query(QStringLiteral("SELECT name, tvg_id, epg_channel_id, catchup_type, catchup_days, catchup_source "
                                                    "FROM channels WHERE profile_id = ? AND playlist_id = ? AND duration = -1"),
                                     {profileId, playlistId});
        for (const SqlRow &row : rows) {
            const bool hasType = !row.at(3).toText().trimmed().isEmpty();
            const bool hasSource = !row.at(5).toText().trimmed().isEmpty();
            const bool hasDays = row.at(4).isInteger() && row.at(4).integer() > 0;
            // Only channels without any sign of replay add their text to the ranking. One with a
            // blank type, a blank source and 0 days is taken; one with 7 days is left out.
            if (!hasType && !hasSource && !hasDays)
                texts.append(row.at(0).toText() + QLatin1Char(' ') + row.at(1).toText() + QLatin1Char(' ') + row.at(2).toText());
        }
        return texts;
    };
    ReplayRankingInput input;
    input.channelTexts = co_await m_context.db.read(std::move(job));
    input.names = categories.names;
    input.categoryIds = categories.order;
    input.hidden = std::move(hidden);
    co_return co_await ReplayCategoryRanking::prioritizeReplayCategories(std::move(input));
}

QCoro::Task<bool> XtreamLiveCatalog::hasReplayReadyChannel(qint64 playlistId, qint64 profileId)
{
    auto job = [playlistId, profileId](DbSession &s) {
        // One matching row is enough to answer, so the query stops at the first.
        return s.queryOne(QStringLiteral("SELECT id FROM channels WHERE profile_id = ? AND playlist_id = ? AND duration = -1 AND "
                                         "(catchup_days > 0 OR catchup_type IS NOT NULL OR catchup_source IS NOT NULL) LIMIT 1"),
                          {profileId, playlistId})
            .has_value();
    };
    co_return co_await m_context.db.read(std::move(job));
}
