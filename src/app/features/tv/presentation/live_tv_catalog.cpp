/*
 * Answers the Live TV screen from the playlist repository, the search environment and the app
 * database. The environment supplies the profile and the hidden groups at each call, so a page
 * follows a change of either, and its signals are passed on as catalogueChanged. No profile, or no
 * registered environment, shows as profile id 0, for which groups and pages are empty and hiding
 * does nothing. open() decides whether this catalogue or a registered one is used.
 */
#include "features/tv/presentation/live_tv_catalog.h"

#include "core/database/app_database.h"
#include "core/database/tables/hidden_channels_table.h"
#include "di/service_locator.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/search/providers/search_environment.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

namespace {

// The playlist repository's live pages, the search environment's profile and hidden groups, and the
// hidden-channels table of the active profile.
class RepositoryLiveTvCatalog final : public LiveTvCatalog {
public:
    RepositoryLiveTvCatalog()
    {
        if (SearchEnvironment *env = environment()) {
            connect(env, &SearchEnvironment::activeProfileChanged, this, &LiveTvCatalog::catalogueChanged);
            connect(env, &SearchEnvironment::hiddenCategoriesChanged, this, &LiveTvCatalog::catalogueChanged);
        }
    }

    qint64 activeProfileId() const override
    {
        const SearchEnvironment *env = environment();
        return env ? env->activeProfileId() : 0;
    }

    QSet<QString> hiddenGroups() const override
    {
        const SearchEnvironment *env = environment();
        return env ? env->hiddenLiveCategories() : QSet<QString>();
    }

    QCoro::Task<QStringList> groups() override
    {
        const std::optional<qint64> profileId = activeProfileId();
        // The optional always holds a value here; 0 stands for no profile and must not reach the
        // repository as an id.
        if (*profileId == 0)
            co_return QStringList();
        co_return co_await serviceLocator().get<PlaylistRepository>().getAllGroups(profileId);
    }

    QCoro::Task<QList<AggregatedChannel>> page(LiveTvPageQuery query) override
    {
        AggregatedLiveRequest request;
        request.profileId = activeProfileId();
        if (request.profileId == 0)
            co_return QList<AggregatedChannel>();
        const SearchEnvironment *env = environment();
        // Versions of a channel are merged only when the environment exists and has smart grouping
        // on.
        request.mergeChannelVersions = env && env->smartGroupingEnabled();
        request.limit = query.limit;
        request.offset = query.offset;
        // The filter is on for both settings of the switch; showHidden only chooses which side of
        // it is listed.
        request.applyHiddenChannelFilter = true;
        request.showHiddenChannels = query.showHidden;
        request.group = query.group;
        // Hidden groups are left out of the list of every group only. A group asked for by name is
        // listed even when it is hidden.
        if (query.group.isEmpty())
            request.excludeGroups = hiddenGroups();
        request.search = query.search;
        co_return co_await serviceLocator().get<PlaylistRepository>().getAggregatedLiveChannelsPaginated(request);
    }

    // The channel comes by value, so it stays valid in the coroutine while the write is pending.
    QCoro::Task<> setChannelHidden(AggregatedChannel channel, bool hidden) override
    {
        const qint64 profileId = activeProfileId();
        if (profileId == 0)
            co_return;
        const QString key = buildHiddenLiveTvChannelKey(channel.name, channel.group);
        // The job copies all it needs, as it runs inside the database write. Removing first means
        // that hiding a channel twice still leaves one row for its key; showing it is the removal
        // alone.
        auto job = [profileId, key, hidden, name = channel.name, group = channel.group](DbSession &s) {
            s.remove<HiddenChannelsTable>(QStringLiteral("profile_id = ? AND normalized_key = ?"), {profileId, key});
            if (hidden)
                s.insert(HiddenChannelsCompanion::insert(profileId, group, name, key));
        };
        co_await serviceLocator().get<AppDatabase>().write(std::move(job));
        // Reached only after the write succeeded: an exception leaves the coroutine before this,
        // and the caller gets it.
        emit hiddenChannelsChanged();
    }

private:
    static SearchEnvironment *environment()
    {
        ServiceLocator &locator = serviceLocator();
        return locator.isRegistered<SearchEnvironment>() ? &locator.get<SearchEnvironment>() : nullptr;
    }
};

} // namespace

std::shared_ptr<LiveTvCatalog> LiveTvCatalog::open()
{
    ServiceLocator &locator = serviceLocator();
    // The locator keeps ownership of a registered catalogue, hence the deleter that does nothing;
    // the pointer must not be used after the registration ends. Otherwise each call creates a
    // catalogue of its own.
    if (locator.isRegistered<LiveTvCatalog>())
        return std::shared_ptr<LiveTvCatalog>(&locator.get<LiveTvCatalog>(), [](LiveTvCatalog *) {});
    return std::make_shared<RepositoryLiveTvCatalog>();
}
