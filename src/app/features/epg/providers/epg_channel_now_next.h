#pragma once

// Now and next of one channel, for the views that follow a single channel (the player's programme band):
// `nowNextForChannelProvider`, by channel id, for the active profile, read again when the guide's
// refresh dependencies or the profile change, and released once unwatched; `currentProgramProvider`
// gives the programme on air of the same channel. Neither goes through the batches' memory cache.
#include "core/concurrency/shared_task.h"
#include "core/models/program.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/epg/providers/epg_now_next_providers.h"

#include <QObject>

#include <memory>
#include <optional>

class EpgChannelNowNext : public QObject {
    Q_OBJECT

public:
    EpgChannelNowNext(ProviderContainer &container, qint64 channelId);
    ~EpgChannelNowNext() override;

    // The empty pair for a channel without programmes; none while the first answer loads or after a failure.
    const std::optional<NowNextPair> &value() const { return m_value; }
    bool failed() const { return m_batch->failed(); }
    SharedTask<> current() const { return m_batch->current(); }

signals:
    void changed();

private:
    // A batch of the one channel for the profile active now, past the batches' cache.
    void readForActiveProfile();

    ProviderContainer &m_container;
    qint64 m_channelId;
    std::unique_ptr<EpgNowNextBatch> m_batch;
    std::optional<NowNextPair> m_value;
    ProviderWatch<ValueHolder> m_profile;
};

class EpgChannelCurrentProgram : public QObject {
    Q_OBJECT

public:
    EpgChannelCurrentProgram(ProviderContainer &container, qint64 channelId);

    // None while nothing airs, while the pair loads or after a failure.
    const std::optional<Program> &value() const { return m_value; }

signals:
    void changed();

private:
    void follow();

    ProviderWatch<EpgChannelNowNext> m_pair;
    std::optional<Program> m_value;
};

extern const ProviderFamily<EpgChannelNowNext, qint64> nowNextForChannelProvider;
extern const ProviderFamily<EpgChannelCurrentProgram, qint64> currentProgramProvider;
