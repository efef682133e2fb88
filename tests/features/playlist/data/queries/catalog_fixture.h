/*
 * Turns small row structs into table inserts and query results back into lists of names, so a test
 * can compare what it stored with what it reads. The insert helpers fill a companion value, hand
 * it to the database as a write job and block until that job has run. Those for channels, movies
 * and series return the id of the new row and draw their times from one shared counter, so the
 * order of calls is also the order of time. A test then passes a repository task through wait and
 * gives the result to namesOf.
 */
#pragma once

// The repository over a real database file with a few sources that carry the same channels, movies and
// series, written straight into the tables so each test states exactly the rows it reads.
#include "core/database/tables/channels_table.h"
#include "core/database/tables/hidden_channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include "features/playlist/data/repository_fixture.h"

// A field that is left out keeps its default, so a test names just the columns it is about. The
// optionals stay unset, which is not the same as an empty text, and live() copies them as they
// are.
struct LiveRow {
    QString name{};
    QString group = QStringLiteral("News");
    std::optional<QString> epgChannelId{};
    std::optional<QString> tvgId{};
    std::optional<QString> catchupType{};
    std::optional<qint64> catchupDays{};
    bool favorite = false;
};

// With releaseDate unset, the year of a movie can still come from its name, as in "Star Wars
// (1977)".
struct MovieRow {
    QString name{};
    QString group = QStringLiteral("Films");
    std::optional<QString> tmdbId{};
    std::optional<QString> releaseDate{};
    std::optional<double> rating{};
    std::optional<QString> tmdbTitle{};
};

// The id is stored exactly as given, so a test can write a padded one such as " 1396".
struct SeriesRow {
    QString name{};
    QString group = QStringLiteral("Shows");
    std::optional<QString> tmdbId{};
    std::optional<double> rating{};
    std::optional<QString> tmdbTitle{};
};

class CatalogTest : public RepositoryTest {
protected:
    // Rows are stored a minute apart, in insertion order.
    QDateTime nextTime() { return QDateTime::fromSecsSinceEpoch(1700000000 + 60 * ++m_rowsStored); }

    qint64 live(qint64 playlistId, const LiveRow &row)
    {
        // The job holds its own copies of the row and the playlist id, so it does not depend on
        // the caller's references.
        auto job = [=, this](DbSession &s) {
            ChannelsCompanion values = ChannelsCompanion::insert(profileId, playlistId, row.name,
                                                                 QStringLiteral("http://provider.test/%1/%2.ts").arg(playlistId).arg(row.name));
            values.group = row.group;
            values.epgChannelId = row.epgChannelId;
            values.tvgId = row.tvgId;
            values.catchupType = row.catchupType;
            values.catchupDays = row.catchupDays;
            values.isFavorite = row.favorite;
            // The counter moves when the job runs. As live() waits for each job, the first row
            // gets 1700000060 and the second 1700000120.
            values.createdAt = nextTime();
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    // Rows of plain channels, by name and group.
    QList<qint64> lives(qint64 playlistId, const QList<std::pair<QString, QString>> &rows)
    {
        // Each row is a write of its own, so the ids come back in the order of the list.
        QList<qint64> ids;
        for (const auto &[name, group] : rows)
            ids.append(live(playlistId, LiveRow{.name = name, .group = group}));
        return ids;
    }
    qint64 movie(qint64 playlistId, const MovieRow &row)
    {
        auto job = [=, this](DbSession &s) {
            MoviesCompanion values = MoviesCompanion::insert(profileId, playlistId, row.name,
                                                             QStringLiteral("http://provider.test/movie/%1/%2.mkv").arg(playlistId).arg(row.name));
            values.group = row.group;
            values.tmdbId = row.tmdbId;
            values.releaseDate = row.releaseDate;
            values.rating = row.rating;
            values.tmdbTitle = row.tmdbTitle;
            values.addedAt = nextTime();
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    qint64 series(qint64 playlistId, const SeriesRow &row)
    {
        auto job = [=, this](DbSession &s) {
            SeriesCompanion values = SeriesCompanion::insert(profileId, playlistId, row.name);
            values.groupTitle = row.group;
            values.tmdbId = row.tmdbId;
            values.rating = row.rating;
            values.tmdbTitle = row.tmdbTitle;
            values.addedAt = nextTime();
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    // The key is built from the same name and group that go into the columns, so the two cannot
    // disagree. This insert takes no time from the counter.
    void hide(const QString &name, const QString &group)
    {
        auto job = [=, this](DbSession &s) {
            return s.insert(HiddenChannelsCompanion::insert(profileId, group, name, buildHiddenLiveTvChannelKey(name, group)));
        };
        ::waitFor(db->write(std::move(job)));
    }

    // Takes the task over, so it needs a temporary or a moved task, and blocks the test until the
    // result is there.
    template<typename T>
    T wait(QCoro::Task<T> &&task)
    {
        return ::waitFor(std::move(task));
    }

    // The overloads keep order and repeats, so comparing the list checks sorting and duplicates
    // along with the content.
    static QStringList namesOf(const QList<Channel> &channels)
    {
        QStringList names;
        for (const Channel &channel : channels)
            names.append(channel.name);
        return names;
    }
    static QStringList namesOf(const QList<AggregatedChannel> &entries)
    {
        QStringList names;
        for (const AggregatedChannel &entry : entries)
            names.append(entry.name);
        return names;
    }
    static QStringList namesOf(const QList<MovieItem> &items)
    {
        QStringList names;
        for (const MovieItem &item : items)
            names.append(item.name);
        return names;
    }
    static QStringList namesOf(const std::vector<SeriesData> &rows)
    {
        QStringList names;
        for (const SeriesData &row : rows)
            names.append(row.name);
        return names;
    }

private:
    // Counts channels, movies and series together. Times within one table may skip minutes but
    // still rise.
    qint64 m_rowsStored = 0;
};
