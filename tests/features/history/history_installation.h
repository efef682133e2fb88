/*
 * Builds one account home for a test and wraps its stores in blocking steps. The constructor seeds
 * the series, then builds the sync before the episode repository and the backend client before the
 * history repository, because each repository is handed a raw pointer to the object made just
 * before it. The helpers give a job to the database or call a repository and wait for the result,
 * so a test reads as a plain sequence. History writes can leave background work running, so
 * `watch`, `settle` and the destructor drain it explicitly.
 */
#pragma once

// One home of an account on the development backend with its watch history and episode progress
// stores, a series of two episodes known by its TMDB id, and the steps a test plays on it: a play, a
// sync, a TMDB match learnt, the rows it holds.
#include "features/history/data/backend/history_backend_client.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/sync/episode_progress_sync.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include "account_player_home.h"

#include <QMap>

// Takes the database, backend, session, preferences and clock from the base. Two profile ids are
// in play: `localProfileId` keys the local catalogue rows, while `profileId` keys the calls to the
// history.
struct HistoryInstallation : AccountPlayerHome {
    HistoryInstallation(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token)
        : AccountPlayerHome(apiBaseUrl, backendProfileId, token)
    {
        // A series of the profile's source that both installations know by its TMDB id.
        auto job = [profile = localProfileId, playlist = playlistId](DbSession &s) {
            auto series = SeriesCompanion::insert(profile, playlist, QStringLiteral("Dark"));
            series.tmdbId = std::optional<QString>(QStringLiteral("70523"));
            const qint64 seriesId = s.insert(series);
            const qint64 season = s.insert(SeasonsCompanion::insert(profile, seriesId, QStringLiteral("Season 1"), 1));
            std::vector<qint64> episodes;
            // The number goes into both the episode row and its address, so the two rows stay
            // distinct. Ids are collected in the same order, which is why index 0 is episode 1 and
            // index 1 is episode 2.
            for (int number = 1; number <= 2; ++number)
                episodes.push_back(s.insert(EpisodesCompanion::insert(profile, seriesId, season, number, QStringLiteral("Episode"),
                                                                      QStringLiteral("http://provider.test/series/u/p/%1.mkv").arg(number))));
            return std::pair{seriesId, episodes};
        };
        std::vector<qint64> episodeIds;
        // Waits for the whole job before unpacking the pair, so the ids are there when the next
        // lines read them.
        std::tie(seriesId, episodeIds) = ::waitFor(db->write(std::move(job)));
        firstEpisode = episodeIds.at(0);
        secondEpisode = episodeIds.at(1);
        // Made before `episodes`, which receives a raw pointer to it.
        episodeSync = std::make_unique<EpisodeProgressSync>(
            EpisodeProgressSync::Dependencies{.db = *db, .backend = *backend, .session = session, .preferences = preferences, .clock = clock});
        episodes = std::make_unique<EpisodeWatchRepository>(*db, clock, episodeSync.get());
        client = std::make_unique<HistoryBackendClient>(*backend, session);
        // Receives `client` as a raw pointer, so the client must already exist here and must
        // outlive the repository.
        history = std::make_unique<HistoryRepository>(
            HistoryRepository::Dependencies{.db = *db, .preferences = preferences, .clock = clock, .backend = client.get()});
    }
    // Lets the background work of both the history and the episode sync finish while the database,
    // backend and session of the base still exist.
    ~HistoryInstallation()
    {
        ::waitFor(history->drainBackgroundWork());
        ::waitFor(episodeSync->drainBackgroundWork());
        // The repositories go before the objects they were given pointers to. The remaining
        // members are then destroyed in reverse order of declaration, `episodeSync` before
        // `client`, and the base with its database goes last.
        history.reset();
        episodes.reset();
    }

    // Saves one play and returns only when the write and the background work it started are done.
    // The name and the duration are fixed, so a position of 4080 is half of the 8160 seconds
    // whatever the item.
    void watch(const QString &itemId, qint64 position, const QString &type = QStringLiteral("MOVIE"))
    {
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = QStringLiteral("The Matrix");
        write.itemType = type;
        write.positionSeconds = position;
        write.durationSeconds = 8160;
        write.profileId = profileId;
        ::waitFor(history->saveProgress(write));
        ::waitFor(history->drainBackgroundWork());
        // Moves the clock on after every play, so that two calls in a row happen at different
        // times and can be ordered.
        clock.advance(std::chrono::seconds(1));
    }
    // Gives back the outcome of the sync but does not wait for background work started by it;
    // `settle` does that.
    bool sync() { return ::waitFor(history->syncHistory(profileId)); }
    // An empty result means that no row exists for this id and type, while a stored position of 0
    // comes back as 0.
    std::optional<qint64> positionOf(const QString &itemId, const QString &type = QStringLiteral("MOVIE"))
    {
        const std::optional<PlaybackProgressData> row = ::waitFor(history->getProgress(itemId, type, profileId));
        return row ? std::optional<qint64>(row->position) : std::nullopt;
    }
    // Keeps the order in which the repository returns the rows, so a test can check the order as
    // well; `entries` loses it.
    QStringList continueWatching()
    {
        QStringList ids;
        for (const PlaybackProgressData &row : ::waitFor(history->getContinueWatching(profileId)))
            ids << row.itemId;
        return ids;
    }

    // A film of the profile's source; `before` rows first, so that row ids differ between homes.
    qint64 addFilm(const QString &address, std::optional<QString> tmdbId, int before = 0)
    {
        // The parameters are captured by copy because the job is moved into the database call. The
        // two ids are members, so they get copies of their own; a plain `[=]` would reach them
        // through `this`.
        auto job = [=, profile = localProfileId, playlist = playlistId](DbSession &s) {
            // With `before` = 3 in a table without films, Filler 0 to 2 take the first three ids
            // and the film the fourth.
            for (int i = 0; i < before; ++i)
                s.insert(MoviesCompanion::insert(profile, playlist, QStringLiteral("Filler %1").arg(i), QStringLiteral("http://provider.test/f%1.mkv").arg(i)));
            MoviesCompanion film = MoviesCompanion::insert(profile, playlist, QStringLiteral("The Matrix"), address);
            // An empty value leaves the film without a match, which `learnMatch` can supply later.
            film.tmdbId = tmdbId;
            return s.insert(film);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    // An episode of a new series of the profile's source, after `before` episodes of another show.
    qint64 addEpisodeOf(const QString &seriesName, const QString &tmdbId, const QString &address, int before = 0)
    {
        auto job = [=, profile = localProfileId, playlist = playlistId](DbSession &s) {
            // The other show also takes a series row and a season row, so with `before` above 0
            // the ids of the new series and its season shift too, not just that of the episode.
            if (before > 0) {
                const qint64 other = s.insert(SeriesCompanion::insert(profile, playlist, QStringLiteral("Another show")));
                const qint64 season = s.insert(SeasonsCompanion::insert(profile, other, QStringLiteral("Season 1"), 1));
                for (int i = 0; i < before; ++i)
                    s.insert(EpisodesCompanion::insert(profile, other, season, i + 1, QStringLiteral("Other"),
                                                       QStringLiteral("http://provider.test/other/%1.mkv").arg(i)));
            }
            SeriesCompanion series = SeriesCompanion::insert(profile, playlist, seriesName);
            series.tmdbId = std::optional<QString>(tmdbId);
            const qint64 seriesRow = s.insert(series);
            const qint64 season = s.insert(SeasonsCompanion::insert(profile, seriesRow, QStringLiteral("Season 1"), 1));
            // The episode is number 3 of season 1 whatever `before` is; only its row id depends on
            // the rows added earlier.
            return s.insert(EpisodesCompanion::insert(profile, seriesRow, season, 3, QStringLiteral("Episode 3"), address));
        };
        return ::waitFor(db->write(std::move(job)));
    }
    // A live channel of a new source of the profile, stored with the source's login.
    void addSourceChannel(const QString &sourceUrl, const QString &username, const QString &password, const QString &address)
    {
        auto job = [=, profile = localProfileId](DbSession &s) {
            // The login decides the kind of source: an empty `username` gives an M3U source with
            // no login stored, any other name an XTREAM source with both login fields set.
            PlaylistsCompanion source = PlaylistsCompanion::insert(profile, QStringLiteral("Portal"), sourceUrl,
                                                                   username.isEmpty() ? QStringLiteral("M3U") : QStringLiteral("XTREAM"));
            if (!username.isEmpty()) {
                source.username = std::optional<QString>(username);
                source.password = std::optional<QString>(password);
            }
            // The inner insert runs first, as an argument, and its row id ties the channel to the
            // new source.
            s.insert(ChannelsCompanion::insert(profile, s.insert(source), QStringLiteral("M6"), address));
        };
        ::waitFor(db->write(std::move(job)));
    }
    void learnMatch(qint64 film, const QString &tmdbId)
    {
        // Changes the row directly by the id that `addFilm` returned, leaving its other columns
        // alone. The values are bound in the order of the placeholders: the TMDB id first, then
        // the row id.
        auto job = [=](DbSession &s) { s.execute(QStringLiteral("UPDATE movies SET tmdb_id = ? WHERE id = ?"), {tmdbId, film}); };
        ::waitFor(db->write(std::move(job)));
    }
    // Positions of the history's rows by id.
    QMap<QString, qint64> entries()
    {
        // Sorted by item id rather than by time. If two rows shared an id, the later one read
        // would replace the earlier.
        QMap<QString, qint64> found;
        for (const PlaybackProgressData &row : ::waitFor(history->getContinueWatching(profileId)))
            found.insert(row.itemId, row.position);
        return found;
    }
    // A sync, with what it started sent.
    void settle()
    {
        // The result is dropped here, so a test that cares whether the sync succeeded should call
        // `sync` itself.
        sync();
        ::waitFor(history->drainBackgroundWork());
    }

    // The order of these members matters on destruction: `client` is declared before `history` and
    // `episodeSync` before `episodes`, so each pointer's target outlives its user.
    std::unique_ptr<HistoryBackendClient> client;
    std::unique_ptr<HistoryRepository> history;
    std::unique_ptr<EpisodeProgressSync> episodeSync;
    std::unique_ptr<EpisodeWatchRepository> episodes;
    // Row ids of the seeded series and its episodes 1 and 2, filled by the constructor once its
    // write has finished.
    qint64 seriesId = 0;
    qint64 firstEpisode = 0;
    qint64 secondEpisode = 0;
};
