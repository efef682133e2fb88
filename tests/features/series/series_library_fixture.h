/*
 * Gives each test a playlist and three insert helpers that chain by id: addSeries() returns the id
 * that addSeason() takes, and addEpisode() takes both ids. Each helper blocks until its write has
 * finished.
 */
#pragma once

// A real database file with one source and helpers that write series, seasons and episodes straight
// into the tables, so each test states the rows it reads.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include "features/playlist/data/repository_database_fixture.h"

struct SeriesFields {
    QString name{};
    std::optional<QString> tmdbId{};
    std::optional<QString> catalogItemId{};
    // Zero stands for the fixture's own profile, so a test sets this only to put a series under
    // another one.
    qint64 profileId = 0;
};

class SeriesLibraryTest : public RepositoryDatabaseTest {
protected:
    SeriesLibraryTest() { playlistId = addPlaylist(); }

    qint64 addSeries(const SeriesFields &fields)
    {
        // The capture by value copies the fields into the job, so the job does not depend on the
        // caller's reference.
        auto job = [=, this](DbSession &s) {
            SeriesCompanion values = SeriesCompanion::insert(fields.profileId ? fields.profileId : profileId, playlistId, fields.name);
            values.tmdbId = fields.tmdbId;
            if (fields.catalogItemId) {
                // The item id and its profile are set as a pair; without an item id both stay as
                // insert() left them.
                values.catalogV2ItemId = fields.catalogItemId;
                values.catalogV2ProfileId = std::optional<QString>(QStringLiteral("bp-1"));
            }
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    qint64 addSeason(qint64 seriesId, int number)
    {
        auto job = [=, this](DbSession &s) {
            // Seasons and episodes take the fixture's profile, whatever profile the series was
            // given.
            return s.insert(SeasonsCompanion::insert(profileId, seriesId, QStringLiteral("Saison %1").arg(number), number));
        };
        return ::waitFor(db->write(std::move(job)));
    }
    qint64 addEpisode(qint64 seriesId, qint64 seasonId, int number)
    {
        auto job = [=, this](DbSession &s) {
            return s.insert(EpisodesCompanion::insert(profileId, seriesId, seasonId, number, QStringLiteral("Episode %1").arg(number),
                                                      QStringLiteral("http://provider.test/series/%1/%2/%3.mkv").arg(seriesId).arg(seasonId).arg(number)));
        };
        return ::waitFor(db->write(std::move(job)));
    }

    qint64 playlistId = 0;
};
