/*
 * Runs the steps of the tap in order inside one try block, so that a failed step skips those after
 * it but still lets the coroutine answer.
 */
#include "features/home/new_seasons/new_release_tap.h"

#include "core/services/diagnostics_service.h"

QCoro::Task<int> markNewReleaseSeen(std::shared_ptr<NewSeasonsActions> actions, qint64 profileId, qint64 seriesId,
                                    std::function<void()> handOffFocus, std::function<void()> raiseRefreshTrigger)
{
    int season = -1;
    try {
        // Read ahead of markSeen(), which may clear it. The season lives outside the try block: if
        // 3 was read and the mark then fails, the answer is still 3, not -1.
        const std::optional<NewEpisodesStateData> state = co_await actions->newEpisodesInfo(profileId, seriesId);
        if (state && state->targetSeason)
            season = int(*state->targetSeason);
        co_await actions->markSeen(profileId, seriesId);
        // Focus moves before the trigger, whose reload may take the focused card away.
        handOffFocus();
        raiseRefreshTrigger();
    } catch (...) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("Failed to mark new release as seen"),
                              QStringLiteral("profileId=%1 seriesId=%2").arg(profileId).arg(seriesId), std::current_exception());
    }
    co_return season;
}
