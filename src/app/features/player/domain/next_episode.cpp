/*
 * Formats episode labels and yields the channel to play, from the loader when one is set, else the
 * stored one.
 */
#include "features/player/domain/next_episode.h"

namespace {

// By value, so the coroutine frame holds its own channel.
QCoro::Task<Channel> ready(Channel channel)
{
    co_return channel;
}

} // namespace

QString episodeCode(int seasonNumber, int episodeNumber)
{
    return QStringLiteral("S%1E%2")
        .arg(seasonNumber, 2, 10, QLatin1Char('0'))
        .arg(episodeNumber, 2, 10, QLatin1Char('0'));
}

QString NextEpisodeInfo::toString() const
{
    return QStringLiteral("NextEpisodeInfo(%1 - %2)").arg(episodeCode(), title);
}

QCoro::Task<Channel> NextEpisode::playbackChannel() const
{
    return loader ? loader() : ready(channel);
}

QCoro::Task<Channel> SeasonEpisode::playbackChannel() const
{
    return loader ? loader() : ready(channel);
}
