#pragma once

// The id under which the watch history keeps an item of the catalogue, read from its row. It travels
// to the account, so it names one item on every device and never two items on one: a film or an
// episode with a TMDB identity is known by it, whichever source plays it; without one, by its source's
// address (without the source's login), never by a local row id. A device that has not matched the
// title yet knows it by its address: an entry carries that form beside its id (its aliases), so that
// either device finds it.
#include <QString>

#include <optional>

namespace HistoryStableId {

// "tmdb:", else "url:" + address without credentials, else "src:", else "name:": the versions of one
// film in several sources are one entry.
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
