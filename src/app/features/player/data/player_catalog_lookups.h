#pragma once

// The read-only catalogue questions of the player screen: the season and episode numbers of an episode,
// the TMDB ids a skip-segment request needs, the series row of an episode, and the same episode in
// another series row.
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class AppDatabase;

struct EpisodeNumbers {
    int seasonNumber = 0;
    int episodeNumber = 0;
    // The series' TMDB id, trimmed; none when empty.
    std::optional<QString> seriesTmdbId;
};

struct SeriesSummary {
    qint64 id = 0;
    QString name;
    QString groupTitle;
    std::optional<QString> tmdbId;
    std::optional<QString> tmdbTitle;
    std::optional<QString> logo;
    qint64 playlistId = 0;
};

struct EpisodeVariantRow {
    qint64 id = 0;
    int seasonNumber = 0;
    int episodeNumber = 0;
    QString streamUrl;
    std::optional<QString> cover;
    std::optional<qint64> duration;
};

class PlayerCatalogLookups {
public:
    explicit PlayerCatalogLookups(AppDatabase &db) : m_db(db) {}

    QCoro::Task<std::optional<EpisodeNumbers>> episodeNumbers(qint64 episodeId, qint64 profileId);
    // The TMDB id of a movie row of the profile with this id or address.
    QCoro::Task<std::optional<QString>> movieTmdbId(qint64 channelId, QString streamUrl, qint64 profileId);
    // The same from the channel rows.
    QCoro::Task<std::optional<QString>> channelTmdbId(qint64 channelId, QString streamUrl, qint64 profileId);
    QCoro::Task<std::optional<SeriesSummary>> series(qint64 seriesId);
    // The episode of `seriesRowId` with the playing episode's season and episode numbers.
    QCoro::Task<std::optional<EpisodeVariantRow>> sameEpisodeInSeries(qint64 episodeId, qint64 seriesRowId,
                                                                      qint64 profileId);

private:
    AppDatabase &m_db;
};
