/*
 * Forwards each now/next request to the guide store without passing a moment, so the store answers
 * for the current time of its own clock.
 */
#include "features/epg/data/store/epg_repository_now_next_reader.h"

#include "features/epg/data/store/epg_repository.h"

EpgRepositoryNowNextReader::EpgRepositoryNowNextReader(EpgRepository &guide)
    : m_guide(guide)
{
}

QCoro::Task<QHash<qint64, NowNextPair>> EpgRepositoryNowNextReader::getNowNextForChannels(QSet<qint64> channelIds,
                                                                                          std::optional<qint64> profileId)
{
    co_return co_await m_guide.getNowNextForChannels(std::move(channelIds), profileId);
}
