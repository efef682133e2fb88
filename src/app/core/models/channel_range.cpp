/*
 * Builds ranges whose reader function shares ownership of the list behind it, so copies of a range
 * keep that list alive.
 */
#include "core/models/channel_range.h"

ChannelRange ChannelRange::of(QList<Channel> channels)
{
    const auto owned = std::make_shared<const QList<Channel>>(std::move(channels));
    return ChannelRange(owned->size(), [owned](qsizetype index) { return owned->at(index); });
}

// Positions [4, 0] make index 0 read entry 4 of this range. Its reader is copied, so the subset
// may outlive this object.
ChannelRange ChannelRange::subset(QList<qsizetype> positions) const
{
    const auto owned = std::make_shared<const QList<qsizetype>>(std::move(positions));
    return ChannelRange(owned->size(), [owned, at = m_at](qsizetype index) { return at(owned->at(index)); });
}

QList<Channel> ChannelRange::toList() const
{
    QList<Channel> channels;
    channels.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        channels.append(at(i));
    return channels;
}
