// Guide reloads: one source at a time per source (a second caller joins the running reload), skipped
// while the source cools down after a failure or carries a size-limit block (automatic reloads only);
// the streamed import, the whole-guide road for archives, the Xtream portal's own listings when the
// XMLTV of an Xtream source fails; and the cycles over several sources with one merge at their end.
#include "features/epg/data/sources/epg_sources_repository.h"

#include "core/config/storage_keys.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/storage/preferences_store.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/store/epg_repository.h"

#include <QUrl>

namespace {

const QString kLogName = QStringLiteral("EpgSources");
const QString kArea = QStringLiteral("EPG");
// Feeds the failure log line and nothing else. The wait itself comes from kFailureCooldown in
// recordReloadFailure, so changing this number alters the log text but not the cooldown.
constexpr int kCooldownMinutes = 5;
constexpr int kStatusLoaded = 200;
constexpr int kStatusNotModified = 304;

void logLine(const QString &line)
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString hostOf(const QUrl &url)
{
    return url.isValid() ? url.host() : QStringLiteral("invalid");
}

QString pathOf(const QUrl &url)
{
    return url.isValid() ? url.path() : QStringLiteral("invalid");
}

QString joinedIds(const QList<qint64> &ids)
{
    QStringList parts;
    for (const qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// An exception_ptr can't be asked for its type, so the error is rethrown and caught by type here.
// The pointer must not be null, because rethrowing a null one is undefined behaviour.
bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EpgStreamCancelledException &) {
        return true;
    } catch (...) {
    }
    return false;
}

// Error texts may quote the source URL, so whatever this file logs about an exception goes through
// the redactor first.
QString redactedError(const std::exception_ptr &error)
{
    return SensitiveDataRedactor::redactText(epgErrorText(error));
}

} // namespace

// Scope guard around the reload counter. Living in a coroutine frame, it survives each suspension
// and counts down on return as well as on an exception. Copying is deleted because a copy would
// count down a second time.
class EpgSourcesRepository::ReloadTracking {
public:
    explicit ReloadTracking(EpgSourcesRepository &repository)
        : m_repository(repository)
    {
        m_repository.beginReload();
    }
    ~ReloadTracking() { m_repository.endReload(); }
    ReloadTracking(const ReloadTracking &) = delete;
    ReloadTracking &operator=(const ReloadTracking &) = delete;

private:
    EpgSourcesRepository &m_repository;
};

// Signals only on the step from 0 to 1. A cycle holds one count and each source reload adds
// another, so two sources in turn give 1, 2, 1, 2, 1, 0: listeners see one true and one false,
// with no flicker between the sources.
void EpgSourcesRepository::beginReload()
{
    if (m_activeReloads++ == 0)
        emit isReloadingChanged(true);
}

void EpgSourcesRepository::endReload()
{
    if (--m_activeReloads == 0)
        emit isReloadingChanged(false);
}

// Builds the changed map aside and swaps it in before the signal, so a slot that reads the
// progress finds the new entry. A second report for the same source replaces the first.
void EpgSourcesRepository::setChannelLoadProgress(qint64 sourceId, int loaded, int total)
{
    QHash<qint64, EpgChannelLoadProgress> next = m_channelLoadProgress;
    next.insert(sourceId, EpgChannelLoadProgress{loaded, total});
    m_channelLoadProgress = std::move(next);
    emit channelLoadProgressChanged();
}

// Returns without a signal when the source has no entry, so a fallback that never reported
// progress causes no needless update.
void EpgSourcesRepository::clearChannelLoadProgress(qint64 sourceId)
{
    if (!m_channelLoadProgress.contains(sourceId))
        return;
    QHash<qint64, EpgChannelLoadProgress> next = m_channelLoadProgress;
    next.remove(sourceId);
    m_channelLoadProgress = std::move(next);
    emit channelLoadProgressChanged();
}

// Puts the three keys common to the reload events first and appends the extras of the particular
// event, so the events of one source can be matched by sourceId and trigger.
void EpgSourcesRepository::traceReload(const QString &eventWord, qint64 sourceId, EpgReloadTrigger who, bool force, const PerfMeta &extra)
{
    PerfMeta meta{{QStringLiteral("sourceId"), sourceId},
                  {QStringLiteral("trigger"), epgReloadTriggerName(who)},
                  {QStringLiteral("force"), force}};
    meta += extra;
    PerfTrace::event(kArea, QStringLiteral("sourceReload"), eventWord, meta);
}

// Entry for a single source: deferMerge is false, so the merged guide is rebuilt within the
// reload, and the set of touched channels is dropped.
QCoro::Task<> EpgSourcesRepository::reloadEpgSource(qint64 sourceId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force)
{
    co_await reloadEpgSourceShared(sourceId, false, force, why, who);
}

// Returns the channels whose programmes changed; an empty set also stands for a skipped, cancelled
// or unchanged source. With deferMerge the caller must rebuild the merged guide for the returned
// channels itself. A failed reload throws, to the starter and to those who joined it.
QCoro::Task<QSet<qint64>> EpgSourcesRepository::reloadEpgSourceShared(qint64 sourceId, bool deferMerge, bool force,
                                                                      EpgTelemetryTrigger why, EpgReloadTrigger who)
{
    // This check awaits the database, so it has to come before the in-flight lookup. The other way
    // round, a reload started during that wait would be missed and the source loaded twice.
    if (who == EpgReloadTrigger::automatic) {
        if (const std::optional<QString> reason = co_await automaticRetryBlockedReason(sourceId)) {
            logLine(QStringLiteral("[EpgSources] reloadEpgSource skip sourceId=%1 reason=automatic_retry_blocked code=%2").arg(sourceId).arg(*reason));
            traceReload(QStringLiteral("SKIP_BLOCKED"), sourceId, who, force, {{QStringLiteral("reason"), *reason}});
            co_return QSet<qint64>();
        }
    }
    // A joining caller awaits the running task and gets its result. Its own force, deferMerge and
    // trigger have no effect, since the running reload keeps the values it was started with.
    if (const std::optional<SharedTask<QSet<qint64>>> running = m_reloadsInFlight.find(sourceId)) {
        logLine(QStringLiteral("[EpgSources] reloadEpgSource dedup sourceId=%1 force=%2 reason=in_flight").arg(sourceId).arg(flag(force)));
        co_return co_await *running;
    }
    const SharedTask<QSet<qint64>> reload = SharedTask<QSet<qint64>>::start(reloadEpgSourceInternal(sourceId, deferMerge, force, why, who));
    m_reloadsInFlight.put(sourceId, reload);
    co_return co_await reload;
}

// Checks whether the source may load now, then hands over to importSource. A missing, disabled,
// suppressed or cooling source gives an empty set and is not treated as a failure, so it neither
// starts a cooldown nor writes an error time.
QCoro::Task<QSet<qint64>> EpgSourcesRepository::reloadEpgSourceInternal(qint64 sourceId, bool deferMerge, bool force,
                                                                        EpgTelemetryTrigger why, EpgReloadTrigger who)
{
    // Declared first so that it is destroyed last: the repository still counts as reloading while
    // a failure is being recorded at the end of this method.
    const ReloadTracking tracking(*this);
    QElapsedTimer elapsed;
    elapsed.start();
    // C++ forbids co_await inside a catch handler. The error is therefore kept here, recorded
    // after the try block and then rethrown, so callers still get the original exception.
    std::exception_ptr failure;
    try {
        const std::optional<EpgSourceRecord> row = co_await getSourceRow(sourceId);
        if (!row)
            co_return QSet<qint64>();
        co_await ensureMigratedForProfile(row->profileId);
        if (!row->enabled || m_suppression.isSuppressed(*row))
            co_return QSet<qint64>();
        const QUrl url(row->url);
        const auto cooldown = m_reloadCooldownUntil.constFind(sourceId);
        // The cooldown ends exactly at its stored time: with an end of 12:05:00, a call at
        // 12:04:59 is skipped and one at 12:05:00 goes through. Force ignores it without removing
        // the entry; a successful or unchanged load removes it.
        if (!force && cooldown != m_reloadCooldownUntil.constEnd() && *cooldown > now()) {
            logLine(QStringLiteral("[EpgSources] reloadEpgSource skip sourceId=%1 force=%2 reason=cooldown cooldownUntil=%3 host=%4 path=%5 queryKeys=%6")
                        .arg(sourceId)
                        .arg(flag(force), cooldown->toString(Qt::ISODateWithMs), hostOf(url), pathOf(url), safeQueryKeys(row->url)));
            co_return QSet<qint64>();
        }
        logLine(QStringLiteral("[EpgSources] reloadEpgSource start sourceId=%1 profileId=%2 force=%3 trigger=%4 originType=%5 "
                               "linkedPlaylistId=%6 enabled=%7 host=%8 path=%9 queryKeys=%10 userAgentProvided=%11")
                    .arg(sourceId)
                    .arg(row->profileId)
                    .arg(flag(force), epgReloadTriggerName(who), row->originType,
                         row->linkedPlaylistId ? QString::number(*row->linkedPlaylistId) : QStringLiteral("null"), flag(row->enabled),
                         hostOf(url), pathOf(url), safeQueryKeys(row->url), flag(EpgAutoSourceSnapshot::present(row->userAgent).has_value())));
        co_return co_await importSource(*row, force, elapsed, why, who, deferMerge);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await recordReloadFailure(sourceId, failure, elapsed, force, why, who);
    std::rethrow_exception(failure);
}

// Takes the row by value, since the coroutine outlives the caller's expression across its
// suspensions. The order is: load the programmes, use the portal fallback if that threw, merge
// unless deferred, then store the metadata and clear the cooldown.
QCoro::Task<QSet<qint64>> EpgSourcesRepository::importSource(EpgSourceRecord row, bool force, QElapsedTimer elapsed,
                                                             EpgTelemetryTrigger why, EpgReloadTrigger who, bool deferMerge)
{
    const std::optional<QString> userAgent = EpgAutoSourceSnapshot::present(row.userAgent);
    // A forced reload sends no validators, so the server has nothing to compare against and can't
    // answer "not modified"; the guide is then fetched in full.
    const std::optional<QString> etag = force ? std::nullopt : row.httpEtag;
    const std::optional<QString> lastModified = force ? std::nullopt : row.httpLastModified;
    // Matching channels by name is left to sources the user manages; auto-managed ones go without
    // it.
    const bool matchByName = !row.isAutoManaged;
    // These start as the row's own values, so when the streamed load throws and the portal
    // fallback succeeds, the metadata update writes the existing validators back instead of
    // erasing them.
    std::optional<QString> storedEtag = row.httpEtag;
    std::optional<QString> storedLastModified = row.httpLastModified;
    QSet<qint64> touched;
    bool notModified = false;
    bool streamed = true;
    std::exception_ptr importFailure;
    try {
        const std::optional<EpgStreamJobResult> result =
            co_await m_guide.tryLoadSourceStreamed(row.id, etag, lastModified, matchByName, row.profileId, row.url, userAgent);
        if (result) {
            storedEtag = EpgAutoSourceSnapshot::present(result->etag);
            storedLastModified = EpgAutoSourceSnapshot::present(result->lastModified);
            // Leaves before any metadata is written: a cancelled import moves neither lastSync nor
            // the validators, starts no cooldown and triggers no merge.
            if (result->outcome == EpgStreamOutcome::cancelled) {
                logLine(QStringLiteral("[EpgSources] reloadEpgSource cancelled sourceId=%1").arg(row.id));
                co_return QSet<qint64>();
            }
            notModified = result->outcome == EpgStreamOutcome::notModified;
            touched = QSet<qint64>(result->touchedChannelIds.begin(), result->touchedChannelIds.end());
        } else {
            // No result means the streamed road did not take this source. The whole guide is then
            // parsed in memory and replaces the source's programmes in one call, whereas the
            // streamed job reports its touched channels itself.
            streamed = false;
            EpgProgramsParseResult parsed =
                co_await m_guide.parseProgramsByChannelResult(row.url, etag, lastModified, matchByName, row.profileId, userAgent);
            storedEtag = EpgAutoSourceSnapshot::present(parsed.etag);
            storedLastModified = EpgAutoSourceSnapshot::present(parsed.lastModified);
            notModified = parsed.notModified;
            // An unchanged answer carries no programmes. Calling replace with that empty result
            // would swap the stored guide for nothing, so the step is skipped.
            if (!notModified) {
                QCoro::Task<QList<qint64>> replacing = m_guide.replaceSourcePrograms(row.id, row.profileId, std::move(parsed.programsByChannel));
                const QList<qint64> replaced = co_await std::move(replacing);
                touched = QSet<qint64>(replaced.begin(), replaced.end());
            }
        }
    } catch (...) {
        importFailure = std::current_exception();
    }
    // Sits outside the handler because it awaits. If the source has no fallback, or the fallback
    // fails too, this throws and the success steps below never run; reloadEpgSourceInternal then
    // records the failure.
    if (importFailure)
        touched = co_await loadXtreamFallback(row, importFailure);

    // The stored programmes are still valid, so there is no merge, not even without deferral.
    // lastSync still moves forward, because the source was confirmed current, and an old block or
    // error time is cleared with it.
    if (notModified && !importFailure) {
        co_await updateReloadMetadata(storedEtag, storedLastModified, now(), row.id);
        m_reloadCooldownUntil.remove(row.id);
        // The health report runs in the background so that the reload doesn't wait for telemetry,
        // and an error in it is only logged.
        m_background.run(reportHealthSnapshot(elapsed.elapsed(), kStatusNotModified, EpgHealthOutcome::notModified, row, why), kLogName,
                         [](const QString &error) { return QStringLiteral("[EpgSources] reportHealthSnapshot error (ignored): ") + error; });
        logLine(QStringLiteral("[EpgSources] reloadEpgSource notModified%1 sourceId=%2 profileId=%3")
                    .arg(streamed ? QStringLiteral(" (streamed)") : QString())
                    .arg(row.id)
                    .arg(row.profileId));
        traceReload(QStringLiteral("NOT_MODIFIED"), row.id, who, force);
        co_return QSet<qint64>();
    }
    // The merge comes before the metadata on purpose. If it throws, the new validators stay
    // unsaved, so the next attempt isn't answered with "not modified" while the merged guide is
    // still out of date.
    if (!deferMerge)
        co_await rebuildMerged(row.profileId, touched);
    co_await updateReloadMetadata(storedEtag, storedLastModified, now(), row.id);
    m_reloadCooldownUntil.remove(row.id);
    m_background.run(reportHealthSnapshot(elapsed.elapsed(), kStatusLoaded, EpgHealthOutcome::success, row, why), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpgSources] reportHealthSnapshot error (ignored): ") + error; });
    logLine(QStringLiteral("[EpgSources] reloadEpgSource success sourceId=%1 profileId=%2 touchedChannelIds=%3")
                .arg(row.id)
                .arg(row.profileId)
                .arg(touched.size()));
    traceReload(QStringLiteral("SUCCESS"), row.id, who, force, {{QStringLiteral("touched"), touched.size()}});
    co_return touched;
}

// Loads the portal's own listings in place of a failed XMLTV guide. It needs an Xtream origin, a
// linked playlist and an installed loader; if one of them is missing, the original failure is
// rethrown unchanged.
QCoro::Task<QSet<qint64>> EpgSourcesRepository::loadXtreamFallback(EpgSourceRecord row, std::exception_ptr failure)
{
    if (row.originType != QLatin1String("playlist_xtream") || !row.linkedPlaylistId || !m_playlists.loadXtreamFallback)
        std::rethrow_exception(failure);
    logLine(QStringLiteral("[EpgSources] XMLTV load failed for source %1, trying Xtream fallback: %2").arg(row.id).arg(redactedError(failure)));
    const qint64 sourceId = row.id;
    // Captures the id alone and not the row, so the callback holds no reference into this
    // coroutine's frame.
    const ChannelLoadProgress onProgress = [this, sourceId](int loaded, int total) { setChannelLoadProgress(sourceId, loaded, total); };
    QList<qint64> channels;
    try {
        QCoro::Task<QList<qint64>> fallback = m_playlists.loadXtreamFallback(sourceId, onProgress, *row.linkedPlaylistId);
        channels = co_await std::move(fallback);
    } catch (...) {
        // Progress is cleared on the error path as well, otherwise a failed fallback would leave a
        // half-finished count on display. An error here replaces the XMLTV failure as the one the
        // caller sees.
        clearChannelLoadProgress(sourceId);
        throw;
    }
    clearChannelLoadProgress(sourceId);
    co_return QSet<qint64>(channels.begin(), channels.end());
}

// Runs for each exception that leaves a reload: sets the cooldown, reports health, stores the
// error time and a possible block reason, then logs and traces. The caller rethrows the failure
// afterwards.
QCoro::Task<> EpgSourcesRepository::recordReloadFailure(qint64 sourceId, std::exception_ptr failure, QElapsedTimer elapsed, bool force,
                                                        EpgTelemetryTrigger why, EpgReloadTrigger who)
{
    // Set before the first await, so a reload asked for while the failure is still being written
    // already meets the cooldown.
    m_reloadCooldownUntil.insert(sourceId, now().addSecs(kFailureCooldown.count()));
    // Cancellations and freshly configured sources are left out of the health report, but they
    // still get the cooldown and the stored error time.
    if (!isCancellation(failure) && why != EpgTelemetryTrigger::sourceConfigured) {
        std::optional<EpgSourceRecord> row;
        // The row is needed only for telemetry. If reading it fails, it stays empty, no report is
        // sent, and the original failure goes on being recorded.
        try {
            row = co_await getSourceRow(sourceId);
        } catch (...) {
        }
        const std::optional<QString> backendId = row ? EpgAutoSourceSnapshot::present(row->backendId) : std::nullopt;
        // Only sources known to the backend, with an id and a sync version above 0, can be
        // reported.
        if (backendId && row->syncVersion > 0) {
            EpgHealthReport report;
            report.sourceBackendId = *backendId;
            report.durationMs = elapsed.elapsed();
            report.outcome = EpgHealthOutcome::error;
            report.sourceVersion = row->syncVersion;
            report.trigger = why;
            report.error = failure;
            m_background.run(m_health.reportHealth(std::move(report)), kLogName,
                             [](const QString &error) { return QStringLiteral("[EpgHealth] Telemetry send failed (ignored): ") + error; });
        }
    }
    const EpgSourceReloadFailure classified = EpgSourceReloadFailure::fromError(sourceId, failure);
    co_await recordLoadFailure(sourceId, classified.blocked);
    logLine(QStringLiteral("[EpgSources] reloadEpgSource failure sourceId=%1 force=%2 trigger=%3 blockReason=%4 cooldownMinutes=%5 error=%6")
                .arg(sourceId)
                .arg(flag(force), epgReloadTriggerName(who), classified.blocked.value_or(QStringLiteral("null")))
                .arg(kCooldownMinutes)
                .arg(redactedError(failure)));
    traceReload(QStringLiteral("FAILED"), sourceId, who, force,
                {{QStringLiteral("errorType"), classified.errorType},
                 {QStringLiteral("code"), classified.code.value_or(QStringLiteral("none"))},
                 {QStringLiteral("blocked"), classified.blocked.value_or(QStringLiteral("no"))}});
}

// Reads the column afresh for each automatic reload instead of relying on a cached list, so a
// block written by the previous attempt counts at once. A missing row or a NULL column means not
// blocked.
QCoro::Task<std::optional<QString>> EpgSourcesRepository::automaticRetryBlockedReason(qint64 sourceId)
{
    auto job = [sourceId](DbSession &s) -> std::optional<QString> {
        const std::optional<SqlRow> row =
            s.queryOne(QStringLiteral("SELECT automatic_retry_blocked_reason FROM epg_sources WHERE id = ?"), {sourceId});
        if (!row || row->at(0).isNull())
            return std::nullopt;
        return EpgAutoSourceSnapshot::present(row->at(0).text());
    };
    co_return co_await m_db.read(std::move(job));
}

// Swallows its own write errors: a database problem here must not replace the load failure that
// the caller is about to rethrow.
QCoro::Task<> EpgSourcesRepository::recordLoadFailure(qint64 sourceId, std::optional<QString> blockReason)
{
    try {
        EpgSourcesCompanion values;
        values.lastLoadErrorAt = std::optional<QDateTime>(now());
        // Assigned only when there is a reason, so an ordinary failure, such as a timeout after a
        // size-limit failure, leaves an earlier block in place. A completed load is what lifts it.
        if (blockReason)
            values.automaticRetryBlockedReason = blockReason;
        auto job = [values, sourceId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {sourceId}); };
        co_await m_db.write(std::move(job));
    } catch (...) {
        logLine(QStringLiteral("[EpgSources] could not record the failure of source %1: %2").arg(sourceId).arg(redactedError(std::current_exception())));
    }
}

// Closes a load that succeeded or found nothing new, in one update, so the validators, the sync
// time and the cleared error state change together.
QCoro::Task<> EpgSourcesRepository::updateReloadMetadata(std::optional<QString> etag, std::optional<QString> lastModified,
                                                         QDateTime loadedAt, qint64 sourceId)
{
    EpgSourcesCompanion values;
    values.httpEtag = etag;
    values.httpLastModified = lastModified;
    values.lastSync = std::optional<QDateTime>(loadedAt);
    // Assigning an empty optional writes NULL, which differs from leaving the field unset as
    // recordLoadFailure does. This is what lifts the block on automatic reloads.
    values.automaticRetryBlockedReason = std::optional<QString>();
    values.lastLoadErrorAt = std::optional<QDateTime>();
    auto job = [values, sourceId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {sourceId}); };
    co_await m_db.write(std::move(job));
}

// Applies the same limits as the failure report: a backend id, a positive sync version and a
// trigger other than sourceConfigured. Without a snapshot nothing is sent. Errors end here,
// because the reload has already succeeded.
QCoro::Task<> EpgSourcesRepository::reportHealthSnapshot(qint64 durationMs, int httpStatus, EpgHealthOutcome outcome, EpgSourceRecord row,
                                                         EpgTelemetryTrigger why)
{
    const std::optional<QString> backendId = EpgAutoSourceSnapshot::present(row.backendId);
    if (!backendId || row.syncVersion <= 0 || why == EpgTelemetryTrigger::sourceConfigured)
        co_return;
    try {
        const std::optional<EpgSourceHealthSnapshot> snapshot = co_await m_health.calculateSnapshot(row.id, row.profileId);
        if (!snapshot)
            co_return;
        EpgHealthReport report;
        report.sourceBackendId = *backendId;
        report.durationMs = durationMs;
        report.outcome = outcome;
        report.sourceVersion = row.syncVersion;
        report.trigger = why;
        report.httpStatus = httpStatus;
        report.snapshot = snapshot;
        co_await m_health.reportHealth(std::move(report));
    } catch (...) {
        logLine(QStringLiteral("[EpgSources] reportHealthSnapshot error (ignored): ") + redactedError(std::current_exception()));
    }
}

QCoro::Task<> EpgSourcesRepository::reloadAllEpgSources(qint64 profileId, EpgTelemetryTrigger why, EpgReloadTrigger who, bool force)
{
    // Held for the whole cycle, so the reloading state stays true in the gaps between sources and
    // during the final merge.
    const ReloadTracking tracking(*this);
    co_await reloadEnabledSources(profileId, force, why, who, std::nullopt);
}

QCoro::Task<> EpgSourcesRepository::reloadEpgSources(qint64 profileId, QSet<qint64> sourceIds, EpgTelemetryTrigger why, bool force)
{
    // An empty set means no sources, while the nullopt passed by reloadAllEpgSources means no
    // restriction. Subset cycles run with the automatic trigger, so they respect recorded blocks.
    if (sourceIds.isEmpty())
        co_return;
    const ReloadTracking tracking(*this);
    co_await reloadEnabledSources(profileId, force, why, EpgReloadTrigger::automatic, sourceIds);
}

// Loads the sources one after another in list order, with merging deferred, then merges once for
// all touched channels. One failing source doesn't stop the rest; the failures are collected and
// thrown together at the end.
QCoro::Task<> EpgSourcesRepository::reloadEnabledSources(qint64 profileId, bool force, EpgTelemetryTrigger why, EpgReloadTrigger who,
                                                         std::optional<QSet<qint64>> onlySourceIds)
{
    if (profileId <= 0)
        co_return;
    QList<EpgSource> sources = co_await getSources(profileId, false);
    if (onlySourceIds)
        sources.removeIf([&](const EpgSource &source) { return !onlySourceIds->contains(source.id); });
    logLine(QStringLiteral("[EpgSources] reloadAllEpgSources profileId=%1 force=%2 trigger=%3 sources=%4 subset=%5")
                .arg(profileId)
                .arg(flag(force), epgReloadTriggerName(who))
                .arg(sources.size())
                .arg(flag(onlySourceIds.has_value())));
    // A whole-profile cycle without sources still rebuilds the merged guide, with no channel
    // scope. An empty subset says nothing about the other sources, so the guide is left alone.
    if (sources.isEmpty()) {
        if (!onlySourceIds)
            co_await m_guide.rebuildMergedPrograms(profileId);
        co_return;
    }
    QSet<qint64> touched;
    QList<EpgSourceReloadFailure> failures;
    QList<qint64> sourceIds;
    QList<qint64> blocked;
    for (const EpgSource &source : sources) {
        sourceIds.append(source.id);
        // Within a cycle a recorded block skips the source whatever the trigger or force. The id
        // is then listed under both sources and blocked in the closing event.
        if (!source.automaticRetryBlockedReason.isEmpty()) {
            logLine(QStringLiteral("[EpgSources] reloadAllEpgSources skip sourceId=%1 reason=automatic_retry_blocked code=%2")
                        .arg(source.id)
                        .arg(source.automaticRetryBlockedReason));
            traceReload(QStringLiteral("SKIP_BLOCKED"), source.id, who, force, {{QStringLiteral("reason"), source.automaticRetryBlockedReason}});
            blocked.append(source.id);
            continue;
        }
        try {
            touched |= co_await reloadEpgSourceShared(source.id, true, force, why, who);
        } catch (...) {
            failures.append(EpgSourceReloadFailure::fromError(source.id, std::current_exception()));
        }
    }
    // Merges before failures are thrown, so sources that did load reach the guide. Example: the
    // first source touches {1, 2}, the second {2, 5} and the third fails; one merge runs for {1,
    // 2, 5}, then the exception carries one failure.
    if (!touched.isEmpty()) {
        ++m_guide.mergeMetrics().batchedCycles;
        co_await m_guide.rebuildMergedPrograms(profileId, touched);
    }
    QStringList failed;
    for (const EpgSourceReloadFailure &failure : failures)
        failed << failure.toString();
    PerfTrace::event(kArea, QStringLiteral("reloadCycle"), failures.isEmpty() ? QStringLiteral("OK") : QStringLiteral("WITH_FAILURES"),
                     {{QStringLiteral("profileId"), profileId},
                      {QStringLiteral("trigger"), epgReloadTriggerName(who)},
                      {QStringLiteral("force"), force},
                      {QStringLiteral("sources"), joinedIds(sourceIds)},
                      {QStringLiteral("blocked"), joinedIds(blocked)},
                      {QStringLiteral("failed"), failed.join(QLatin1Char(','))},
                      {QStringLiteral("touched"), touched.size()}});
    if (!failures.isEmpty())
        throw EpgSourcesReloadException(failures);
}

// Fresh takes two things: a sync younger than kFreshFor and a guide that still reaches past now. A
// source synced a minute ago whose last programme has already ended is not fresh, nor is one
// without stored programmes.
QCoro::Task<bool> EpgSourcesRepository::isFreshForAutomaticReload(EpgSource source)
{
    if (!source.enabled || !source.lastSync.isValid())
        co_return false;
    const QDateTime current = now();
    // The limit itself counts as stale: an age of exactly kFreshFor returns false.
    if (source.lastSync.msecsTo(current) >= std::chrono::milliseconds(kFreshFor).count())
        co_return false;
    const qint64 sourceId = source.id;
    auto job = [sourceId](DbSession &s) -> std::optional<qint64> {
        // Takes the end of the programme that starts last, which needs one row instead of a scan
        // over the source. Times are stored as whole seconds since the epoch.
        const std::optional<SqlRow> row = s.queryOne(
            QStringLiteral("SELECT \"end\" FROM epg_source_programs WHERE epg_source_id = ? ORDER BY start DESC LIMIT 1"), {sourceId});
        if (!row || !row->at(0).isInteger())
            return std::nullopt;
        return row->at(0).integer();
    };
    const std::optional<qint64> lastEnd = co_await m_db.read(std::move(job));
    co_return lastEnd && QDateTime::fromSecsSinceEpoch(*lastEnd) > current;
}

// Stores the time in milliseconds; lastAutomaticRetryAt reads the same key in the same unit, so
// both must change together.
QCoro::Task<> EpgSourcesRepository::markAutomaticRetry(QList<qint64> sourceIds, QDateTime at)
{
    for (const qint64 id : sourceIds)
        m_preferences.setInt(StorageKeys::epgAutoRetryAt(id), at.toMSecsSinceEpoch());
    co_return;
}

std::optional<QDateTime> EpgSourcesRepository::lastAutomaticRetryAt(qint64 sourceId) const
{
    const std::optional<qint64> mark = m_preferences.getInt(StorageKeys::epgAutoRetryAt(sourceId));
    if (!mark)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*mark);
}

// A source never marked is due at once. Otherwise it is due from the moment the interval has fully
// passed, the exact limit included.
bool EpgSourcesRepository::isDueForAutomaticRetry(qint64 sourceId) const
{
    const std::optional<QDateTime> mark = lastAutomaticRetryAt(sourceId);
    return !mark || mark->msecsTo(now()) >= std::chrono::milliseconds(kAutomaticRetryInterval).count();
}
