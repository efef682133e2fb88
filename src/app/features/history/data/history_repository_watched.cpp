// The watched side of the history: marks set, cleared and toggled, the watched pages and the keys of
// every watched item.
#include "features/history/data/history_repository.h"

#include "core/database/app_database.h"
#include "core/services/diagnostics_logger.h"
#include "features/history/data/history_item_aliases.h"
#include "features/history/data/watched_item_keys.h"
#include "features/history/domain/history_item_ids.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/profile/data/profile_id_text.h"

using namespace HistoryItemIds;

namespace {

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("HistoryRepo"), message);
}

// Copies a stored row into a full write in which only the watched mark may differ, so that a save
// made just to change the mark carries the position, duration, image and playlist along. The
// profile id comes from the caller, in the text form that saveProgress() takes.
HistoryProgressWrite resaveOf(const PlaybackProgressData &row, const QString &profileId, bool isWatched)
{
    HistoryProgressWrite write;
    write.itemId = row.itemId;
    write.itemName = row.itemName;
    write.itemType = row.itemType;
    write.positionSeconds = row.position;
    write.durationSeconds = row.duration;
    // A row without an image is written with a null string, as the write holds a plain string
    // here.
    write.imageUrl = row.imageUrl.value_or(QString());
    write.playlistId = row.playlistId;
    write.profileId = profileId;
    write.isWatched = isWatched;
    return write;
}

} // namespace

// Picks one of three outcomes from the stored row: none gives a new watched row, a watched row at
// position 0 is removed, and any other row has its mark flipped. A watched film stopped at 1200
// seconds thus becomes unwatched and can still be resumed at 1200.
QCoro::Task<> HistoryRepository::toggleWatched(QString itemId, QString itemType, QString itemName, QString imageUrl, QString profileId,
                                               std::optional<qint64> durationSeconds)
{
    const std::optional<PlaybackProgressData> row = co_await getProgress(itemId, itemType, profileId);
    if (!row) {
        // The name, image and duration given by the caller are used in this branch alone; where a
        // row exists, its own values stand.
        HistoryProgressWrite write;
        write.itemId = itemId;
        write.itemName = itemName;
        write.itemType = itemType;
        write.imageUrl = imageUrl;
        write.profileId = profileId;
        write.durationSeconds = durationSeconds;
        write.isWatched = true;
        co_await saveProgress(write);
    } else if (row->isWatched && row->position <= 0) {
        // At position 0 the mark is all the progress the row tells of. Flipping it would leave an
        // unwatched entry with nothing to resume, so the whole row goes.
        co_await removeFromHistory(row->itemId, row->itemType, profileId);
    } else {
        co_await setWatchedStatus(!row->isWatched, itemId, itemType, profileId);
    }
}

// Reads the row and saves it again with the new mark. It creates nothing: an item without progress
// is logged and left alone, which is why toggleWatched() makes its first row through
// saveProgress() itself.
QCoro::Task<> HistoryRepository::setWatchedStatus(bool isWatched, QString itemId, QString itemType, QString profileId)
{
    const QString type = normalizeItemType(itemType);
    const std::optional<PlaybackProgressData> row = co_await getProgress(itemId, type, profileId);
    if (!row) {
        developerLog(QStringLiteral("?? [HistoryRepo] Cannot set watched status for non-existent progress: %1 (%2)").arg(itemId, type));
        co_return;
    }
    co_await saveProgress(resaveOf(*row, profileId, isWatched));
    developerLog(QStringLiteral("? [HistoryRepo] Watched status updated (isWatched: %1)").arg(isWatched ? QStringLiteral("true") : QStringLiteral("false")));
}

// Brings the progress rows of an episode into line with a mark given by its numeric id. The rows
// may go by several item ids, so each candidate is looked up. Clearing removes the found rows with
// their positions; setting marks those not yet watched and adds no row when none is found.
QCoro::Task<> HistoryRepository::applyEpisodeWatchedMark(qint64 episodeId, bool isWatched, QString profileId)
{
    if (profileId == ProfileIdText::kDefault)
        co_return;
    auto read = [episodeId, profileId](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        const QStringList candidates =
            HistoryItemAliases::candidateItemIds(session, QString::number(episodeId), QStringLiteral("EPISODE"), profile);
        if (candidates.isEmpty())
            return std::vector<PlaybackProgressData>{};
        // The order matters: the profile's placeholder comes first in the text, so its value is in
        // the list before andIn() gets it for the item ids.
        SqlParams params{profile};
        const QString in = CatalogSql::andIn(QStringLiteral("item_id"), candidates, params);
        return session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND item_type = 'EPISODE'") + in, params);
    };
    // The rows are read in full before the first write, so removing or saving one does not disturb
    // the loop.
    for (const PlaybackProgressData &row : co_await m_db.read(std::move(read))) {
        if (!isWatched)
            co_await removeFromHistory(row.itemId, QStringLiteral("EPISODE"), profileId);
        else if (!row.isWatched)
            co_await setWatchedStatus(true, row.itemId, QStringLiteral("EPISODE"), profileId);
    }
}

// Gives the watched films played at or after `since`, newest first. A limit that is missing, zero
// or negative means no limit.
QCoro::Task<std::vector<PlaybackProgressData>> HistoryRepository::getWatchedMoviesSince(QString profileId, std::optional<int> limit,
                                                                                       QDateTime since)
{
    if (profileId == ProfileIdText::kDefault)
        co_return std::vector<PlaybackProgressData>{};
    auto read = [profileId, limit, since](DbSession &session) {
        SqlParams params{ProfileIdText::resolveLocal(session, profileId), since};
        QString where = QStringLiteral("WHERE profile_id = ? AND item_type = 'MOVIE' AND is_watched = 1 AND last_played_at >= ? "
                                       "ORDER BY last_played_at DESC");
        // The LIMIT text and its value are added together, or the placeholders and parameters
        // would no longer match in number.
        if (limit && *limit > 0) {
            where += QStringLiteral(" LIMIT ?");
            params.emplace_back(qint64(*limit));
        }
        return session.select<PlaybackProgressTable>(where, params);
    };
    co_return co_await m_db.read(std::move(read));
}

// Gives one page of watched rows of a single type. A type that normalizes to empty gives no rows,
// and a negative offset is read as 0.
QCoro::Task<std::vector<PlaybackProgressData>> HistoryRepository::getWatchedProgressPage(QString profileId, QString itemType, int offset)
{
    const QString type = normalizeItemType(itemType);
    if (profileId == ProfileIdText::kDefault || type.isEmpty())
        co_return std::vector<PlaybackProgressData>{};
    auto read = [profileId, type, offset](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        // Rows played at the same moment are ordered by id as well. Without that their order could
        // differ between two reads, and a row could show up on two pages or on none.
        return session.select<PlaybackProgressTable>(
            QStringLiteral("WHERE profile_id = ? AND is_watched = 1 AND item_type = ? ORDER BY last_played_at DESC, id DESC LIMIT ? OFFSET ?"),
            {profile, type, qint64(kWatchedPageSize), qint64(std::max(offset, 0))});
    };
    co_return co_await m_db.read(std::move(read));
}

// Counts with the same conditions as getWatchedProgressPage(), so the total fits the pages. A
// change to one filter has to be made in both.
QCoro::Task<qint64> HistoryRepository::getWatchedProgressCount(QString profileId, QString itemType)
{
    const QString type = normalizeItemType(itemType);
    if (profileId == ProfileIdText::kDefault || type.isEmpty())
        co_return 0;
    auto read = [profileId, type](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        return session.scalar(QStringLiteral("SELECT COUNT(id) FROM playback_progress WHERE profile_id = ? AND is_watched = 1 AND item_type = ?"),
                              {profile, type})
            .integer();
    };
    co_return co_await m_db.read(std::move(read));
}

// Collects the keys of the watched items. Unlike in the page and count methods, an empty type here
// means every type rather than no result.
QCoro::Task<QSet<QString>> HistoryRepository::getWatchedItemIds(QString profileId, QString itemType)
{
    if (profileId == ProfileIdText::kDefault) {
        developerLog(QStringLiteral("?? [HistoryRepo] getWatchedItemIds called with default profile; returning empty set."));
        co_return QSet<QString>{};
    }
    const QString type = normalizeItemType(itemType);
    auto read = [profileId, type](DbSession &session) {
        const qint64 profile = ProfileIdText::resolveLocal(session, profileId);
        const auto watched = [&](const QString &ofType) {
            return ofType.isEmpty() ? session.select<PlaybackProgressTable>(QStringLiteral("WHERE profile_id = ? AND is_watched = 1"), {profile})
                                    : session.select<PlaybackProgressTable>(
                                          QStringLiteral("WHERE profile_id = ? AND is_watched = 1 AND item_type = ?"), {profile, ofType});
        };
        // Asked for films, the job also reads the watched channel rows and hands them to collect()
        // apart from the film rows. For other types that list stays empty.
        const std::vector<PlaybackProgressData> channels =
            type == u"MOVIE" ? watched(QStringLiteral("CHANNEL")) : std::vector<PlaybackProgressData>{};
        return WatchedItemKeys::collect(session, profile, type, watched(type), channels);
    };
    co_return co_await m_db.read(std::move(read));
}
