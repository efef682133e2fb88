#include "features/epg/providers/guide/guide_manual_refresh.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_logger.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/domain/epg_reload_failure.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/tv/providers/live_tv_providers.h"

namespace {

// Every guide view reloads what it shows, and the group lists read the channels again; a group list
// keeps its names on screen until the new ones arrive.
void showReloadedGuides(ProviderContainer &container)
{
    bumpEpgRefreshTrigger(container);
    if (container.exists(liveTvMergedCategoriesProvider))
        container.read(liveTvMergedCategoriesProvider)->recompute();
}

} // namespace

QCoro::Task<GuideRefreshOutcome> refreshGuideSources(ProviderContainer &container, std::optional<qint64> profileId)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    EpgSourcesRepository *sources = registeredGuideService<EpgSourcesRepository>();
    try {
        if (sources && profileId)
            co_await sources->reloadAllEpgSources(*profileId, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true);
        showReloadedGuides(container);
        co_return GuideRefreshOutcome{true, texts.guideRefreshSucceeded()};
    } catch (const EpgSourcesReloadException &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("[EPG]"), QStringLiteral("manual refresh failed: ") + error.toString());
        // The sources that did reload show their new programmes.
        showReloadedGuides(container);
        co_return GuideRefreshOutcome{false, texts.guideRefreshPartlyFailed()};
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("[EPG]"), QStringLiteral("manual refresh failed: ") + QString::fromUtf8(error.what()));
        co_return GuideRefreshOutcome{false, texts.guideRefreshFailed()};
    }
}
