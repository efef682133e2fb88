/*
 * Keeps the rows of new_episodes_state, the hasNewContent flag of the series and the backend's
 * notifications in step. The list and the count clean up, sync and clean up again before they
 * read. A sync goes through syncBestEffort, which shares a running pull per profile, and
 * pullRemoteUnseen then applies the records one by one. Seen marks of the user are written locally
 * first and sent to the backend afterwards. The change signal comes from the two apply methods
 * only, not from the user's own marks.
 */
#include "features/series/data/new_episodes/new_episodes_detector.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/series/data/new_episodes/new_episodes_remote_repository.h"
#include "features/series/domain/new_episode_notification.h"

namespace {

const QString kCategory = QStringLiteral("NEW_EPISODES");

// A correlated fragment: it refers to the series row of the enclosing statement and holds one
// placeholder for the profile, so each use needs its own bound profile id.
const QString kUnseenOfProfile = QStringLiteral("FROM new_episodes_state n WHERE n.series_id = series.id AND n.profile_id = ? "
                                                "AND n.is_seen = 0");

// Catalogue mirrors first, then the oldest row.
const QString kPlacementOrder = QStringLiteral(" ORDER BY CASE WHEN catalog_v2_item_id IS NOT NULL AND TRIM(catalog_v2_item_id) <> '' "
                                               "THEN 0 ELSE 1 END, id LIMIT 1");

// Must be called inside a catch block, because elsewhere there is no current exception to
// describe.
QString describeCurrent()
{
    return ErrorDescription(std::current_exception()).text;
}

std::optional<NewEpisodesStateData> stateOf(DbSession &s, qint64 profileId, qint64 seriesId)
{
    return s.selectOne<NewEpisodesStateTable>(QStringLiteral("WHERE profile_id = ? AND series_id = ?"), {profileId, seriesId});
}

// Runs inside the caller's write job, next to the change of the notification row, so that the flag
// and the row do not drift apart. Without updatedAt the time of the last content update is left
// out of the update. The profile in the condition keeps series of other profiles untouched.
void flagSeries(DbSession &s, qint64 profileId, qint64 seriesId, bool hasNewContent, std::optional<QDateTime> updatedAt = {})
{
    SeriesCompanion values;
    values.hasNewContent = hasNewContent;
    if (updatedAt)
        values.lastContentUpdate = updatedAt;
    s.update(values, QStringLiteral("id = ? AND profile_id = ?"), {seriesId, profileId});
}

} // namespace

NewEpisodesDetector::NewEpisodesDetector(AppDatabase &db, NewEpisodesSeriesHydrator *hydrator, NewEpisodesRemoteRepository &remote,
                                         Clock &clock)
    : m_db(db)
    , m_hydrator(hydrator)
    , m_remote(remote)
    , m_clock(clock)
{
}

QCoro::Task<std::vector<SeriesData>> NewEpisodesDetector::getSeriesWithNewContent(qint64 profileId, QSet<QString> leftOut)
{
    // The first clean-up drops rows that were already orphaned. The one after the sync catches
    // rows whose series went away while the pull was waiting for the server. All three steps
    // swallow their errors, so the read below runs even when the device is offline.
    co_await cleanUpBestEffort(profileId);
    co_await syncBestEffort(profileId);
    co_await cleanUpBestEffort(profileId);
    auto job = [profileId, leftOut](DbSession &s) {
        // The placeholders are positional, so the order here must follow the SQL text: the profile
        // for the series, the profile for the EXISTS part, whatever the category filter needs, and
        // last the profile for the subquery in ORDER BY. Moving the later push_back before
        // andNotIn would bind the wrong values.
        SqlParams params{profileId, profileId};
        const QString categories = CatalogSql::andNotIn(QStringLiteral("group_title"), leftOut, params);
        params.push_back(profileId);
        // Series with the same latest detection time are ordered by id, which keeps the list
        // stable between reads.
        return s.select<SeriesTable>(QStringLiteral("WHERE profile_id = ? AND EXISTS (SELECT 1 ") + kUnseenOfProfile + QStringLiteral(")")
                                         + categories + QStringLiteral(" ORDER BY (SELECT MAX(n.detected_at) ") + kUnseenOfProfile
                                         + QStringLiteral(") DESC, id"),
                                     params);
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<qint64> NewEpisodesDetector::getUnseenNewContentCount(qint64 profileId, QSet<QString> leftOut)
{
    co_await cleanUpBestEffort(profileId);
    co_await syncBestEffort(profileId);
    co_await cleanUpBestEffort(profileId);
    auto job = [profileId, leftOut](DbSession &s) {
        SqlParams params{profileId, profileId};
        // The column is qualified because this statement joins two tables. The same filter as in
        // getSeriesWithNewContent keeps the count in line with the list.
        const QString categories = CatalogSql::andNotIn(QStringLiteral("series.group_title"), leftOut, params);
        const SqlValue count = s.scalar(QStringLiteral("SELECT COUNT(n.id) FROM new_episodes_state n JOIN series ON series.id = n.series_id "
                                                       "WHERE series.profile_id = ? AND n.profile_id = ? AND n.is_seen = 0")
                                            + categories,
                                        params);
        // An answer that is no integer counts as 0.
        return count.isInteger() ? count.integer() : 0;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<NewEpisodesStateData>> NewEpisodesDetector::getNewEpisodesInfo(qint64 profileId, qint64 seriesId)
{
    auto job = [profileId, seriesId](DbSession &s) { return stateOf(s, profileId, seriesId); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> NewEpisodesDetector::markNewContentAsSeen(qint64 profileId, qint64 seriesId)
{
    // The time is taken before the job is handed over, so waiting for the database does not shift
    // it. applyRemoteUnseen later compares this time with the detection time of incoming
    // notifications.
    const QDateTime now = m_clock.now();
    auto job = [profileId, seriesId, now](DbSession &s) {
        NewEpisodesStateCompanion seen;
        seen.isSeen = true;
        seen.seenAt = std::optional<QDateTime>(now);
        s.update(seen, QStringLiteral("profile_id = ? AND series_id = ?"), {profileId, seriesId});
        // The flag is cleared even when no notification row matched the update above.
        flagSeries(s, profileId, seriesId, false);
        return s.selectOne<SeriesTable>(QStringLiteral("WHERE id = ?"), {seriesId});
    };
    // The series is read back in the same job because the backend addresses it by a key made from
    // TMDB id and name, not by the local row id. The remote mark follows the finished local write,
    // so a lost request leaves the local mark in place.
    const std::optional<SeriesData> series = co_await m_db.write(std::move(job));
    if (series)
        co_await m_remote.markSeen(profileId, newEpisodesSeriesKey(series->tmdbId, series->name));
}

QCoro::Task<int> NewEpisodesDetector::markAllNotificationsAsSeen(qint64 profileId)
{
    const QDateTime now = m_clock.now();
    auto job = [profileId, now](DbSession &s) {
        NewEpisodesStateCompanion seen;
        seen.isSeen = true;
        seen.seenAt = std::optional<QDateTime>(now);
        // Restricting the update to unseen rows keeps the seen time of rows read earlier, and it
        // makes the changed row count the number this method returns.
        const qint64 changed = s.update(seen, QStringLiteral("profile_id = ? AND is_seen = 0"), {profileId});
        SeriesCompanion cleared;
        cleared.hasNewContent = false;
        // Flags are cleared by their own condition, not through the notifications, so a flagged
        // series without a notification row is reset as well.
        s.update(cleared, QStringLiteral("profile_id = ? AND has_new_content = 1"), {profileId});
        return int(changed);
    };
    const int changed = co_await m_db.write(std::move(job));
    // Sent even when nothing was unseen locally, since the backend may hold notifications that
    // were not placed here.
    co_await m_remote.clearAll(profileId);
    co_return changed;
}

QCoro::Task<> NewEpisodesDetector::refreshFromServer(qint64 profileId, bool force)
{
    if (force)
        m_lastSync.remove(profileId);
    co_await syncBestEffort(profileId);
}

void NewEpisodesDetector::syncRemoteUnseenBestEffort(int profileId)
{
    // The lambda captures nothing and takes its values as parameters, because parameters are kept
    // in the coroutine frame while captures would vanish with the temporary lambda at the first
    // suspension. The task is not awaited, and syncBestEffort logs its errors, so none gets lost
    // in it.
    [](NewEpisodesDetector *self, qint64 id) -> QCoro::Task<> { co_await self->syncBestEffort(id); }(this, profileId);
}

QCoro::Task<> NewEpisodesDetector::cleanUpBestEffort(qint64 profileId)
{
    try {
        // A row goes when its series no longer exists or now belongs to a different profile. Rows
        // of other profiles are not looked at.
        auto job = [profileId](DbSession &s) {
            return s.execute(QStringLiteral("DELETE FROM new_episodes_state WHERE profile_id = ? AND NOT EXISTS (SELECT 1 FROM series s "
                                            "WHERE s.id = new_episodes_state.series_id AND s.profile_id = new_episodes_state.profile_id)"),
                             {profileId});
        };
        const qint64 removed = co_await m_db.write(std::move(job));
        if (removed > 0)
            diagnostics().debug(kCategory,
                                QStringLiteral("[NEW_EPISODES] cleanup removed %1 notification(s) whose series is gone").arg(removed));
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[NewEpisodesDetector] Skipping stale notification cleanup: ")
                                             + describeCurrent());
    }
}

QCoro::Task<> NewEpisodesDetector::syncBestEffort(qint64 profileId)
{
    try {
        // A caller that comes while a pull runs waits for it, even inside the throttle window.
        if (const std::optional<SharedTask<>> running = m_syncs.find(profileId)) {
            co_await *running;
            co_return;
        }
        // With a pull at 12:00:00, a call at 12:00:19 returns without asking the server, and one
        // at 12:00:20 pulls again. A profile without an entry pulls at once, which is what a
        // forced refresh relies on.
        const auto last = m_lastSync.constFind(profileId);
        if (last != m_lastSync.cend() && last->secsTo(m_clock.now()) < kSyncThrottle.count())
            co_return;
        // The time is noted before the pull starts, so a pull that fails also holds back the next
        // one and an unreachable server is not asked on every view.
        m_lastSync.insert(profileId, m_clock.now());
        const SharedTask<> pull = m_syncs.run(profileId, [this, profileId] { return pullRemoteUnseen(profileId); });
        co_await pull;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[NewEpisodesDetector] Skipping remote unseen sync: ")
                                             + describeCurrent());
    }
}

QCoro::Task<> NewEpisodesDetector::pullRemoteUnseen(qint64 profileId)
{
    // The detector may be destroyed while this coroutine waits. In this loop the pointer is
    // checked after each await, before a member is used again.
    const QPointer<NewEpisodesDetector> self(this);
    // Unseen records come first: applyRemoteSeen only changes rows that exist locally, so a row
    // created in the first round can still be marked seen in the second.
    for (const bool seen : {false, true}) {
        const std::optional<QList<QJsonObject>> records = co_await m_remote.fetchNewEpisodes(profileId, seen);
        if (!self)
            co_return;
        // A failed fetch gives no list and is treated as an empty one, so the other round still
        // takes place.
        for (const QJsonObject &record : records.value_or(QList<QJsonObject>())) {
            NewEpisodeNotification notification = NewEpisodeNotification::fromJson(record);
            // Copied before the notification is moved away, because the log line in the catch
            // block needs it.
            const QString key = notification.seriesKey;
            // Each record has its own try block, so one that cannot be applied does not stop those
            // after it.
            try {
                if (seen)
                    co_await applyRemoteSeen(profileId, std::move(notification));
                else
                    co_await applyRemoteUnseen(profileId, std::move(notification));
            } catch (...) {
                diagnostics().warning(kCategory, QStringLiteral("[NewEpisodesDetector] Skipping remote notification %1: %2")
                                                     .arg(key, describeCurrent()));
            }
            if (!self)
                co_return;
        }
    }
}

QCoro::Task<std::optional<qint64>> NewEpisodesDetector::resolveLocalSeriesId(qint64 profileId, QString seriesName, QString tmdbId)
{
    auto job = [profileId, seriesName, tmdbId](DbSession &s) -> std::optional<qint64> {
        // The column name is spliced into the statement and must stay one of the fixed names used
        // below. The value comes from the server and is bound as a parameter.
        const auto first = [&](const QString &column, const QString &value) -> std::optional<qint64> {
            const std::optional<SqlRow> row =
                s.queryOne(QStringLiteral("SELECT id FROM series WHERE profile_id = ? AND %1 = ?").arg(column) + kPlacementOrder,
                           {profileId, value});
            return row ? std::optional<qint64>(row->at(0).integer()) : std::nullopt;
        };
        // The name is tried when the TMDB id is empty and also when it matches no row.
        if (!tmdbId.isEmpty()) {
            if (const std::optional<qint64> id = first(QStringLiteral("tmdb_id"), tmdbId))
                return id;
        }
        // Trimming only serves to reject a blank name. The comparison uses the name exactly as it
        // was sent.
        if (!seriesName.trimmed().isEmpty())
            return first(QStringLiteral("name"), seriesName);
        return std::nullopt;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<> NewEpisodesDetector::applyRemoteUnseen(qint64 profileId, NewEpisodeNotification notification)
{
    std::optional<qint64> seriesId = co_await resolveLocalSeriesId(profileId, notification.seriesName, notification.seriesTmdbId);
    bool fromCatalog = false;
    // The hydrator may be null, and it can only search by TMDB id, so a record with just a name is
    // not looked for in the catalogue. An error from it reaches pullRemoteUnseen, which skips this
    // one record.
    if (!seriesId && !notification.seriesTmdbId.isEmpty() && m_hydrator) {
        seriesId = co_await m_hydrator->hydrate(profileId, notification.seriesTmdbId);
        fromCatalog = seriesId.has_value();
    }
    diagnostics().debug(kCategory, QStringLiteral("[NEW_EPISODES] remote %1 -> ").arg(notification.seriesKey)
                                       + (seriesId ? QStringLiteral("series %1%2").arg(*seriesId).arg(fromCatalog ? QStringLiteral(" (from the catalog)")
                                                                                                                   : QString())
                                                   : QStringLiteral("not placed")));
    if (!seriesId)
        co_return;

    const qint64 id = *seriesId;
    const std::optional<NewEpisodesStateData> local = co_await getNewEpisodesInfo(profileId, id);
    // Read here at 10:00 and detected at 09:50 or at exactly 10:00, the news is old and only the
    // server missed the mark, so the mark is repeated and the local row stays seen. Detected at
    // 10:05, it is new and makes the row unseen again. If either time is missing there is nothing
    // to compare, and the record is applied as unseen.
    if (local && local->isSeen && local->seenAt && notification.detectedAt && *notification.detectedAt <= *local->seenAt) {
        diagnostics().debug(kCategory, QStringLiteral("[NEW_EPISODES] remote %1 read here, read sent again").arg(notification.seriesKey));
        // The key is part of the request path, so without one there is no series to name.
        if (!notification.seriesKey.isEmpty())
            co_await m_remote.markSeen(profileId, notification.seriesKey);
        co_return;
    }

    const QDateTime detectedAt = notification.detectedAt.value_or(m_clock.now());
    auto job = [profileId, id, notification, detectedAt](DbSession &s) {
        NewEpisodesStateCompanion values = NewEpisodesStateCompanion::insert(profileId, id, notification.oldEpisodeCount,
                                                                             notification.newEpisodeCount);
        values.isNotified = true;
        values.isSeen = false;
        values.hasNewSeason = notification.hasNewSeason;
        values.detectedAt = detectedAt;
        values.targetSeason = notification.targetSeason;
        // Replacing lets a notification that is pulled again overwrite the row it conflicts with
        // instead of failing.
        s.insert(values, OnConflict::replace);
        flagSeries(s, profileId, id, true, detectedAt);
    };
    co_await m_db.write(std::move(job));
    // The comparison uses the row as it was before the write. If it was unseen with 12 episodes
    // and target season 2 and the record says the same, the views are not notified, although the
    // row is written anew. With 13 episodes, or after the row had been seen, they are.
    const bool unchanged = local && !local->isSeen && local->newEpisodeCount == notification.newEpisodeCount
                        && local->targetSeason == notification.targetSeason;
    if (!unchanged)
        bumpChangeCounter();
}

QCoro::Task<> NewEpisodesDetector::applyRemoteSeen(qint64 profileId, NewEpisodeNotification notification)
{
    // Without a detection time it is impossible to tell which news the seen mark was meant for.
    if (!notification.detectedAt)
        co_return;
    // The hydrator is not asked here: a series without a local row has no notification that could
    // be marked.
    const std::optional<qint64> seriesId = co_await resolveLocalSeriesId(profileId, notification.seriesName, notification.seriesTmdbId);
    if (!seriesId)
        co_return;
    const std::optional<NewEpisodesStateData> local = co_await getNewEpisodesInfo(profileId, *seriesId);
    // For a record detected at 10:00:00, a local row detected at 10:00:01 is still marked. One
    // detected at 10:00:02 counts as newer news and stays unseen.
    if (!local || local->isSeen || local->detectedAt > notification.detectedAt->addSecs(kSeenTolerance.count()))
        co_return;
    const qint64 id = *seriesId;
    const qint64 rowId = local->id;
    // The server's seen time is preferred, as applyRemoteUnseen later measures new detections
    // against it.
    const QDateTime seenAt = notification.seenAt.value_or(m_clock.now());
    auto job = [profileId, id, rowId, seenAt](DbSession &s) {
        NewEpisodesStateCompanion seen;
        seen.isSeen = true;
        seen.seenAt = std::optional<QDateTime>(seenAt);
        s.update(seen, QStringLiteral("id = ?"), {rowId});
        flagSeries(s, profileId, id, false);
    };
    co_await m_db.write(std::move(job));
    // No comparison is needed, since the checks above let only an unseen row get this far.
    bumpChangeCounter();
}

void NewEpisodesDetector::bumpChangeCounter()
{
    // The counter goes up before the signal, so a handler that reads it gets the new value.
    ++m_changeCounter;
    emit changed();
}
