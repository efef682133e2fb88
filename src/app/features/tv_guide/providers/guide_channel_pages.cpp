/*
 * Cuts one page out of the live channels that match a request. The matches are counted first,
 * because the offset is fitted to that total before anything is read. Source order then reads just
 * the page, while the other orders read every match, sort in memory and cut last; the recent order
 * also consults the history.
 */
#include "features/tv_guide/providers/guide_channel_pages.h"

#include "features/history/data/history_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tv_guide/domain/guide_group_filter.h"

QCoro::Task<GuideChannelPage> GuideChannelPages::load(GuideChannelPageRequest request)
{
    const GuideGroupFilter filter = resolveGuideGroupFilter(request.mergedGroups, request.group);
    const QString search = request.search ? request.search->trimmed() : QString();
    const qint64 profile = request.profileId.value_or(0);
    const QStringList groupsIn = filter.groupsIn.value_or(QStringList());
    // A list of groups wins over a single group, so at most one of the two filters is filled in.
    const QString group = groupsIn.isEmpty() ? filter.group.value_or(QString()) : QString();

    const int total = int(co_await m_playlists.getLiveChannelsCount(request.hiddenGroups, group, groupsIn, profile, search));
    // The result carries this fitted offset, which can differ from the one requested, so callers
    // should go by the page's own value.
    const int offset = clampGuidePageOffset(request.offset, total);
    if (total == 0)
        co_return GuideChannelPage{};

    LiveChannelPageRequest page;
    page.hiddenGroups = request.hiddenGroups;
    page.profileId = profile;
    page.search = search;
    page.sort = ChannelSortOption::original;
    page.group = group;
    page.groupsIn = groupsIn;
    if (request.order == EpgGuideChannelOrder::source) {
        page.limit = request.limit;
        page.offset = offset;
        QList<Channel> channels = co_await m_playlists.getLiveChannelsPaginated(page);
        co_return GuideChannelPage{std::move(channels), total, offset};
    }
    // With 250 matches, a limit of 120 and an offset of 240, all 250 are read and ordered, and the
    // cut below keeps the last 10.
    page.limit = total;
    page.offset = 0;
    const QList<Channel> all = co_await m_playlists.getLiveChannelsPaginated(page);
    std::optional<QStringList> recents;
    if (request.order == EpgGuideChannelOrder::recentFirst)
        recents = co_await recentItemIds(request.profileId, int(all.size()));
    const QList<Channel> ordered = applyGuideChannelOrder(all, request.order, recents);
    co_return GuideChannelPage{ordered.mid(offset, request.limit), total, offset};
}

// Gives nullopt, not an empty list, when there is no history service, no profile id of at least 1,
// or no recent row.
QCoro::Task<std::optional<QStringList>> GuideChannelPages::recentItemIds(std::optional<qint64> profileId, int channelCount)
{
    if (!m_history || !profileId || *profileId < 1)
        co_return std::nullopt;
    // Asks for up to two rows per matching channel: 250 channels ask for 500.
    const std::vector<PlaybackProgressData> recents = co_await m_history->getRecentChannels(QString::number(*profileId),
                                                                                          2 * channelCount);
    if (recents.empty())
        co_return std::nullopt;
    QStringList ids;
    for (const PlaybackProgressData &row : recents)
        ids.append(row.itemId);
    co_return ids;
}
