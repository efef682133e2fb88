/*
 * Keeps watch progress and reminders alive when the rows they hang on are replaced and get new
 * ids. `backup` reads them while the old episodes and channels still exist and files them under
 * keys made from content; `restore` builds the same keys from the new rows and inserts the values
 * with the new ids. Between the two calls they wait in memory, per playlist. Entries that find no
 * match stay pending, so a later `restore` can still place them.
 */
#include "features/playlist/data/writing/content_carry_over.h"

#include "core/services/diagnostics_service.h"
#include "core/utils/ecma_regex.h"
#include "domain/catalog/catalog_keys.h"

namespace {

const QString kCategory = QStringLiteral("PlaylistRepository");

// Inner joins: an episode without its season or series row yields no key and is left out.
const QString kEpisodeJoin = QStringLiteral(
    "FROM episodes e JOIN seasons sn ON sn.id = e.season_id JOIN series s ON s.id = e.series_id "
    "WHERE s.playlist_id = ?");

// The two ids are only trimmed, while the name is normalized, since titles vary in case and
// punctuation. Ids of blanks alone count as missing.
QString firstNonEmpty(const QString &a, const QString &b, const QString &name)
{
    const QString first = a.trimmed();
    if (!first.isEmpty())
        return first;
    const QString second = b.trimmed();
    if (!second.isEmpty())
        return second;
    return EpisodeKeys::normalizeTitle(name);
}

// Both directions build their parts here, so stored and new rows are read alike. A season or
// episode number that is not an integer becomes 0.
EpisodeKeyParts partsOf(const SqlRow &row)
{
    EpisodeKeyParts parts;
    parts.seriesXtreamId = row.value(u"series_xtream_id").toText();
    parts.seriesTmdbId = row.value(u"series_tmdb_id").toText();
    parts.seriesName = row.value(u"series_name").toText();
    parts.seasonNumber = row.value(u"season_number").isInteger() ? row.value(u"season_number").integer() : 0;
    parts.episodeNumber = row.value(u"episode_number").isInteger() ? row.value(u"episode_number").integer() : 0;
    parts.streamId = row.value(u"stream_id").toText();
    parts.episodeTmdbId = row.value(u"episode_tmdb_id").toText();
    parts.episodeName = row.value(u"episode_name").toText();
    return parts;
}

// The aliases separate columns that several tables share, such as name and tmdb_id; `partsOf`
// reads the row by these names, so both must change together.
const QString kKeyColumns = QStringLiteral(
    "s.xtream_id AS series_xtream_id, s.tmdb_id AS series_tmdb_id, s.name AS series_name, sn.season_number, "
    "e.episode_number, e.stream_id, e.tmdb_id AS episode_tmdb_id, e.name AS episode_name");

// A null source id is passed on as absent, which is kept distinct from an empty one. The queries
// of `backup` and `restore` must both select the five columns read here.
QString channelKey(const SqlRow &row, qint64 playlistId)
{
    const SqlValue source = row.value(u"source_item_id");
    return CatalogKeys::buildLiveDedupKey(row.value(u"name").toText(), playlistId,
                                          source.isNull() ? std::nullopt : std::optional<QString>(source.toText()),
                                          row.value(u"stream_url").toText(), row.value(u"tvg_id").toText());
}

} // namespace

namespace EpisodeKeys {

// Punctuation goes before blanks are joined, so the gap it leaves collapses too: "A - B" becomes
// "a  b" and then "a_b". "The Office (US)" becomes "the_office_us".
QString normalizeTitle(const QString &title)
{
    static const QRegularExpression dropped = EcmaRegex::compile(uR"([^\w\s])");
    static const QRegularExpression blanks = EcmaRegex::compile(uR"(\s+)");
    QString text = title.toLower();
    text.remove(dropped);
    text.replace(blanks, QStringLiteral("_"));
    return text;
}

// Series 55, season 2, episode 7 with stream id 9001 gives "55:S2E7:9001"; without any ids, "The
// Office (US)" and "Pilot" give "the_office_us:S1E1:pilot". The first filled field wins on each
// side, so an id present in only one of the two lists leads to a different key.
QString createEpisodeKey(const EpisodeKeyParts &parts)
{
    return firstNonEmpty(parts.seriesXtreamId, parts.seriesTmdbId, parts.seriesName) + QStringLiteral(":S")
        + QString::number(parts.seasonNumber) + QStringLiteral("E") + QString::number(parts.episodeNumber)
        + QStringLiteral(":") + firstNonEmpty(parts.streamId, parts.episodeTmdbId, parts.episodeName);
}

} // namespace EpisodeKeys

ContentCarryOver::ContentCarryOver(AppDatabase &db)
    : m_db(db)
{
}

// An entry whose two maps are both empty counts as nothing pending.
bool ContentCarryOver::hasPending(qint64 playlistId) const
{
    const auto it = m_pending.constFind(playlistId);
    return it != m_pending.cend() && (!it->progress.isEmpty() || !it->reminders.isEmpty());
}

QCoro::Task<> ContentCarryOver::backup(qint64 playlistId)
{
    diagnostics().info(kCategory, QStringLiteral("[STATS] Starting episode progress backup for playlist %1").arg(playlistId));
    auto job = [playlistId](DbSession &s) {
        Pending pending;
        const SqlRows progress = s.query(QStringLiteral("SELECT p.*, ") + kKeyColumns
                                             + QStringLiteral(" FROM episode_watch_progress p JOIN episodes e ON e.id = p.episode_id "
                                                              "JOIN seasons sn ON sn.id = e.season_id JOIN series s ON s.id = e.series_id "
                                                              "WHERE s.playlist_id = ?"),
                                         {playlistId});
        for (const SqlRow &row : progress) {
            const EpisodeWatchProgressData stored = s.map<EpisodeWatchProgressTable>(row);
            // The episode id is left unset on purpose, as it names a row that may be gone by then;
            // `restore` fills it in.
            EpisodeWatchProgressCompanion values;
            values.profileId = stored.profileId;
            values.position = stored.position;
            values.duration = stored.duration;
            values.isWatched = stored.isWatched;
            values.lastPlayedAt = stored.lastPlayedAt;
            values.watchedAt = stored.watchedAt;
            QList<EpisodeWatchProgressCompanion> &list = pending.progress[EpisodeKeys::createEpisodeKey(partsOf(row))];
            // Episodes that share a key share one list, which holds one record per profile: a
            // later row replaces the earlier one of the same profile.
            list.removeIf([&](const auto &other) { return other.profileId == values.profileId; });
            list.append(values);
        }
        const SqlRows reminders = s.query(QStringLiteral("SELECT r.*, c.name, c.stream_url, c.source_item_id, c.tvg_id "
                                                         "FROM epg_reminders r JOIN channels c ON c.id = r.channel_id "
                                                         "WHERE c.playlist_id = ?"),
                                          {playlistId});
        for (const SqlRow &row : reminders) {
            EpgReminder stored = s.map<EpgRemindersTable>(row);
            EpgRemindersCompanion values;
            values.profileId = stored.profileId;
            values.programStart = stored.programStart;
            values.programEnd = stored.programEnd;
            values.title = stored.title;
            values.remindAt = stored.remindAt;
            values.action = stored.action;
            values.status = stored.status;
            values.triggeredAt = stored.triggeredAt;
            values.createdAt = stored.createdAt;
            // Nothing is replaced here, because one profile can have several reminders on the same
            // channel.
            pending.reminders[channelKey(row, playlistId)].append(values);
        }
        return pending;
    };
    Pending found = co_await m_db.read(std::move(job));
    // Looked up only after the wait, so no reference into the map is held while other calls may
    // change it.
    Pending &pending = m_pending[playlistId];
    // Progress found now replaces what an earlier backup left under the same key, while reminders
    // are added to those already waiting. Keys found only by the earlier backup stay.
    for (auto it = found.progress.cbegin(); it != found.progress.cend(); ++it)
        pending.progress.insert(it.key(), it.value());
    for (auto it = found.reminders.cbegin(); it != found.reminders.cend(); ++it)
        pending.reminders[it.key()] += it.value();
    diagnostics().info(kCategory, QStringLiteral("[OK] Backed up %1 episode progress records").arg(found.progress.size()));
}

QCoro::Task<> ContentCarryOver::restore(qint64 playlistId)
{
    if (!hasPending(playlistId)) {
        // Drops the empty entry that a backup without any findings leaves behind.
        m_pending.remove(playlistId);
        diagnostics().info(kCategory, QStringLiteral("[STATS] No episode progress to restore for playlist %1").arg(playlistId));
        co_return;
    }
    diagnostics().info(kCategory, QStringLiteral("[STATS] Starting episode progress restoration for playlist %1").arg(playlistId));
    // The job works on its own copy, so `m_pending` is not touched from inside it.
    const Pending pending = m_pending.value(playlistId);
    struct Restored {
        QSet<QString> progressKeys;
        QSet<QString> reminderKeys;
        // Counts inserted rows, not keys: one key with records of two profiles, matched by two
        // episodes, gives 4.
        int progressRows = 0;
    };
    auto job = [playlistId, pending](DbSession &s) {
        Restored done;
        if (!pending.progress.isEmpty()) {
            const SqlRows episodes = s.query(QStringLiteral("SELECT e.id AS episode_id, ") + kKeyColumns + QLatin1Char(' ') + kEpisodeJoin,
                                             {playlistId});
            for (const SqlRow &row : episodes) {
                const QString key = EpisodeKeys::createEpisodeKey(partsOf(row));
                const auto it = pending.progress.constFind(key);
                if (it == pending.progress.cend())
                    continue;
                for (EpisodeWatchProgressCompanion values : *it) {
                    values.episodeId = row.value(u"episode_id").integer();
                    try {
                        // The savepoint limits a failed insert to its own row, so the loop can go
                        // on with the rest. Progress already stored in conflict with this row is
                        // overwritten.
                        s.savepoint([&] { s.insert(values, OnConflict::replace); });
                        ++done.progressRows;
                    } catch (const std::exception &error) {
                        diagnostics().warning(kCategory, QStringLiteral("Failed to restore progress for episode key %1: %2")
                                                             .arg(key, QString::fromUtf8(error.what())));
                    }
                }
                // A matched key counts as handled even if one of its inserts failed, so it is not
                // tried again.
                done.progressKeys.insert(key);
            }
        }
        if (!pending.reminders.isEmpty()) {
            const SqlRows channels = s.query(
                QStringLiteral("SELECT id, name, stream_url, source_item_id, tvg_id FROM channels WHERE playlist_id = ?"), {playlistId});
            for (const SqlRow &row : channels) {
                const QString key = channelKey(row, playlistId);
                const auto it = pending.reminders.constFind(key);
                // Only the first channel with a key receives its reminders; a second one with the
                // same key would make each reminder appear twice. Progress differs here: every
                // matching episode gets it.
                if (it == pending.reminders.cend() || done.reminderKeys.contains(key))
                    continue;
                for (EpgRemindersCompanion values : *it) {
                    values.channelId = row.value(u"id").integer();
                    // No savepoint is used for reminders, so an error here ends the job instead of
                    // being logged and passed over.
                    s.insert(values);
                }
                done.reminderKeys.insert(key);
            }
        }
        return done;
    };
    const Restored restored = co_await m_db.write(std::move(job));
    // Entries are removed only once the write has resolved, and only for the keys it handled; the
    // rest wait for the next `restore`.
    Pending &left = m_pending[playlistId];
    for (const QString &key : restored.progressKeys)
        left.progress.remove(key);
    for (const QString &key : restored.reminderKeys)
        left.reminders.remove(key);
    if (!hasPending(playlistId))
        m_pending.remove(playlistId);
    diagnostics().info(kCategory, QStringLiteral("[OK] Restored %1 / %2 episode progress records")
                                      .arg(restored.progressRows)
                                      .arg(pending.progress.size()));
}
