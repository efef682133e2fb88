#pragma once

// The id under which the watch history keeps an item of the catalogue, read from its row. It travels
// to the account, so it names the same item on every device of the account whatever each of them has
// matched, and never two items on one: a film or an episode without a TMDB identity is known by its
// source's address (without the source's login), never by a local row id.
#include <QString>

#include <optional>

namespace HistoryStableId {

// "url:" + address without credentials, else "tmdb:", else "src:", else "name:". A background TMDB
// match happens on one device and not another, so it never changes a film's id.
struct MovieFields {
    QString streamUrl;
    std::optional<QString> tmdbId;
    QString sourceItemId;
    QString name;
};
QString ofMovie(const MovieFields &movie);

// "tvg:" + guide id, else "url:" + address, else "src:", else "name:".
struct ChannelFields {
    QString guideId;
    QString streamUrl;
    QString sourceItemId;
    QString name;
};
QString ofChannel(const ChannelFields &channel);

// "tmdb:", else "src:" + Xtream id, else "name:".
struct SeriesFields {
    std::optional<QString> tmdbId;
    QString xtreamId;
    QString name;
};
QString ofSeries(const SeriesFields &series);

// "tmdb:<series>:S<season>E<episode>" where the series' TMDB id is known, else "url:" + the episode's
// address without credentials (the source's own id of it, under the source's address); empty without
// either.
struct EpisodeFields {
    std::optional<QString> seriesTmdbId;
    std::optional<qint64> seasonNumber;
    std::optional<qint64> episodeNumber;
    QString streamUrl;
};
QString ofEpisode(const EpisodeFields &episode);

QString ofAddress(const QString &streamUrl);

} // namespace HistoryStableId
