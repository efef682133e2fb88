/*
 * Keeps replay positions in one table, where a row is addressed by profile, playlist, stream and
 * programme start. Each public method first turns the channel into a ReplayKey and stops without
 * touching the database when that fails, then hands a job to the database's read or write. The
 * jobs of save and position also check that the playlist belongs to the profile. Jobs capture
 * their values by copy.
 */
#include "features/player/data/replay_progress_repository.h"

#include "core/database/app_database.h"
#include "core/database/tables/replay_playback_progress_table.h"

#include <algorithm>

namespace {

// The placeholders are bound in the order of ReplayKey::params(), so the two must change together.
const QString kWhereKey = QStringLiteral("profile_id = ? AND playlist_id = ? AND stream_id = ? AND program_start = ?");

struct ReplayKey {
    qint64 profileId;
    qint64 playlistId;
    QString streamId;
    QDateTime programStart;

    SqlParams params() const { return {profileId, playlistId, streamId, programStart}; }
};

std::optional<ReplayKey> keyOf(const Channel &channel, qint64 profileId)
{
    if (profileId < 1 || channel.playlistId < 1 || !channel.replayProgramStart().isValid() ||
        channel.replayStreamId().isNull() || channel.itemType != QLatin1String("REPLAY"))
        return std::nullopt;
    // UTC gives one programme one key: a start of 20:00 at +02:00 and one of 18:00 UTC address the
    // same row.
    return ReplayKey{profileId, channel.playlistId, channel.replayStreamId(), channel.replayProgramStart().toUTC()};
}

bool ownsPlaylist(DbSession &session, const ReplayKey &key)
{
    return session
        .queryOne(QStringLiteral("SELECT 1 FROM playlists WHERE id = ? AND profile_id = ?"),
                  {key.playlistId, key.profileId})
        .has_value();
}

std::optional<QDateTime> archiveEnd(const Channel &channel, const QDateTime &programStart)
{
    if (!channel.catchupDays || *channel.catchupDays < 1)
        return std::nullopt;
    // Seven catch-up days put the end 7 * 86400 = 604800 s after the programme start.
    return programStart.addSecs(*channel.catchupDays * ReplayProgressRepository::kArchiveDaySeconds);
}

bool isExpired(const ReplayPlaybackProgressData &row, const QDateTime &now)
{
    // The end itself counts as expired, which matches the <= of the clean-up in save.
    if (row.expiresAt)
        return !(*row.expiresAt > now);
    return !(row.programStart.addSecs(ReplayProgressRepository::kUndatedRetentionSeconds) > now);
}

} // namespace

ReplayProgressRepository::ReplayProgressRepository(AppDatabase &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{
}

QCoro::Task<> ReplayProgressRepository::save(Channel channel, qint64 durationSeconds, qint64 positionSeconds,
                                             qint64 profileId)
{
    const std::optional<ReplayKey> key = keyOf(channel, profileId);
    if (!key || positionSeconds < 0 || durationSeconds <= 0)
        co_return;
    const QDateTime now = m_clock.now();
    const std::optional<QDateTime> expiresAt = archiveEnd(channel, key->programStart);
    // A position past the end is stored as the duration: 5000 of 3600 becomes 3600, which
    // position() later treats as finished.
    const qint64 position = std::clamp<qint64>(positionSeconds, 0, durationSeconds);
    auto job = [=, key = *key](DbSession &session) {
        if (!ownsPlaylist(session, key))
            return;
        // Once the archive has closed there is nothing left to resume, so the old row goes and no
        // new one is written.
        if (expiresAt && !(*expiresAt > now)) {
            session.remove<ReplayPlaybackProgressTable>(kWhereKey, key.params());
            return;
        }
        session.remove<ReplayPlaybackProgressTable>(
            QStringLiteral("profile_id = ? AND ((expires_at IS NOT NULL AND expires_at <= ?) OR "
                           "(expires_at IS NULL AND program_start <= ?))"),
            {key.profileId, now, now.addSecs(-kUndatedRetentionSeconds)});
        ReplayPlaybackProgressCompanion values = ReplayPlaybackProgressCompanion::insert(
            key.profileId, key.playlistId, key.streamId, key.programStart, position, durationSeconds, now);
        // Stays null when the channel gives no archive length; isExpired and the clean-up above
        // then count from the programme start instead.
        values.expiresAt = expiresAt;
        session.upsert(values);
    };
    co_await m_db.write(std::move(job));
}

QCoro::Task<std::optional<qint64>> ReplayProgressRepository::position(Channel channel, qint64 profileId)
{
    const std::optional<ReplayKey> key = keyOf(channel, profileId);
    if (!key)
        co_return std::nullopt;
    auto read = [key = *key](DbSession &session) -> std::optional<ReplayPlaybackProgressData> {
        if (!ownsPlaylist(session, key))
            return std::nullopt;
        return session.selectOne<ReplayPlaybackProgressTable>(QStringLiteral("WHERE ") + kWhereKey, key.params());
    };
    const std::optional<ReplayPlaybackProgressData> row = co_await m_db.read(std::move(read));
    if (!row)
        co_return std::nullopt;
    // With a duration of 3600 s, 3589 is offered and 3590 is forgotten. A duration below 1 cannot
    // tell whether the programme was finished, so that test is skipped.
    const bool offered = !isExpired(*row, m_clock.now()) && row->position > 0 &&
                         (row->duration < 1 || row->position < row->duration - kFinishedMarginSeconds);
    if (offered)
        co_return row->position;
    auto forget = [key = *key](DbSession &session) {
        session.remove<ReplayPlaybackProgressTable>(kWhereKey, key.params());
    };
    co_await m_db.write(std::move(forget));
    co_return std::nullopt;
}

QCoro::Task<> ReplayProgressRepository::remove(Channel channel, qint64 profileId)
{
    const std::optional<ReplayKey> key = keyOf(channel, profileId);
    if (!key)
        co_return;
    auto job = [key = *key](DbSession &session) {
        session.remove<ReplayPlaybackProgressTable>(kWhereKey, key.params());
    };
    co_await m_db.write(std::move(job));
}
