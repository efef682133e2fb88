/*
 * Keeps the progress rows of each profile's episodes in the local database and answers what is
 * started, watched or last in a series. Database work is handed to m_db.read or m_db.write as a
 * lambda that captures copies, and its return value comes back through co_await. Saves and watched
 * marks write the row first and queue the push afterwards; removals are queued first and the row
 * is deleted afterwards. The sync and history pointers may be null, and those steps are then
 * skipped. Season progress also takes in later plays from the history; the watched and
 * continue-watching queries do not.
 */
#include "features/history/data/episode_watch_repository.h"

#include "core/database/app_database.h"
#include "core/database/db_session.h"
#include "core/database/tables/episodes_table.h"
#include "core/di/service_locator.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/clock.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/history/data/history_repository.h"
#include "features/history/data/last_played_episode_watch.h"
#include "features/history/data/sync/episode_progress_sync.h"
#include "features/playlist/data/queries/catalog_sql.h"

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("EpisodeWatchRepo"), message);
}

// The placeholders are bound profile first, episode second, although several methods take the
// episode id first. Both are qint64, so swapped values would compile and address another row.
const QString kRowKey = QStringLiteral("profile_id = ? AND episode_id = ?");
// Ids bound per statement, well below SQLite's limit of variables.
constexpr qsizetype kIdSlice = 400;

// The key the account knows the episode's row by, which a replacing save keeps.
std::optional<QString> heldSyncKey(DbSession &session, qint64 profileId, qint64 episodeId)
{
    // A null result becomes no key at all, and the row that replaces this one is then stored
    // without a key as well.
    const SqlValue held = session.scalar(QStringLiteral("SELECT sync_key FROM episode_watch_progress WHERE ") + kRowKey, {profileId, episodeId});
    return held.isNull() ? std::nullopt : std::optional<QString>(held.toText());
}

// The history's play of the episode, in place of the stored one when it is the later.
void takeLaterPlay(QHash<qint64, EpisodeWatchProgressData> &progress, qint64 profileId, qint64 episodeId, const PlaybackProgressData &played)
{
    // On equal times the stored row stays: a play at 20:00 does not replace a row of 20:00, one at
    // 20:05 does.
    const auto stored = progress.constFind(episodeId);
    if (stored != progress.constEnd() && played.lastPlayedAt <= stored->lastPlayedAt)
        return;
    // Starting from a copy keeps the stored fields that are not set below, such as the row id. An
    // episode known to the history alone gets a row built here, which exists in the result only
    // and not in the table.
    EpisodeWatchProgressData row = stored != progress.constEnd() ? *stored : EpisodeWatchProgressData{};
    row.profileId = profileId;
    row.episodeId = episodeId;
    row.position = played.position;
    row.duration = played.duration;
    row.isWatched = played.isWatched;
    row.lastPlayedAt = played.lastPlayedAt;
    progress.insert(episodeId, row);
}

} // namespace

// The repository owns none of the four objects. They must outlive it and also the coroutines it
// has started, which use them again after each suspension.
EpisodeWatchRepository::EpisodeWatchRepository(AppDatabase &db, const Clock &clock, EpisodeProgressSync *sync,
                                               HistoryRepository *history)
    : m_db(db)
    , m_clock(clock)
    , m_sync(sync)
    , m_history(history)
{
}

bool EpisodeWatchRepository::isWatched(qint64 positionSeconds, std::optional<qint64> durationSeconds)
{
    // This also keeps a zero duration out of the division below.
    if (!durationSeconds || *durationSeconds < 1)
        return false;
    // Either test is enough. Of 3000 s, position 2700 is exactly 90 % with 300 s left and does not
    // count, while 2701 does. Of 600 s, position 480 is only 80 % but leaves 120 s and counts. A
    // position past the end leaves a negative rest and counts too.
    return double(positionSeconds) / double(*durationSeconds) * 100.0 > kWatchedPercent ||
           *durationSeconds - positionSeconds <= kWatchedRemainingSeconds;
}

// Tells the sync which episodes are about to change. Callers run it before they await their write,
// so the sync knows of the change while the write is still pending.
void EpisodeWatchRepository::noteWrite(qint64 profileId, const QList<qint64> &episodeIds)
{
    if (m_sync)
        m_sync->noteWrite(profileId, episodeIds);
}

QCoro::Task<> EpisodeWatchRepository::saveEpisodeProgress(qint64 profileId, qint64 episodeId, qint64 positionSeconds,
                                                          std::optional<qint64> durationSeconds, bool syncToBackend)
{
    // The time and the watched state are settled before the first suspension, so the row carries
    // the moment of the call and not the moment the write got its turn.
    const QDateTime now = m_clock.now();
    const bool watched = isWatched(positionSeconds, durationSeconds);
    auto job = [=](DbSession &session) {
        // The key has to be read before the delete, which takes it away with the row. Without this
        // step the new row would no longer be the one the account knows.
        const std::optional<QString> syncKey = heldSyncKey(session, profileId, episodeId);
        session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episodeId});
        EpisodeWatchProgressCompanion row = EpisodeWatchProgressCompanion::insert(profileId, episodeId, positionSeconds);
        row.syncKey = syncKey;
        row.duration = durationSeconds;
        row.isWatched = watched;
        row.lastPlayedAt = now;
        // The watch time follows the latest save. After a finished play, a save at 300 of 3000 s
        // clears both the watched flag and this time.
        row.watchedAt = watched ? std::optional<QDateTime>(now) : std::nullopt;
        session.insert(row);
    };
    noteWrite(profileId, {episodeId});
    co_await m_db.write(std::move(job));
    developerLog(QStringLiteral("Episode progress saved: episodeId=%1, position=%2, watched=%3")
                     .arg(episodeId)
                     .arg(positionSeconds)
                     .arg(watched ? QStringLiteral("true") : QStringLiteral("false")));
    // Queued only once the write has finished, so that the new row is in place when the push is
    // prepared.
    if (m_sync && syncToBackend)
        co_await m_sync->queuePush(profileId, episodeId);
}

// Returns the stored row as it is. Unlike getSeasonProgress it does not look for a later play in
// the history, so the two can differ for one episode.
QCoro::Task<std::optional<EpisodeWatchProgressData>> EpisodeWatchRepository::getEpisodeProgress(qint64 episodeId,
                                                                                                qint64 profileId)
{
    auto read = [=](DbSession &session) {
        return session.selectOne<EpisodeWatchProgressTable>(QStringLiteral("WHERE ") + kRowKey, {profileId, episodeId});
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<QHash<qint64, EpisodeWatchProgressData>> EpisodeWatchRepository::getSeasonProgress(qint64 profileId,
                                                                                               qint64 seasonId)
{
    // Both steps run in one read on one session. The result is keyed by episode id and holds no
    // entry for an episode that neither store knows, so a caller has to take a missing key as not
    // started.
    auto read = [=](DbSession &session) {
        QHash<qint64, EpisodeWatchProgressData> progress;
        for (EpisodeWatchProgressData &row : session.select<EpisodeWatchProgressTable>(
                 QStringLiteral("WHERE profile_id = ? AND episode_id IN (SELECT id FROM episodes WHERE season_id = ?)"),
                 {profileId, seasonId}))
            progress.insert(row.episodeId, std::move(row));
        // Where the history holds a later play (its sync went through, this store's did not), the episode
        // stands where the player resumes it.
        for (const EpisodesData &episode : session.select<EpisodesTable>(QStringLiteral("WHERE season_id = ?"), {seasonId}))
            if (const auto played = HistoryRepository::latestProgressOf(session, profileId, episode.streamUrl, QStringLiteral("EPISODE")))
                takeLaterPlay(progress, profileId, episode.id, *played);
        return progress;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<QSet<qint64>> EpisodeWatchRepository::getWatchedEpisodeIds(qint64 profileId, qint64 seriesId)
{
    // The join gives access to the series id and drops progress rows whose episode is gone.
    // Specials are included here, in contrast to isSeriesFullyWatched.
    auto read = [=](DbSession &session) {
        QSet<qint64> ids;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT ewp.episode_id FROM episode_watch_progress ewp "
                                                              "INNER JOIN episodes e ON e.id = ewp.episode_id "
                                                              "WHERE ewp.profile_id = ? AND ewp.is_watched = 1 AND e.series_id = ?"),
                                               {profileId, seriesId}))
            ids.insert(row.at(0).integer());
        return ids;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<qsizetype> EpisodeWatchRepository::getWatchedEpisodeCount(qint64 profileId, qint64 seriesId)
{
    // Counting the loaded set, instead of running a COUNT of its own, keeps one rule for both
    // methods.
    co_return (co_await getWatchedEpisodeIds(profileId, seriesId)).size();
}

QCoro::Task<bool> EpisodeWatchRepository::isSeriesFullyWatched(qint64 profileId, qint64 seriesId)
{
    // Watched specials stand for no numbered episode: both counts are over the numbered seasons.
    auto read = [=](DbSession &session) {
        // The profile and watched conditions belong in the ON clause. There they leave an
        // unwatched episode in the result with a null ewp.episode_id, which COUNT(*) counts and
        // COUNT(ewp.episode_id) does not. In the WHERE clause they would drop such episodes and
        // both counts would be equal. With ten numbered episodes, nine of them watched, and two
        // watched specials the counts are 10 and 9.
        const std::optional<SqlRow> counts = session.queryOne(
            QStringLiteral("SELECT COUNT(*), COUNT(ewp.episode_id) FROM episodes e INNER JOIN seasons s ON s.id = e.season_id "
                           "LEFT JOIN episode_watch_progress ewp ON ewp.episode_id = e.id AND ewp.profile_id = ? AND ewp.is_watched = 1 "
                           "WHERE e.series_id = ? AND s.season_number >= 1"),
            {profileId, seriesId});
        const qint64 episodes = counts ? counts->at(0).integer() : 0;
        // The test for more than zero comes first for two reasons: a series without numbered
        // episodes would otherwise pass as 0 >= 0, and counts may only be read when the query gave
        // a row.
        return episodes > 0 && counts->at(1).integer() >= episodes;
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<> EpisodeWatchRepository::markEpisodeWatched(qint64 episodeId, bool isWatched, qint64 profileId)
{
    // The progress row changes first. An exception from this step reaches the caller and leaves
    // the history rows untouched.
    if (isWatched)
        co_await markEpisodeProgressWatched(episodeId, profileId);
    else
        co_await removeEpisodeProgress(episodeId, profileId);
    if (!m_history)
        co_return;
    // By now the mark stands in the progress store, so a failure in the history is logged and not
    // passed on: the caller sees the mark as done.
    try {
        co_await m_history->applyEpisodeWatchedMark(episodeId, isWatched, QString::number(profileId));
    } catch (const std::exception &error) {
        developerLog(QStringLiteral("Episode playback rows not updated: episodeId=%1, %2").arg(episodeId).arg(QString::fromUtf8(error.what())));
    }
}

QCoro::Task<> EpisodeWatchRepository::markEpisodeProgressWatched(qint64 episodeId, qint64 profileId)
{
    const QDateTime now = m_clock.now();
    // Only the duration is taken from the old row. An episode that was never played has no row and
    // can be marked all the same.
    const std::optional<EpisodeWatchProgressData> existing = co_await getEpisodeProgress(episodeId, profileId);
    const std::optional<qint64> duration = existing ? existing->duration : std::nullopt;
    auto job = [=](DbSession &session) {
        const std::optional<QString> syncKey = heldSyncKey(session, profileId, episodeId);
        session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episodeId});
        // The position is set to the end: a row at 1200 of 2700 s becomes 2700 of 2700. Without a
        // known duration the position is 0 and the watched flag alone tells that the episode was
        // seen.
        EpisodeWatchProgressCompanion row = EpisodeWatchProgressCompanion::insert(profileId, episodeId, duration.value_or(0));
        row.syncKey = syncKey;
        row.duration = duration;
        // Set directly and not through isWatched, which answers false while the duration is
        // unknown.
        row.isWatched = true;
        row.lastPlayedAt = now;
        row.watchedAt = std::optional<QDateTime>(now);
        session.insert(row);
    };
    noteWrite(profileId, {episodeId});
    co_await m_db.write(std::move(job));
    developerLog(QStringLiteral("Episode marked as watched: episodeId=%1").arg(episodeId));
    // A mark has no switch to keep it on this device, as a save has: with a sync present it is
    // queued each time.
    if (m_sync)
        co_await m_sync->queuePush(profileId, episodeId);
}

QCoro::Task<> EpisodeWatchRepository::removeSeriesProgress(qint64 profileId, qint64 seriesId)
{
    // The ids are collected first so that the queue, the note to the sync and the delete all work
    // on the same fixed list.
    auto read = [=](DbSession &session) {
        QList<qint64> ids;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT ewp.episode_id FROM episode_watch_progress ewp "
                                                              "INNER JOIN episodes e ON e.id = ewp.episode_id "
                                                              "WHERE ewp.profile_id = ? AND e.series_id = ? AND ewp.is_watched = 0"),
                                               {profileId, seriesId}))
            ids.append(row.at(0).integer());
        return ids;
    };
    const QList<qint64> started = co_await m_db.read(std::move(read));
    if (started.isEmpty())
        co_return;
    // The removals are queued while the rows still exist: their keys come from the rows.
    if (m_sync)
        for (const qint64 episode : started)
            co_await m_sync->queueRemoval(profileId, episode);
    auto job = [=](DbSession &session) {
        for (const qint64 episode : started)
            session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episode});
    };
    noteWrite(profileId, started);
    co_await m_db.write(std::move(job));
    developerLog(QStringLiteral("[EpisodeWatchRepo] Removed %1 in-progress episodes for seriesId=%2 from continue watching")
                     .arg(started.size())
                     .arg(seriesId));
}

QCoro::Task<std::vector<EpisodeContinueWatchingData>> EpisodeWatchRepository::getContinueWatchingEpisodes(qint64 profileId,
                                                                                                          std::optional<int> limit)
{
    developerLog(QStringLiteral("[EpisodeWatchRepo] getContinueWatchingEpisodes for profileId=%1").arg(profileId));
    // SQLite returns no rows for LIMIT 0, so a limit below 1 has to leave the clause out to mean
    // all.
    const bool limited = limit && *limit >= 1;
    auto read = [=](DbSession &session) {
        // Values are bound in the order of their placeholders: the profile first, the limit
        // appended last, just as its clause is appended to the text.
        SqlParams params{profileId};
        // The column order is tied to the row.at() indexes below, 0 for the episode id up to 12
        // for the TMDB id. A new column goes at the end, or the indexes after it must be moved.
        QString sql = QStringLiteral(
            "SELECT ewp.episode_id, ewp.position, ewp.duration, ewp.last_played_at, e.cover, e.stream_url, e.episode_number, "
            "s.season_number, ser.id, ser.name, ser.logo, ser.poster_path, ser.tmdb_id "
            "FROM episode_watch_progress ewp INNER JOIN episodes e ON ewp.episode_id = e.id "
            "INNER JOIN seasons s ON e.season_id = s.id INNER JOIN series ser ON e.series_id = ser.id "
            "WHERE ewp.profile_id = ? AND ewp.is_watched = 0 ORDER BY ewp.last_played_at DESC");
        if (limited) {
            sql += QStringLiteral(" LIMIT ?");
            params.emplace_back(qint64(*limit));
        }
        // Keeps null apart from empty text: null becomes no value, empty text stays an empty
        // string.
        const auto text = [](const SqlValue &value) { return value.isNull() ? std::nullopt : std::optional<QString>(value.toText()); };
        std::vector<EpisodeContinueWatchingData> episodes;
        for (const SqlRow &row : session.query(sql, params)) {
            EpisodeContinueWatchingData episode;
            episode.episodeId = row.at(0).integer();
            episode.position = row.at(1).integer();
            episode.duration = row.at(2).isInteger() ? std::optional<qint64>(row.at(2).integer()) : std::nullopt;
            // The column holds whole seconds since 1970, read as UTC.
            episode.lastPlayedAt = QDateTime::fromSecsSinceEpoch(row.at(3).integer(), Qt::UTC);
            episode.episodeCover = text(row.at(4));
            episode.streamUrl = row.at(5).toText();
            // A missing episode or season number becomes 0, which lies below the numbered seasons
            // that start at 1.
            episode.episodeNumber = row.at(6).isInteger() ? row.at(6).integer() : 0;
            episode.seasonNumber = row.at(7).isInteger() ? row.at(7).integer() : 0;
            episode.seriesId = row.at(8).integer();
            episode.seriesName = row.at(9).toText();
            episode.seriesCover = text(row.at(10));
            episode.seriesPosterPath = text(row.at(11));
            // The id is read as text and may not be a number: " 512 " gives 512, while "x512" or
            // empty text leaves the field unset.
            bool numeric = false;
            const qint64 tmdb = row.at(12).toText().trimmed().toLongLong(&numeric);
            episode.seriesTmdbId = numeric ? std::optional<qint64>(tmdb) : std::nullopt;
            episodes.push_back(std::move(episode));
        }
        return episodes;
    };
    std::vector<EpisodeContinueWatchingData> episodes = co_await m_db.read(std::move(read));
    developerLog(QStringLiteral("[EpisodeWatchRepo] Found %1 episodes in progress").arg(episodes.size()));
    co_return episodes;
}

// The item id is taken by value because the coroutine may resume after the caller's string is
// gone.
QCoro::Task<QSet<QString>> EpisodeWatchRepository::getWatchedCatalogEpisodeIds(QString catalogSeriesItemId, qint64 profileId,
                                                                              qint64 seasonNumber)
{
    auto read = [=](DbSession &session) {
        // Progress rows know local episode ids only, so this map leads back from them to the
        // catalogue ids that are returned.
        QHash<qint64, QString> catalogIds;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT id, catalog_v2_episode_id FROM episodes "
                                                              "WHERE catalog_v2_series_item_id = ? AND catalog_v2_season_number = ? "
                                                              "AND catalog_v2_episode_id IS NOT NULL"),
                                               {catalogSeriesItemId, seasonNumber}))
            catalogIds.insert(row.at(0).integer(), row.at(1).toText());
        QSet<QString> watched;
        // Without this return the code would go on to look for progress of no episodes at all.
        if (catalogIds.isEmpty())
            return watched;
        const QList<qint64> episodes = catalogIds.keys();
        // With 900 episodes this runs three times, for 400, 400 and 100 ids; mid() shortens the
        // last slice by itself.
        for (qsizetype start = 0; start < episodes.size(); start += kIdSlice) {
            // The parameters start anew for each slice, with the profile first. idIn is given them
            // to add the ids of the slice, so it has to run before the query.
            SqlParams params{profileId};
            const QString in = CatalogSql::idIn(QStringLiteral("episode_id"), episodes.mid(start, kIdSlice), params);
            // The text ends in AND without a space, so the clause from idIn has to bring its own.
            // Local episodes that share a catalogue id fall together in the set: one watched copy
            // is enough.
            for (const SqlRow &row : session.query(
                     QStringLiteral("SELECT episode_id FROM episode_watch_progress WHERE profile_id = ? AND is_watched = 1 AND") + in, params))
                watched.insert(catalogIds.value(row.at(0).integer()));
        }
        return watched;
    };
    co_return co_await m_db.read(std::move(read));
}

std::unique_ptr<LastPlayedEpisodeWatch> EpisodeWatchRepository::watchLastPlayedCatalogProviderEpisodeId(QString catalogSeriesItemId,
                                                                                                         qint64 profileId)
{
    // The watch belongs to the caller and works on the database itself; the repository keeps no
    // pointer to it.
    return std::make_unique<LastPlayedEpisodeWatch>(m_db, std::move(catalogSeriesItemId), profileId);
}

QCoro::Task<> EpisodeWatchRepository::removeEpisodeProgress(qint64 episodeId, qint64 profileId)
{
    // Queued before the delete, as in removeSeriesProgress, because the key is read from the row.
    // This happens without checking whether the episode has a row.
    if (m_sync)
        co_await m_sync->queueRemoval(profileId, episodeId);
    auto job = [=](DbSession &session) { session.remove<EpisodeWatchProgressTable>(kRowKey, {profileId, episodeId}); };
    noteWrite(profileId, {episodeId});
    co_await m_db.write(std::move(job));
}

QCoro::Task<> EpisodeWatchRepository::restoreRows(qint64 profileId, std::vector<EpisodeWatchProgressData> rows)
{
    // The rows are copied into the job, not moved, because the list is read again below.
    auto write = [rows](DbSession &session) {
        // Presence is judged by the row id over the whole table, not by profile and episode.
        QSet<qint64> present;
        for (const SqlRow &row : session.query(QStringLiteral("SELECT id FROM episode_watch_progress")))
            present.insert(row.at(0).integer());
        QList<qint64> restored;
        // Of the rows 7, 8 and 9 with 8 still in the table, 7 and 9 are inserted. What is returned
        // are their episode ids, which the sync works with, not their row ids.
        for (const EpisodeWatchProgressData &row : rows)
            if (!present.contains(row.id)) {
                session.insert(row);
                restored.append(row.episodeId);
            }
        return restored;
    };
    // Which rows are missing is known only inside the write, and the sync is told before it. So
    // the episodes of all given rows are noted.
    QList<qint64> episodes;
    for (const EpisodeWatchProgressData &row : rows)
        episodes.append(row.episodeId);
    noteWrite(profileId, episodes);
    const QList<qint64> restored = co_await m_db.write(std::move(write));
    // A removal is withdrawn only for a row that was really put back, and only once it is in the
    // table.
    if (m_sync)
        for (const qint64 episode : restored)
            co_await m_sync->withdrawRemoval(profileId, episode);
}

QCoro::Task<bool> EpisodeWatchRepository::isLastEpisodeOfSeries(qint64 episodeId, qint64 seriesId)
{
    // Carries out of the database read either the finished answer or what is needed to ask the
    // catalogue afterwards. Left at its defaults it means not the last episode.
    struct Answer {
        bool last = false;
        // Set for a series of the server catalogue, which lists its own episodes.
        std::optional<QString> catalogItemId;
        QString catalogProfileId;
        CatalogV2EpisodeNumber number;
    };
    auto read = [=](DbSession &session) {
        Answer answer;
        const std::optional<SqlRow> episode = session.queryOne(
            QStringLiteral("SELECT s.season_number, e.episode_number, e.season_id, ser.catalog_v2_item_id, ser.catalog_v2_profile_id "
                           "FROM episodes e INNER JOIN seasons s ON s.id = e.season_id INNER JOIN series ser ON ser.id = e.series_id "
                           "WHERE e.id = ? AND e.series_id = ?"),
            {episodeId, seriesId});
        // An episode that is not in this series, one without a season number and one of season 0
        // all end here as not the last.
        if (!episode || episode->at(0).isNull() || episode->at(0).integer() <= 0)
            return answer;
        // With a catalogue item id the local rows do not decide: they may be fewer than the
        // catalogue lists.
        if (const QString catalogItemId = episode->at(3).toText().trimmed(); !catalogItemId.isEmpty()) {
            answer.catalogItemId = catalogItemId;
            answer.catalogProfileId = episode->at(4).toText();
            // A missing episode number is passed on as -1, so that it is not taken for a listed
            // episode.
            answer.number = {.episodeNumber = episode->at(1).isInteger() ? episode->at(1).integer() : -1,
                             .seasonNumber = episode->at(0).integer()};
            return answer;
        }
        // With seasons 0, 1 and 2, where season 2 ends at episode 8, the tenth episode of season 1
        // stops here because 2 is not 1. Episode 8 of season 2 passes, and the query below finds 8
        // as the highest number.
        const SqlValue lastSeason = session.scalar(
            QStringLiteral("SELECT MAX(season_number) FROM seasons WHERE series_id = ? AND season_number >= 1"), {seriesId});
        if (lastSeason.isNull() || lastSeason.integer() != episode->at(0).integer())
            return answer;
        const SqlValue lastEpisode = session.scalar(
            QStringLiteral("SELECT MAX(episode_number) FROM episodes WHERE series_id = ? AND season_id = ?"),
            {seriesId, episode->at(2)});
        // The null test matters when no episode of the season has a number: the highest number and
        // the episode's own are then both null, which must not count as a match.
        answer.last = !lastEpisode.isNull() && lastEpisode == episode->at(1);
        return answer;
    };
    const Answer answer = co_await m_db.read(std::move(read));
    if (!answer.catalogItemId)
        co_return answer.last;
    const CatalogV2Repository *catalog = serviceLocator().tryGet<CatalogV2Repository>();
    const std::optional<CatalogV2EpisodeNumber> last =
        catalog ? catalog->lastListedEpisode(*answer.catalogItemId, answer.catalogProfileId) : std::nullopt;
    // Without a catalogue service, or with no listed episode, the optional is empty and compares
    // unequal, so the answer is false.
    co_return last == answer.number;
}

QCoro::Task<> EpisodeWatchRepository::markAllSeriesEpisodesAsWatched(qint64 profileId, qint64 seriesId)
{
    const QDateTime now = m_clock.now();
    auto job = [=](DbSession &session) {
        // Rows are read and replaced within one write job. Episodes that were never started have
        // no row and get none here.
        const std::vector<EpisodeWatchProgressData> rows = session.select<EpisodeWatchProgressTable>(
            QStringLiteral("WHERE profile_id = ? AND is_watched = 0 AND episode_id IN (SELECT id FROM episodes WHERE series_id = ?)"),
            {profileId, seriesId});
        // Each row is changed as a copy because the list is read again below. The position is left
        // alone: a row at 1200 of 2700 s stays there and is watched nonetheless.
        for (EpisodeWatchProgressData row : rows) {
            row.isWatched = true;
            row.lastPlayedAt = now;
            row.watchedAt = now;
            // The old row is still in the table, so a plain insert would collide with it. The row
            // goes back whole, which is why no key has to be fetched first as in a save.
            session.insert(row, OnConflict::replace);
        }
        QList<qint64> episodes;
        for (const EpisodeWatchProgressData &row : rows)
            episodes.append(row.episodeId);
        return episodes;
    };
    // The changed episodes are known only to the job, so it returns them and the pushes are queued
    // after the write.
    const QList<qint64> episodes = co_await m_db.write(std::move(job));
    const qsizetype marked = episodes.size();
    if (m_sync)
        for (const qint64 episode : episodes)
            co_await m_sync->queuePush(profileId, episode);
    if (marked > 0)
        developerLog(QStringLiteral("[EpisodeWatchRepo] Marked %1 in-progress episodes as watched for seriesId=%2")
                         .arg(marked)
                         .arg(seriesId));
}

QCoro::Task<bool> EpisodeWatchRepository::syncEpisodeWatchProgress(QString profileId)
{
    // False stands for no local row changed, which holds when there is nothing to sync with.
    if (!m_sync)
        co_return false;
    co_return co_await m_sync->sync(std::move(profileId));
}
