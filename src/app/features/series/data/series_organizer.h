#pragma once

// Turns the on-demand entries of an M3U source into its series library: entries with a season/episode
// marker (or a "/series/" address) become episodes of series, seasons and episodes; the rest are movies.
// What the source already stores is kept where it still matches (series by title, seasons by number,
// episodes by address, else by season and episode number), so a re-import keeps row ids and what hangs
// on them (watch progress, favourites, metadata); series, seasons and episodes that are gone are removed.
#include "core/models/channel_range.h"
#include "features/series/data/series_classification.h"
#include "features/series/data/series_repository.h"

class SeriesOrganizer {
public:
    static constexpr qsizetype kYieldEvery = 200;
    static constexpr qsizetype kTitlesPerTransaction = 100;

    struct Counts {
        qsizetype seriesInserted = 0;
        qsizetype episodesInserted = 0;
        qsizetype rowsRemoved = 0;
    };

    explicit SeriesOrganizer(SeriesRepository &repository);

    // Gives the positions of the entries that are not series episodes (the movies), in input order. A
    // write that is a large share of the library runs as a bulk load (core/database/bulk_load.h).
    QCoro::Task<QList<qsizetype>> processSeries(ChannelRange rows, qint64 playlistId, qint64 profileId);
    QCoro::Task<SeriesClassification> classify(const ChannelRange &rows) const;
    int extractEpisodeNumber(const QString &name) const { return m_pattern.extractEpisodeNumber(name); }

    const Counts &lastCounts() const { return m_lastCounts; }

private:
    QCoro::Task<> writeLibrary(const ChannelRange &rows, const SeriesClassification &classification, qint64 playlistId,
                               qint64 profileId);

    SeriesEpisodePattern m_pattern;
    SeriesRepository &m_repository;
    Counts m_lastCounts;
};
