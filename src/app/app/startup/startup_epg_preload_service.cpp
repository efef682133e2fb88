/*
 * Decides whether a profile's guide needs a reload at start, and carries out that reload.
 * shouldRefresh resolves the active profile and passes it to shouldRefreshForProfile, which weighs
 * the stored sync time and the guide's last programme against a single reading of the clock.
 * preloadForProfile is a separate step: it neither repeats that test nor writes kLastSyncKey.
 */
#include "app/startup/startup_epg_preload_service.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/data/store/epg_repository.h"

namespace {

void logLine(const QString &line)
{
    DiagnosticsLogger::developerLog(QStringLiteral("StartupEpgPreload"), QStringLiteral("[StartupEpgPreload] ") + line);
}

} // namespace

StartupEpgPreloadService::StartupEpgPreloadService(Dependencies d)
    : m_preferences(d.preferences)
    , m_sources(d.sources)
    , m_guide(d.guide)
    , m_activeProfileId(std::move(d.activeProfileId))
    , m_clock(d.clock)
{
}

QCoro::Task<bool> StartupEpgPreloadService::shouldRefresh()
{
    const std::optional<qint64> profileId = m_activeProfileId ? m_activeProfileId() : std::nullopt;
    if (!profileId || *profileId <= 0)
        co_return false;
    co_return co_await shouldRefreshForProfile(*profileId);
}

QCoro::Task<bool> StartupEpgPreloadService::shouldRefreshForProfile(qint64 profileId)
{
    if (profileId < 1)
        co_return false;
    const std::optional<qint64> lastSyncMs = m_preferences.getInt(kLastSyncKey);
    // Without a recorded sync the guide counts as stale, and the programme query is spared.
    if (!lastSyncMs)
        co_return true;
    const std::optional<QDateTime> lastProgramme = co_await m_guide.getLastProgramDate(profileId);
    const QDateTime now = m_clock.now();
    // A guide that ends at or before now has nothing left to show, so it is stale however recent
    // the last sync was.
    if (!lastProgramme || *lastProgramme <= now)
        co_return true;
    // The limit itself is stale: 86,399,999 ms after the sync is still fresh, 86,400,000 ms is
    // not. A sync time ahead of the clock gives a negative difference and counts as fresh.
    co_return QDateTime::fromMSecsSinceEpoch(*lastSyncMs).msecsTo(now) >= std::chrono::milliseconds(kFreshFor).count();
}

QCoro::Task<bool> StartupEpgPreloadService::preloadForProfile(qint64 profileId)
{
    if (profileId <= 0)
        co_return false;
    logLine(QStringLiteral("preloadForProfile start profileId=%1").arg(profileId));
    const QList<EpgSource> enabled = co_await m_sources.getSources(profileId, false);
    logLine(QStringLiteral("preloadForProfile profileId=%1 enabledSources=%2").arg(profileId).arg(enabled.size()));
    if (enabled.isEmpty())
        co_return false;
    try {
        co_await m_sources.reloadAllEpgSources(profileId, EpgTelemetryTrigger::startupPreload, EpgReloadTrigger::automatic);
    } catch (...) {
        logLine(QStringLiteral("preload failed for profile %1: %2").arg(profileId).arg(redactedErrorText(std::current_exception())));
        co_return false;
    }
    logLine(QStringLiteral("preloadForProfile success profileId=%1").arg(profileId));
    co_return true;
}
