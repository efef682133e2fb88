/*
 * Derives guide groups from today's programmes: the ids of channels with programmes select live,
 * visible channels, whose group names are then merged and ordered. The screen-side object answers
 * a request at once with the live groups it was given and, if those are known to be empty, starts
 * this load in the background. The result comes later through a signal, and a generation counter
 * shared by both methods decides which load may still report.
 */
#include "features/tv_guide/providers/guide_groups_from_programmes.h"

#include "core/providers/provider_container.h"
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/domain/merged_categories.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/playlist/data/playlist_repository.h"

#include <QPointer>


#include <algorithm>

QStringList groupsOfChannelsWithProgrammes(const QList<Channel> &channels, const QSet<qint64> &idsWithProgrammes,
                                           const QSet<QString> &hiddenGroups)
{
    QSet<QString> names;
    for (const Channel &channel : channels) {
        // Hidden groups are matched against the stored name, before any merging.
        if (channel.isLive() && idsWithProgrammes.contains(channel.id) && !hiddenGroups.contains(channel.group))
            names.insert(channel.group);
    }
    QStringList groups(names.cbegin(), names.cend());
    // A set has no dependable order, so sorting makes the result repeatable.
    std::sort(groups.begin(), groups.end());
    return groups;
}

QCoro::Task<QStringList> loadGuideGroupsFromProgrammes(ProviderContainer &container, std::optional<qint64> profileId)
{
    EpgRepository *guide = registeredGuideService<EpgRepository>();
    PlaylistRepository *playlists = registeredGuideService<PlaylistRepository>();
    if (!guide || !playlists)
        co_return QStringList();
    const QDate today = container.clock().now().date();
    const QHash<qint64, QList<Program>> programmes =
        co_await guide->getProgramsForDateRange(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)), profileId);
    QSet<qint64> ids;
    for (auto it = programmes.cbegin(); it != programmes.cend(); ++it) {
        // A channel listed with no programmes must not bring its group in.
        if (!it.value().isEmpty())
            ids.insert(it.key());
    }
    if (ids.isEmpty())
        co_return QStringList();
    const QList<Channel> channels = co_await playlists->getAllChannels(profileId);
    const QSet<QString> hidden = co_await readLoadedHiddenLiveTvCategories(container);
    const QStringList names = groupsOfChannelsWithProgrammes(channels, ids, hidden);
    if (names.isEmpty())
        co_return QStringList();
    QStringList groups = mergeCategories(names, container.read(smartGroupingEnabledProvider)->value().toBool()).groups;
    // The saved order is looked up by profile, so without one the merged order stands.
    if (profileId) {
        if (CategoryOrdersRepository *orders = registeredGuideService<CategoryOrdersRepository>())
            groups = CategoryOrdersRepository::applyCustomOrder(groups, co_await orders->getCategoryOrders(QStringLiteral("CHANNEL"), *profileId));
    }
    co_return groups;
}

QStringList GuideGroupsFromProgrammes::offer(const QStringList &liveGroups, bool known, ProviderContainer &container,
                                             std::optional<qint64> profileId)
{
    // Counts up even when no load follows: if load 1 is running when live groups arrive, the
    // counter becomes 2 and the answer of load 1 is dropped.
    const quint64 generation = ++m_generation;
    // The task is not awaited; it runs on by itself and answers through the signal.
    if (liveGroups.isEmpty() && known)
        run(container, profileId, generation);
    return liveGroups;
}

QCoro::Task<> GuideGroupsFromProgrammes::run(ProviderContainer &container, std::optional<qint64> profileId, quint64 generation)
{
    // This object can be destroyed while the load is suspended. The pointer lives in the coroutine
    // and turns null then, so it must be tested before any member is touched.
    const QPointer<GuideGroupsFromProgrammes> alive(this);
    QStringList groups;
    try {
        groups = co_await loadGuideGroupsFromProgrammes(container, profileId);
    } catch (...) {
        // A failure still emits, with an empty list, if the load is the current one.
        groups.clear();
    }
    if (alive && generation == m_generation)
        emit loaded(groups);
}
