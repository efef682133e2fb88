#include "features/tv/data/epg_live_now_next_reader.h"

#include "features/epg/data/store/epg_repository.h"

QCoro::Task<std::optional<NowNextPair>> EpgLiveNowNextReader::nowNext(qint64 channelId, std::optional<qint64> profileId)
{
    const QSet<qint64> ids{channelId};
    const QHash<qint64, NowNextPair> pairs = co_await m_guide.getNowNextForChannels(ids, profileId);
    if (const auto found = pairs.constFind(channelId); found != pairs.constEnd())
        co_return *found;
    co_return std::nullopt;
}
