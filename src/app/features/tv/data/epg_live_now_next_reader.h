#pragma once

// The banner's programme now and next, read from the guide store.
#include "features/tv/providers/live_tv_providers.h"

class EpgRepository;

class EpgLiveNowNextReader final : public LiveNowNextReader {
public:
    explicit EpgLiveNowNextReader(EpgRepository &guide) : m_guide(guide) {}
    QCoro::Task<std::optional<NowNextPair>> nowNext(qint64 channelId, std::optional<qint64> profileId) override;

private:
    EpgRepository &m_guide;
};
