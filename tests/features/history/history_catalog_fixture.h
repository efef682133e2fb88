/*
 * Gives history tests a profile with one playlist whose catalogue they fill row by row. Each add
 * helper fills a companion and passes it to insert, which writes it, waits, and returns the new
 * row's id. Parents go first: a season needs the id of its series, and an episode the ids of both.
 */
#pragma once

// The database fixture with a source of the profile and helpers that add catalogue rows to it.
#include "core/database/tables/channels_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include "features/playlist/data/repository_database_fixture.h"

class HistoryCatalogTest : public RepositoryDatabaseTest {
protected:
    HistoryCatalogTest() { playlistId = addPlaylist(); }

    // Leaving out tmdbId makes a film that no matcher has identified, so only its other identities
    // can find it.
    qint64 addMovie(const QString &name, const QString &streamUrl, std::optional<QString> tmdbId = std::nullopt,
                    std::optional<QString> sourceItemId = std::nullopt)
    {
        MoviesCompanion row = MoviesCompanion::insert(profileId, playlistId, name, streamUrl);
        row.tmdbId = tmdbId;
        row.sourceItemId = sourceItemId;
        // Derived from the name as it stands, spaces included, so a test can predict it.
        row.posterPath = std::optional<QString>(QStringLiteral("http://img.test/") + name + QStringLiteral(".jpg"));
        return insert(row);
    }
    qint64 addChannel(const QString &name, const QString &streamUrl, std::optional<QString> tvgId = std::nullopt)
    {
        ChannelsCompanion row = ChannelsCompanion::insert(profileId, playlistId, name, streamUrl);
        row.tvgId = tvgId;
        return insert(row);
    }
    qint64 addSeries(const QString &name, std::optional<QString> tmdbId = std::nullopt)
    {
        SeriesCompanion row = SeriesCompanion::insert(profileId, playlistId, name);
        row.tmdbId = tmdbId;
        return insert(row);
    }
    qint64 addSeason(qint64 seriesId, qint64 number)
    {
        return insert(SeasonsCompanion::insert(profileId, seriesId, QStringLiteral("Season %1").arg(number), number));
    }
    qint64 addEpisode(qint64 seriesId, qint64 seasonId, qint64 number, const QString &streamUrl)
    {
        return insert(EpisodesCompanion::insert(profileId, seriesId, seasonId, number, QStringLiteral("Episode %1").arg(number),
                                                streamUrl));
    }

    // The job keeps its own copy of the row. Waiting for the write means that a test can read the
    // row, or use its id, straight away.
    template <typename Companion> qint64 insert(const Companion &row)
    {
        auto job = [row](DbSession &s) { return s.insert(row); };
        return ::waitFor(db->write(std::move(job)));
    }

    // Holds a real id once the constructor body has run.
    qint64 playlistId = 0;
};
