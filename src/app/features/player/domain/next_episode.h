#pragma once

// The episode that follows the playing one (for the next-episode card and automatic continuation) and
// the rows of the in-player episode list.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// "S01E02": season and episode, each at least two digits.
QString episodeCode(int seasonNumber, int episodeNumber);

// Produces the playable channel of an episode that is only resolved when it is played.
using PlayableChannelLoader = std::function<QCoro::Task<Channel>()>;

struct NextEpisodeInfo {
    qint64 episodeId = 0;
    int seasonNumber = 0;
    int episodeNumber = 0;
    QString title;
    std::optional<QString> imageUrl;

    QString episodeCode() const { return ::episodeCode(seasonNumber, episodeNumber); }
    // "NextEpisodeInfo(S01E02 - Title)", for logs.
    QString toString() const;
    bool operator==(const NextEpisodeInfo &) const = default;
};

struct NextEpisode {
    NextEpisodeInfo info;
    // Stands for the episode in the card; playback goes through `playbackChannel`.
    Channel channel;
    PlayableChannelLoader loader;

    QCoro::Task<Channel> playbackChannel() const;
};

struct SeasonEpisode {
    Channel channel;
    int seasonNumber = 0;
    int episodeNumber = 0;
    QString name;
    std::optional<QString> tmdbTitle;
    std::optional<QString> imageUrl;
    PlayableChannelLoader loader;

    QCoro::Task<Channel> playbackChannel() const;
};
