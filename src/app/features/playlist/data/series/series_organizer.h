#pragma once

// Turns the on-demand entries of an M3U source into its series library: entries with a season/episode
// marker (or a "/series/" address) become episodes of series, seasons and episodes; the rest are movies.
// What the source already stores is kept where it still matches (series by title, seasons by number,
// episodes by address, else by season and episode number), so a re-import keeps row ids and what hangs
// on them (watch progress, favourites, metadata); series, seasons and episodes that are gone are removed.
#include "core/models/channel_range.h"
#include "features/playlist/data/series/series_classification.h"
#include "features/playlist/data/series/series_repository.h"

class SeriesOrganizer {
public:
    static constexpr qsizetype kYieldEvery = 200;

    struct Counts {
        qsizetype seriesInserted = 0;
        qsizetype episodesInserted = 0;
        qsizetype rowsRemoved = 0;
    };

    // What the library of a source will become: planned against what it stores, written by `apply`
    // inside the caller's transaction (an import's swap), so the library changes with the rest of the
    // source at once.
    class Plan {
    public:
        virtual ~Plan() = default;
        // The positions of the entries that are not series episodes (the movies), in input order.
        virtual const QList<qsizetype> &movieRows() const = 0;
        // The rows the plan writes, near enough, by table ("episodes", "seasons", "series").
        virtual QList<std::pair<QString, qint64>> writes() const = 0;
        // Writes the library; gives the rows written.
        virtual Counts apply(DbSession &s) = 0;
    };

    explicit SeriesOrganizer(SeriesRepository &repository);

    // Classifies the entries and reads the stored library; writes nothing.
    QCoro::Task<std::shared_ptr<Plan>> plan(ChannelRange rows, qint64 playlistId, qint64 profileId);
    QCoro::Task<SeriesClassification> classify(const ChannelRange &rows) const;
    int extractEpisodeNumber(const QString &name) const { return m_pattern.extractEpisodeNumber(name); }

private:
    SeriesEpisodePattern m_pattern;
    SeriesRepository &m_repository;
};
