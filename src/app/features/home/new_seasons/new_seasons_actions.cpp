/*
 * Carries the panel's actions out on the new-episode detector, and on the playlist's details
 * loader where there is one. The factory at the end picks both from the process; the other methods
 * only forward. They add no error handling, so an exception reaches the caller that awaits them.
 */
#include "features/home/new_seasons/new_seasons_actions.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"
#include "features/playlist/data/xtream/xtream_details_loader.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/providers/new_episodes_providers.h"

// Both are borrowed and must outlive this object. The coroutines read these members, so a caller
// keeps its shared_ptr until the awaited call has finished.
DetectorNewSeasonsActions::DetectorNewSeasonsActions(NewEpisodesDetector &detector, XtreamDetailsLoader *details)
    : m_detector(detector)
    , m_details(details)
{
}

QCoro::Task<> DetectorNewSeasonsActions::reloadSeriesInfo(qint64 seriesId)
{
    // Without a loader this completes at once, so callers need not tell the two cases apart.
    if (m_details)
        co_await m_details->ensureSeriesInfoLoaded(seriesId, true);
}

QCoro::Task<std::optional<NewEpisodesStateData>> DetectorNewSeasonsActions::newEpisodesInfo(qint64 profileId, qint64 seriesId)
{
    co_return co_await m_detector.getNewEpisodesInfo(profileId, seriesId);
}

QCoro::Task<> DetectorNewSeasonsActions::markSeen(qint64 profileId, qint64 seriesId)
{
    co_await m_detector.markNewContentAsSeen(profileId, seriesId);
}

QCoro::Task<int> DetectorNewSeasonsActions::markAllSeen(qint64 profileId)
{
    co_return co_await m_detector.markAllNotificationsAsSeen(profileId);
}

QCoro::Task<> DetectorNewSeasonsActions::refreshFromServer(qint64 profileId)
{
    co_await m_detector.refreshFromServer(profileId, true);
}

std::shared_ptr<NewSeasonsActions> processNewSeasonsActions(ProviderContainer &container)
{
    // The detector is required, hence the null answer that callers must check. A missing playlist
    // repository costs only the series reload, since the detector alone serves the other actions.
    NewEpisodesDetector *detector = container.read(newEpisodesDetectorProvider)->detector();
    if (!detector)
        return nullptr;
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    return std::make_shared<DetectorNewSeasonsActions>(*detector, playlists ? &playlists->xtream().details() : nullptr);
}
