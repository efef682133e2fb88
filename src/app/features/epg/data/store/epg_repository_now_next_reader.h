/*
 * Adapts the guide store to the now/next reader interface, holding only a reference to it, so the
 * store must outlive the reader.
 */
#pragma once

// The now/next batches' reader over the guide store.
#include "features/epg/providers/epg_now_next_providers.h"

class EpgRepository;

class EpgRepositoryNowNextReader final : public EpgNowNextReader {
public:
    explicit EpgRepositoryNowNextReader(EpgRepository &guide);
    QCoro::Task<QHash<qint64, NowNextPair>> getNowNextForChannels(QSet<qint64> channelIds,
                                                                  std::optional<qint64> profileId) override;

private:
    EpgRepository &m_guide;
};
