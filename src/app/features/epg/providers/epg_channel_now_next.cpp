/*
 * Narrows the batch reader down to a single channel. EpgChannelNowNext owns a batch of one id and
 * copies that channel's pair out whenever the batch changes; a profile change replaces the whole
 * batch. EpgChannelCurrentProgram watches the pair through its provider and keeps only the
 * programme on air.
 */
#include "features/epg/providers/epg_channel_now_next.h"

#include "features/epg/providers/guide/guide_commands.h"
#include "features/profile/providers/profile_providers.h"

EpgChannelNowNext::EpgChannelNowNext(ProviderContainer &container, qint64 channelId)
    : m_container(container)
    , m_channelId(channelId)
    , m_profile(container, activeProfileIdIntProvider, &ValueHolder::valueChanged, [this] { readForActiveProfile(); })
{
    readForActiveProfile();
}

EpgChannelNowNext::~EpgChannelNowNext() = default;

void EpgChannelNowNext::readForActiveProfile()
{
    // The null cache sends every read to the reader. Assigning the new batch destroys the previous
    // one, which ends its connection to `take`, so a late answer for the old profile cannot arrive
    // here.
    m_batch = std::make_unique<EpgNowNextBatch>(m_container, NowNextQuery({m_channelId}, activeGuideProfileId(m_container)),
                                                registeredNowNextReader(), nullptr);
    const auto take = [this] {
        const std::optional<QHash<qint64, NowNextPair>> &pairs = m_batch->value();
        // A channel absent from a loaded answer gives a default pair, while an answer not there
        // yet or failed gives none.
        m_value = pairs ? std::optional<NowNextPair>(pairs->value(m_channelId)) : std::nullopt;
        emit changed();
    };
    connect(m_batch.get(), &EpgNowNextBatch::changed, this, take);
    // The batch starts reading in its constructor and may have finished before the connection
    // existed. While it still loads, this call drops the previous profile's pair and tells the
    // views.
    take();
}

EpgChannelCurrentProgram::EpgChannelCurrentProgram(ProviderContainer &container, qint64 channelId)
    : m_pair(container, nowNextForChannelProvider, channelId, &EpgChannelNowNext::changed, [this] { follow(); })
{
    follow();
}

void EpgChannelCurrentProgram::follow()
{
    const std::optional<NowNextPair> &pair = m_pair->value();
    // None has two causes here: no pair yet, or a pair with nothing on air.
    m_value = pair ? pair->now : std::nullopt;
    emit changed();
}

const ProviderFamily<EpgChannelNowNext, qint64> nowNextForChannelProvider(
    [](ProviderRef &ref, const qint64 &channelId) { return std::make_unique<EpgChannelNowNext>(ref.container(), channelId); });

const ProviderFamily<EpgChannelCurrentProgram, qint64> currentProgramProvider(
    [](ProviderRef &ref, const qint64 &channelId) { return std::make_unique<EpgChannelCurrentProgram>(ref.container(), channelId); });
