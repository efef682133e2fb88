/*
 * Keeps the programme guide of a playlist loaded, and reloads the guide sources of a profile that
 * have gone stale. An ensure passes through one shared task per playlist into ensureWork, which
 * first sees to it that the playlist has channel rows, then asks whether the stored guide is fresh
 * and reloads it only if not. The ensured mark is set as the last step of that work and read
 * before it starts. reloadStaleEpgSources is a separate path with its own hourly gate per profile:
 * it collects the sources in need, drops those blocked or not yet due, marks the rest as tried and
 * reloads them together.
 */
#include "features/playlist/data/xtream/xtream_guide_loader.h"

#include "core/config/user_agent_resolver.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/storage/preferences_store.h"
#include "features/playlist/data/xtream/xtream_guide_address.h"
#include "features/playlist/data/xtream/xtream_live_catalog.h"

namespace {

const QString kCategory = QStringLiteral("EPG");
const QString kArea = QStringLiteral("EPG");
const QString kXtreamOrigin = QStringLiteral("playlist_xtream");

// Whole minutes, rounded down: 150 seconds give 2 and 59 seconds give 0. An invalid time gives an
// empty variant, not 0, so that a source that never synced does not look like one synced just now.
QVariant minutesSince(const QDateTime &time, const QDateTime &now)
{
    return time.isValid() ? QVariant(time.secsTo(now) / 60) : QVariant();
}

QString agoMinutes(const std::optional<QDateTime> &time, const QDateTime &now)
{
    return time && time->isValid() ? QString::number(time->secsTo(now) / 60) : QStringLiteral("never");
}

} // namespace

XtreamGuideLoader::XtreamGuideLoader(XtreamContext &context, XtreamLiveCatalog &live)
    : m_context(context)
    , m_live(live)
{
}

std::optional<QString> XtreamGuideLoader::guideUrlOf(const PlaylistRecord &row)
{
    // An address that is stored but empty still wins over the portal's; ensureWork then stops at
    // its empty check.
    return row.epgUrl ? row.epgUrl : xtreamEpgUrlFor(row);
}

void XtreamGuideLoader::forget(qint64 playlistId)
{
    m_ensured.remove(playlistId);
    // Dropping the mark alone would not be enough: a new ensure could still join a run that began
    // before the call.
    m_ensureInFlight.forget(playlistId);
}

QCoro::Task<> XtreamGuideLoader::reloadForPlaylist(PlaylistRecord row)
{
    if (!m_context.guide)
        co_return;
    const std::optional<EpgSource> source = co_await m_context.guide->upsertAutoManagedSourceForPlaylistRow(
        row, kXtreamOrigin, guideUrlOf(row), resolveConfiguredUserAgent(m_context.preferences, row.userAgent));
    // When no source comes back there is nothing to reload, and the call still ends normally.
    if (source)
        co_await m_context.guide->reloadEpgSource(source->id, EpgTelemetryTrigger::liveWarmup, EpgReloadTrigger::automatic, true);
}

QCoro::Task<> XtreamGuideLoader::ensureLoadedWithHiddenGroups(PlaylistRecord row, std::optional<QSet<QString>> hiddenLiveGroups)
{
    if (isEnsured(row.id))
        co_return;
    const qint64 playlistId = row.id;
    // Calls that arrive while the work is running wait for the same task, so the hidden groups of
    // the call that started it apply to all of them.
    const SharedTask<> work = m_ensureInFlight.run(playlistId, [this, row, hiddenLiveGroups] { return ensureWork(row, hiddenLiveGroups); });
    try {
        co_await work;
    } catch (...) {
        // The failure ends here, so callers carry on without a guide. With no mark left, the next
        // call runs ensureWork again.
        m_ensured.remove(playlistId);
        diagnostics().warning(kCategory, QStringLiteral("EPG load failed: ") + redactedErrorText(std::current_exception()));
    }
}

QCoro::Task<> XtreamGuideLoader::ensureWork(PlaylistRecord row, std::optional<QSet<QString>> hidden)
{
    // A preference that was never stored counts as switched on. None of the early returns here
    // sets the ensured mark, so a guide that is enabled or given an address later is picked up by
    // the next ensure.
    if (!m_context.guide || !m_context.preferences.getBool(QStringLiteral("epg_enabled")).value_or(true))
        co_return;
    const std::optional<QString> guideUrl = guideUrlOf(row);
    if (!guideUrl || guideUrl->isEmpty())
        co_return;
    // The replay pass goes first because it loads channels as well. It can end without adding a
    // row, for example when every category was already refreshed, so the rows are counted again
    // before a single category is loaded instead.
    if (co_await channelRowCount(row.id) == 0) {
        co_await m_live.ensureReplayCoverageLoaded(row, hidden);
        if (co_await channelRowCount(row.id) == 0)
            co_await seedOneLiveCategory(row, hidden);
    }
    if (!co_await isPlaylistEpgFresh(row, *guideUrl))
        co_await reloadForPlaylist(row);
    // Set last, so that an exception in any step above leaves the playlist unmarked. A guide found
    // fresh is marked too, although nothing was reloaded.
    m_ensured.insert(row.id, true);
}

QCoro::Task<> XtreamGuideLoader::seedOneLiveCategory(PlaylistRecord row, std::optional<QSet<QString>> hidden)
{
    co_await m_live.ensureCategoriesCached(row);
    const XtreamCategoryList categories = m_context.liveCategories.listOf(row.id);
    const QSet<QString> hiddenNames = hidden.value_or(QSet<QString>());
    // Takes the first category in list order that has a name and is not hidden, then stops. With
    // the order 5, 8, 9 and 5 hidden, only 8 is loaded.
    for (const qint64 id : categories.order) {
        const QString name = categories.names.value(id);
        if (name.isEmpty() || hiddenNames.contains(name))
            continue;
        co_await m_live.ensureCategoryLoaded(row, name, false, XtreamFetchReason::searchWarmup);
        co_return;
    }
}

QCoro::Task<qint64> XtreamGuideLoader::channelRowCount(qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) {
        const SqlValue value = s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {playlistId});
        return value.isInteger() ? value.integer() : qint64(0);
    };
    co_return co_await m_context.db.read(std::move(job));
}

QCoro::Task<bool> XtreamGuideLoader::isPlaylistEpgFresh(PlaylistRecord row, QString guideUrl)
{
    const std::optional<EpgSource> source = co_await m_context.guide->findSourceForPlaylist(row);
    QString reason;
    // The address is compared before the age, because a recent sync from another address says
    // nothing about this one. Blanks around either address are ignored.
    if (!source)
        reason = QStringLiteral("no_source");
    else if (source->url.trimmed() != guideUrl.trimmed())
        reason = QStringLiteral("url_changed");
    else
        reason = co_await m_context.guide->isFreshForAutomaticReload(*source) ? QStringLiteral("fresh") : QStringLiteral("stale");
    const QDateTime now = m_context.clock.now();
    PerfTrace::event(kArea, QStringLiteral("liveTvEnsure"), reason == QLatin1String("fresh") ? QStringLiteral("SKIP_FRESH") : QStringLiteral("RELOAD"),
                     {{QStringLiteral("playlistId"), row.id},
                      {QStringLiteral("sourceId"), source ? QVariant(source->id) : QVariant()},
                      {QStringLiteral("ageMin"), source ? minutesSince(source->lastSync, now) : QVariant()},
                      {QStringLiteral("reason"), reason}});
    co_return reason == QLatin1String("fresh");
}

QCoro::Task<QList<EpgSource>> XtreamGuideLoader::enabledEpgSourcesNeedingReload(qint64 profileId)
{
    if (profileId <= 0 || !m_context.guide)
        co_return QList<EpgSource>();
    const QList<EpgSource> sources = co_await m_context.guide->getSources(profileId, false);
    // Returning here also means that the IN list built below has at least one placeholder.
    if (sources.isEmpty())
        co_return QList<EpgSource>();
    QString sql = QStringLiteral("SELECT epg_source_id, COUNT(*) AS cnt FROM epg_source_programs WHERE profile_id = ? AND epg_source_id IN (");
    // The values must follow the order of the placeholders: the profile first, then one id per
    // source. Three sources give "IN (?, ?, ?)" and four values.
    SqlParams params{profileId};
    for (qsizetype i = 0; i < sources.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        params.push_back(sources[i].id);
    }
    sql += QStringLiteral(") GROUP BY epg_source_id");
    auto job = [sql, params](DbSession &s) {
        QHash<qint64, qint64> counts;
        for (const SqlRow &row : s.query(sql, params))
            counts.insert(row.at(0).integer(), row.at(1).integer());
        return counts;
    };
    const QHash<qint64, qint64> counts = co_await m_context.db.read(std::move(job));
    QList<EpgSource> needing;
    for (const EpgSource &source : sources) {
        // A source without stored programmes has no row in the grouped result, so its count reads
        // as 0 and it needs a reload however recent its last sync is. Only sources that do have
        // programmes are asked about their freshness.
        if (counts.value(source.id) == 0 || !co_await m_context.guide->isFreshForAutomaticReload(source))
            needing.append(source);
    }
    co_return needing;
}

QCoro::Task<bool> XtreamGuideLoader::reloadStaleEpgSources(qint64 profileId, std::function<bool()> shouldContinue)
{
    const QDateTime now = m_context.clock.now();
    const auto last = m_lastStaleGuideReloadAt.constFind(profileId);
    if (last != m_lastStaleGuideReloadAt.constEnd() && last->msecsTo(now) < std::chrono::milliseconds(kStaleReloadGate).count())
        co_return false;
    // Stamped before the first co_await, so that a second call for the profile is turned away
    // while this one is still waiting. A pass that finds nothing to reload uses up the hour as
    // well.
    m_lastStaleGuideReloadAt.insert(profileId, now);
    const QList<EpgSource> needing = co_await enabledEpgSourcesNeedingReload(profileId);
    if (needing.isEmpty() || (shouldContinue && !shouldContinue()))
        co_return false;
    QList<qint64> due;
    int blocked = 0;
    QStringList details;
    for (const EpgSource &source : needing) {
        const bool isBlocked = !source.automaticRetryBlockedReason.isEmpty();
        blocked += isBlocked ? 1 : 0;
        if (!isBlocked && m_context.guide->isDueForAutomaticRetry(source.id))
            due.append(source.id);
        const std::optional<QDateTime> retried = m_context.guide->lastAutomaticRetryAt(source.id);
        // One entry per source: id, origin, minutes since the last sync and minutes since the last
        // automatic retry, such as "7:playlist_xtream:95:never".
        details << QStringLiteral("%1:%2:%3:%4")
                       .arg(source.id)
                       .arg(source.originType, agoMinutes(source.lastSync.isValid() ? std::optional<QDateTime>(source.lastSync) : std::nullopt, now),
                            agoMinutes(retried, now));
    }
    PerfTrace::event(kArea, QStringLiteral("coverageReload"), due.isEmpty() ? QStringLiteral("SKIP_RECENT") : QStringLiteral("RELOAD"),
                     {{QStringLiteral("profileId"), profileId},
                      {QStringLiteral("owed"), needing.size()},
                      {QStringLiteral("due"), due.size()},
                      {QStringLiteral("blocked"), blocked},
                      {QStringLiteral("sources"), details.join(QLatin1Char(','))}});
    if (due.isEmpty())
        co_return false;
    // Marked before the reload starts, so a reload that fails still counts as a try and is not
    // repeated at the next pass.
    co_await m_context.guide->markAutomaticRetry(due, now);
    const QSet<qint64> dueIds(due.begin(), due.end());
    co_await m_context.guide->reloadEpgSources(profileId, dueIds, EpgTelemetryTrigger::coverageReload, true);
    co_return true;
}
