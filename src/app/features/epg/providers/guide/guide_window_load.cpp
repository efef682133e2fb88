/*
 * Gathers what decides the channels of a guide window, namely hidden groups, merged groups and the
 * stored order, into one request and passes it with the data sources to loadEpgViewport(). The
 * catalogue and the programme store are required and checked first; history, offsets and
 * preferences may be absent.
 */
#include "features/epg/providers/guide/guide_window_load.h"

#include "core/errors/state_error.h"
#include "core/providers/provider_container.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/providers/guide/epg_viewport_loader.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/epg/providers/guide/guide_channel_pages.h"
#include "features/history/data/history_repository.h"
#include "features/playlist/data/playlist_repository.h"

QCoro::Task<EpgViewportData> loadGuideWindow(ProviderContainer &container, EpgViewportQuery query,
                                             std::optional<qint64> profileId,
                                             std::optional<MergedCategories> mergedGroups)
{
    PlaylistRepository *playlists = registeredGuideService<PlaylistRepository>();
    EpgRepository *programmes = registeredGuideService<EpgRepository>();
    // In a coroutine the exception is kept in the task and reaches the caller when it awaits the
    // result.
    if (!playlists || !programmes)
        throw StateError(QStringLiteral("guide services are not registered"));
    GuideChannelPageRequest request;
    request.profileId = profileId;
    const QStringList hidden = container.read(hiddenLiveTvCategoriesProvider)->names();
    request.hiddenGroups = QSet<QString>(hidden.begin(), hidden.end());
    if (mergedGroups)
        request.mergedGroups = std::move(*mergedGroups);
    // Without a preferences store the request keeps its default order.
    if (const PreferencesStore *preferences = registeredGuideService<PreferencesStore>())
        request.order = parseGuideChannelOrder(ProfileScopedSettingsService::readString(
            *preferences, QStringLiteral("source"), QStringLiteral("guide_channel_order"), request.profileId));
    // Both locals live in this coroutine's frame until the awaited load ends, so the loader can
    // refer to them throughout. Handing its task on without awaiting it here would end them too
    // early.
    GuideChannelPages pages(*playlists, registeredGuideService<HistoryRepository>());
    const EpgViewportSources sources{pages, *programmes, registeredGuideService<EpgOffsetsSource>()};
    co_return co_await loadEpgViewport(std::move(query), std::move(request), sources);
}
