/*
 * Reloads a profile's guide sources on request and turns each ending into a message for the user.
 * The source ids are collected before the reload starts, so that a failure can be compared with
 * them and reported as partial or total. The guide views are told to load again only after a
 * reload that threw nothing.
 */
#include "features/tv_guide/providers/guide_manual_refresh.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_logger.h"
#include "domain/guide/epg_reload_failure.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/tv/providers/live_tv_providers.h"

#include <QSet>

namespace {

// Every guide view reloads what it shows, and the group lists read the channels again; a group list
// keeps its names on screen until the new ones arrive.
void showReloadedGuides(ProviderContainer &container)
{
    bumpEpgRefreshTrigger(container);
    // Reading a provider creates it when needed, so the check avoids building the merged
    // categories merely to recompute them.
    if (container.exists(liveTvMergedCategoriesProvider))
        container.read(liveTvMergedCategoriesProvider)->recompute();
}

} // namespace

QCoro::Task<GuideRefreshOutcome> refreshGuideSources(ProviderContainer &container, std::optional<qint64> profileId)
{
    const AppLocalizations &texts = AppTexts::instance().table();
    const GuideRefreshOutcome nothingToUpdate{QStringLiteral("info"), texts.guideRefreshNothingToUpdate()};
    EpgSourcesRepository *sources = registeredGuideService<EpgSourcesRepository>();
    if (!sources || !profileId)
        co_return nothingToUpdate;
    // Declared outside the try block because the failure handler compares against it.
    QSet<qint64> enabled;
    try {
        for (const EpgSource &source : co_await sources->getSources(*profileId, false))
            enabled.insert(source.id);
        co_await sources->reloadAllEpgSources(*profileId, EpgTelemetryTrigger::manualRefresh, EpgReloadTrigger::user, true);
        showReloadedGuides(container);
        // With no sources listed, the reload and the view refresh have still run; only the message
        // differs.
        co_return enabled.isEmpty() ? nothingToUpdate : GuideRefreshOutcome{QStringLiteral("success"), texts.guideRefreshSucceeded()};
    } catch (const EpgSourcesReloadException &error) {
        // The sources that did reload have published their programmes; the guides show them already.
        DiagnosticsLogger::developerLog(QStringLiteral("[EPG]"), QStringLiteral("manual refresh failed: ") + error.toString());
        QSet<qint64> failed;
        for (const EpgSourceReloadFailure &failure : error.failures())
            failed.insert(failure.sourceId);
        // The subtraction changes the set in place. Sources 1, 2 and 3 with 2 failed leave 1 and
        // 3, a partial failure; sources 1 and 2 with both failed leave nothing, a total one.
        const bool noneReloaded = enabled.subtract(failed).isEmpty();
        co_return GuideRefreshOutcome{QStringLiteral("error"), noneReloaded ? texts.guideRefreshFailed() : texts.guideRefreshPartlyFailed()};
    } catch (const std::exception &error) {
        // Other standard exceptions end here, including one thrown while the sources were being
        // listed, and count as a total failure.
        DiagnosticsLogger::developerLog(QStringLiteral("[EPG]"), QStringLiteral("manual refresh failed: ") + QString::fromUtf8(error.what()));
        co_return GuideRefreshOutcome{QStringLiteral("error"), texts.guideRefreshFailed()};
    }
}
