/*
 * Gathers the guide's services and settings, and loads channels with their programmes.
 * guidePageRequest turns the profile's settings into a channel request, which the caller then
 * passes to one of the two loads. Both loads look up the services afresh on each call, so nothing
 * is kept between them.
 */
#include "features/tv_guide/providers/guide_window_load.h"

#include "core/errors/state_error.h"
#include "core/providers/provider_container.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "core/storage/preferences_store.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/history/data/history_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tv_guide/providers/epg_viewport_loader.h"
#include "features/tv_guide/providers/guide_channel_pages.h"

namespace {

struct GuideServices {
    PlaylistRepository &playlists;
    EpgRepository &programmes;
};

// Turns the two required lookups into references, so the loads need no null checks after it. It
// throws StateError inside the coroutine, so the error comes out where the caller awaits the task.
GuideServices guideServices()
{
    PlaylistRepository *playlists = registeredGuideService<PlaylistRepository>();
    EpgRepository *programmes = registeredGuideService<EpgRepository>();
    if (!playlists || !programmes)
        throw StateError(QStringLiteral("guide services are not registered"));
    return {*playlists, *programmes};
}

// Surrounding spaces are dropped and blank text becomes none: " News " gives "News", while "   "
// gives no filter at all.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

GuideChannelPageRequest guidePageRequest(ProviderContainer &container, std::optional<qint64> profileId,
                                         std::optional<MergedCategories> mergedGroups)
{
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
    return request;
}

QCoro::Task<EpgViewportData> loadGuideWindow(EpgViewportQuery query, GuideChannelPageRequest request)
{
    const GuideServices services = guideServices();
    // The history repository is passed as a pointer and may be null; only the playlist and
    // programme repositories are required. pages lives in the coroutine's frame, so it lasts until
    // the awaited load ends.
    GuideChannelPages pages(services.playlists, registeredGuideService<HistoryRepository>());
    const EpgViewportSources sources{pages, services.programmes, registeredGuideService<EpgOffsetsSource>()};
    co_return co_await loadEpgViewport(std::move(query), std::move(request), sources);
}

QCoro::Task<EpgMobileGuideData> loadPhoneGuidePage(EpgMobileGuideQuery query, GuideChannelPageRequest request)
{
    const GuideServices services = guideServices();
    // Copied out first, because request is moved into the page load and the programme lookup still
    // needs the profile.
    const std::optional<qint64> profileId = request.profileId;
    request.group = trimmedOrNone(query.group);
    request.search = trimmedOrNone(query.search);
    request.limit = query.channelLimit;
    // The page starts at the first channel whatever offset the request came with; channelLimit
    // sets how far it reaches.
    request.offset = 0;
    GuideChannelPages pages(services.playlists, registeredGuideService<HistoryRepository>());
    GuideChannelPage page = co_await pages.load(std::move(request));
    EpgMobileGuideData data;
    data.totalChannels = page.totalCount;
    data.channelOffset = page.totalCount > 0 ? page.offset : 0;
    // The total is already set here, so a total of 40 with an empty page still reports 40, and no
    // programme lookup is made.
    if (page.totalCount == 0 || page.channels.isEmpty())
        co_return data;
    QSet<qint64> ids;
    for (const Channel &channel : std::as_const(page.channels))
        ids.insert(channel.id);
    // The ids are collected before the channels are moved into the result.
    data.nowNextByChannel = co_await services.programmes.getNowNextForChannels(ids, profileId, query.at);
    data.channels = std::move(page.channels);
    co_return data;
}
