/*
 * Runs the queries and changes on the downloads table as database jobs: a coroutine packs its
 * arguments into a lambda, hands it to `write` or `read` of the database and awaits the result.
 * Lookups by canonical id share one path, in which normalizeCandidates tidies the list,
 * selectAmong fetches the matching rows and `preferred` picks one. A replacement starts in
 * insertReplacing, which renames the completed copies it keeps and points their `replaced_by` at
 * the new row; withdrawReplacement and restoreOrphanedReplacements both undo that renaming through
 * restoreReplaced. Watches hold a query of the same kind and run it again when their table
 * changes.
 */
#include "features/downloads/data/downloads_repository.h"

namespace {

const QString kTable = QStringLiteral("downloads");
// The parentheses belong to the text, which is appended directly after `status IN`.
constexpr auto kActiveStatuses = "('queued', 'downloading', 'paused')";
// Shared by getCompleted and watchCompleted so that both list in the same order. The id settles
// the order of rows completed at the same moment.
constexpr auto kCompletedOfProfile = "WHERE profile_id = ? AND status = 'completed' ORDER BY completed_at DESC, id DESC";

DownloadsRepository::ItemList itemsOf(const std::vector<DownloadRow> &rows)
{
    DownloadsRepository::ItemList items;
    items.reserve(qsizetype(rows.size()));
    for (const DownloadRow &row : rows)
        items.append(DownloadItem::fromRow(row));
    return items;
}

std::optional<DownloadItem> firstItem(const std::optional<DownloadRow> &row)
{
    if (!row)
        return std::nullopt;
    return DownloadItem::fromRow(*row);
}

// Gives one mark per value to bind: 3 becomes `?,?,?` and 0 an empty string. The caller must add
// exactly as many parameters, in the place where the marks stand.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

DownloadsRepository::ItemList selectAmong(DbSession &s, const QStringList &candidates, const QString &itemType,
                                          qint64 profileId, bool completedOnly)
{
    // Parameters are bound by position, so they are added in the order in which their marks appear
    // in the clause. For candidates a and b with `completedOnly` that is profile, type, a, b,
    // prefix, a, b: seven values for seven marks.
    SqlParams params{profileId, itemType};
    for (const QString &candidate : candidates)
        params.emplace_back(candidate);
    // The parenthesis opened before `canonical_id` is closed in both branches below. It keeps the
    // OR added for completed copies inside the profile and item type conditions.
    QString clause = QStringLiteral("WHERE profile_id = ? AND item_type = ? AND (canonical_id IN (%1)")
                         .arg(placeholders(candidates.size()));
    if (completedOnly) {
        // The copy a replacement under way set aside still plays.
        clause += QStringLiteral(" OR (replaced_by IS NOT NULL AND substr(canonical_id, length(? || id || ':') + 1) IN (%1))")
                      .arg(placeholders(candidates.size()));
        // The prefix is bound for `length(? || id || ':')`, which measures what insertReplacing
        // put in front of the id. For row 7 that is the prefix plus `7:`, so the comparison starts
        // at the first character of the original id.
        params.emplace_back(QString::fromLatin1(DownloadItem::kReplacedPrefix));
        for (const QString &candidate : candidates)
            params.emplace_back(candidate);
        // Stands outside the OR group, so a row found under its plain id must be completed as
        // well.
        clause += QStringLiteral(") AND status = 'completed'");
    } else {
        clause += QLatin1Char(')');
    }
    // No ORDER BY: the order of the rows means nothing, and callers leave the choice among them to
    // `preferred`.
    return itemsOf(s.select<DownloadsTable>(clause, params));
}

DownloadsCompanion queuedValues(const QueuedDownload &download)
{
    // A new row starts as queued and without a task id; updateTaskId writes that later, once the
    // row id is known.
    DownloadsCompanion values = DownloadsCompanion::insert(download.profileId, download.itemType, download.canonicalId,
                                                           download.remoteUrl, download.title, download.baseDirectory,
                                                           download.relativeDirectory, download.filename,
                                                           DownloadStatusText::toString(DownloadStatus::queued));
    values.variantLabel = download.variantLabel;
    values.posterPath = download.posterPath;
    values.seriesCanonicalId = download.seriesCanonicalId;
    values.seriesTitle = download.seriesTitle;
    values.seasonNumber = download.seasonNumber;
    values.episodeNumber = download.episodeNumber;
    values.fileSize = download.fileSize;
    values.category = download.category;
    return values;
}

// The copies set aside under `condition` get their identity back; one that would meet another download
// of the item stays set aside, listed and removable.
void restoreReplaced(DbSession &s, const QString &condition, SqlParams params)
{
    // The prefix goes in front of the caller's parameters because its mark, in the SET part, comes
    // before those of `condition`.
    params.insert(params.begin(), SqlValue(QString::fromLatin1(DownloadItem::kReplacedPrefix)));
    // SQLite evaluates the right-hand sides against the old row, so the head cut off is the one
    // built from this row's own id. With OR IGNORE a row whose plain id is taken is skipped whole:
    // it keeps both its prefixed id and its `replaced_by`, and a later call can try again.
    s.execute(QStringLiteral("UPDATE OR IGNORE downloads SET canonical_id = substr(canonical_id, length(? || id || ':') + 1), "
                             "replaced_by = NULL WHERE ") + condition,
              params);
}

} // namespace

DownloadsRepository::DownloadsRepository(AppDatabase &database)
    : m_database(database)
{
}

// Coroutine parameters are taken by value here and in the methods below, because a reference could
// dangle once the coroutine is suspended.
QCoro::Task<qint64> DownloadsRepository::insertQueued(QueuedDownload download)
{
    // A conflicting row is removed rather than updated, so values that queuedValues does not set,
    // such as the task id, do not carry over from it.
    auto job = [download = std::move(download)](DbSession &s) { return s.insert(queuedValues(download), OnConflict::replace); };
    co_return co_await m_database.write(std::move(job));
}

QCoro::Task<> DownloadsRepository::updateTaskId(qint64 id, QString taskId, QString filename)
{
    auto job = [=](DbSession &s) {
        DownloadsCompanion values;
        values.taskId = std::optional<QString>(taskId);
        values.filename = filename;
        return s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_database.write(std::move(job));
}

// Writes just the columns it was given a value for. A caller that sets the completed status should
// also pass `markCompletedAt`, since the completed lists are sorted by that time.
QCoro::Task<> DownloadsRepository::updateStatus(qint64 id, DownloadStatus status, std::optional<QString> errorMessage,
                                                bool markCompletedAt)
{
    auto job = [=](DbSession &s) {
        DownloadsCompanion values;
        values.status = DownloadStatusText::toString(status);
        if (errorMessage)
            values.errorMessage = errorMessage;
        // The time is taken when the job runs, in UTC; without the flag a stored time stays as it
        // is.
        if (markCompletedAt)
            values.completedAt = std::optional<QDateTime>(QDateTime::currentDateTimeUtc());
        return s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_database.write(std::move(job));
}

QCoro::Task<> DownloadsRepository::updateProgress(qint64 id, std::optional<qint64> bytesDownloaded,
                                                  std::optional<qint64> fileSize)
{
    // With neither value there is nothing to write, so no job is started.
    if (!bytesDownloaded && !fileSize)
        co_return;
    auto job = [=](DbSession &s) {
        DownloadsCompanion values;
        // Each value is assigned on its own: a call with just a file size leaves the stored byte
        // count alone, and the other way round.
        if (bytesDownloaded)
            values.bytesDownloaded = *bytesDownloaded;
        if (fileSize)
            values.fileSize = fileSize;
        return s.update(values, QStringLiteral("id = ?"), {id});
    };
    co_await m_database.write(std::move(job));
}

// Names row `id` alone and does not rename copies set aside for it. withdrawReplacement does both
// in one job, and restoreOrphanedReplacements picks up copies whose row has gone.
QCoro::Task<> DownloadsRepository::deleteById(qint64 id)
{
    auto job = [id](DbSession &s) { return s.remove<DownloadsTable>(QStringLiteral("id = ?"), {id}); };
    co_await m_database.write(std::move(job));
}

// Ids without a row are simply missing from the result, and the order is not tied to that of
// `ids`, so match rows by their id and not by position.
QCoro::Task<std::vector<DownloadRow>> DownloadsRepository::rowsById(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return std::vector<DownloadRow>{};
    auto job = [ids](DbSession &s) {
        SqlParams params(ids.cbegin(), ids.cend());
        return s.select<DownloadsTable>(QStringLiteral("WHERE id IN (%1)").arg(placeholders(ids.size())), params);
    };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<qint64> DownloadsRepository::insertReplacing(QueuedDownload download, QList<qint64> keptIds, QList<qint64> droppedIds)
{
    auto job = [download = std::move(download), keptIds, droppedIds](DbSession &s) {
        // The order of these steps matters. The kept rows must be renamed before the insert, which
        // would otherwise replace a completed copy that has the same canonical id; they can be
        // linked only after it, when the new row id exists.
        for (const qint64 id : droppedIds)
            s.remove<DownloadsTable>(QStringLiteral("id = ?"), {id});
        // Putting the row's own id into the new name keeps several copies of one item apart: rows
        // 7 and 9, both `x`, become the prefix followed by `7:x` and by `9:x`.
        for (const qint64 id : keptIds)
            s.execute(QStringLiteral("UPDATE downloads SET canonical_id = ? || id || ':' || canonical_id WHERE id = ?"),
                      {QString::fromLatin1(DownloadItem::kReplacedPrefix), id});
        const qint64 rowId = s.insert(queuedValues(download), OnConflict::replace);
        for (const qint64 id : keptIds)
            s.execute(QStringLiteral("UPDATE downloads SET replaced_by = ? WHERE id = ?"), {rowId, id});
        return rowId;
    };
    co_return co_await m_database.write(std::move(job));
}

QCoro::Task<> DownloadsRepository::withdrawReplacement(qint64 id, std::vector<DownloadRow> dropped)
{
    auto job = [id, dropped = std::move(dropped)](DbSession &s) {
        // The replacing row goes first because it may hold the very canonical id that the copies
        // are about to take back; restoreReplaced would then skip them.
        s.remove<DownloadsTable>(QStringLiteral("id = ?"), {id});
        restoreReplaced(s, QStringLiteral("replaced_by = ?"), {id});
        // Needs the full rows as rowsById read them before the replacement, since insertReplacing
        // has deleted them from the table.
        for (const DownloadRow &row : dropped)
            s.insert(row, OnConflict::replace);
    };
    co_await m_database.write(std::move(job));
}

QCoro::Task<DownloadsRepository::ItemList> DownloadsRepository::replacedBy(qint64 id)
{
    auto job = [id](DbSession &s) { return itemsOf(s.select<DownloadsTable>(QStringLiteral("WHERE replaced_by = ?"), {id})); };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<> DownloadsRepository::restoreOrphanedReplacements()
{
    auto job = [](DbSession &s) {
        // A copy whose replacing row still exists is left alone, so a replacement under way is not
        // disturbed. Here `id` in the subquery is that of a possible replacing row, not of the
        // copy.
        restoreReplaced(s, QStringLiteral("replaced_by IS NOT NULL AND replaced_by NOT IN (SELECT id FROM downloads)"), {});
    };
    co_await m_database.write(std::move(job));
}

QCoro::Task<std::optional<DownloadItem>> DownloadsRepository::findById(qint64 id)
{
    auto job = [id](DbSession &s) { return firstItem(s.selectOne<DownloadsTable>(QStringLiteral("WHERE id = ?"), {id})); };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<std::optional<DownloadItem>> DownloadsRepository::findByTaskId(QString taskId)
{
    auto job = [taskId](DbSession &s) {
        return firstItem(s.selectOne<DownloadsTable>(QStringLiteral("WHERE task_id = ? LIMIT 1"), {taskId}));
    };
    co_return co_await m_database.read(std::move(job));
}

// A list of one candidate, so the id is trimmed like the others and a blank one finds nothing. A
// copy set aside is not found here, because its stored id carries the prefix.
QCoro::Task<std::optional<DownloadItem>> DownloadsRepository::findByCanonical(QString canonicalId, QString itemType,
                                                                              qint64 profileId)
{
    co_return co_await findAmongCandidates({canonicalId}, std::move(itemType), profileId, false);
}

QCoro::Task<std::optional<DownloadItem>>
DownloadsRepository::findByCanonicalCandidates(QStringList candidates, QString itemType, qint64 profileId)
{
    co_return co_await findAmongCandidates(std::move(candidates), std::move(itemType), profileId, false);
}

QCoro::Task<std::optional<DownloadItem>> DownloadsRepository::findAnyCompleted(QStringList candidates,
                                                                               QString itemType, qint64 profileId)
{
    co_return co_await findAmongCandidates(std::move(candidates), std::move(itemType), profileId, true);
}

QCoro::Task<std::optional<DownloadItem>> DownloadsRepository::findAmongCandidates(QStringList candidates,
                                                                                  QString itemType, qint64 profileId,
                                                                                  bool completedOnly)
{
    // Both the query and the choice below use the tidied list; with the raw one, a candidate with
    // spaces around it would match no row in `preferred`.
    const QStringList normalized = normalizeCandidates(candidates);
    // An empty list ends here, before selectAmong would build an IN with nothing in it.
    if (normalized.isEmpty())
        co_return std::nullopt;
    auto job = [=](DbSession &s) { return selectAmong(s, normalized, itemType, profileId, completedOnly); };
    const ItemList rows = co_await m_database.read(std::move(job));
    co_return preferred(rows, normalized);
}

// Covers all profiles, as do hasActiveDownloads and getResumable.
QCoro::Task<DownloadsRepository::ItemList> DownloadsRepository::getActiveDownloads()
{
    auto job = [](DbSession &s) {
        return itemsOf(s.select<DownloadsTable>(QStringLiteral("WHERE status IN ") + QLatin1String(kActiveStatuses)));
    };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<DownloadsRepository::ItemList> DownloadsRepository::getCompleted(qint64 profileId)
{
    auto job = [profileId](DbSession &s) { return itemsOf(s.select<DownloadsTable>(QString::fromLatin1(kCompletedOfProfile), {profileId})); };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<bool> DownloadsRepository::hasActiveDownloads()
{
    auto job = [](DbSession &s) {
        // Asks just whether a row exists: LIMIT 1 lets the search stop at the first match, and no
        // item is built.
        return s.queryOne(QStringLiteral("SELECT 1 FROM downloads WHERE status IN ") +
                          QLatin1String(kActiveStatuses) + QStringLiteral(" LIMIT 1"))
            .has_value();
    };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<DownloadsRepository::ItemList> DownloadsRepository::getResumable()
{
    auto job = [](DbSession &s) {
        // A row that has no task id yet is left out, since there is no engine task to go on with.
        return itemsOf(s.select<DownloadsTable>(QStringLiteral("WHERE status <> 'completed' AND task_id IS NOT NULL")));
    };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<DownloadsRepository::ItemList> DownloadsRepository::getAll(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        return itemsOf(s.select<DownloadsTable>(QStringLiteral("WHERE profile_id = ? ORDER BY created_at DESC, id DESC"), {profileId}));
    };
    co_return co_await m_database.read(std::move(job));
}

QCoro::Task<bool> DownloadsRepository::existsWithTaskId(QString taskId)
{
    auto job = [taskId](DbSession &s) { return s.queryOne(QStringLiteral("SELECT 1 FROM downloads WHERE task_id = ? LIMIT 1"), {taskId}).has_value(); };
    co_return co_await m_database.read(std::move(job));
}

// Takes the size from the newest download of the same address that has one. If the latest row has
// no size and an older one has 700, the result is 700.
QCoro::Task<std::optional<qint64>> DownloadsRepository::knownFileSize(qint64 profileId, QString remoteUrl)
{
    auto job = [=](DbSession &s) -> std::optional<qint64> {
        const SqlValue size = s.scalar(QStringLiteral("SELECT file_size FROM downloads WHERE profile_id = ? AND "
                                                      "remote_url = ? AND file_size > 0 "
                                                      "ORDER BY created_at DESC, id DESC LIMIT 1"),
                                       {profileId, remoteUrl});
        // No matching row yields no integer, which becomes an absent size and not 0.
        if (!size.isInteger())
            return std::nullopt;
        return size.integer();
    };
    co_return co_await m_database.read(std::move(job));
}

std::unique_ptr<DownloadsRepository::ListWatch> DownloadsRepository::watchList(QString clause, SqlParams params)
{
    auto query = [clause = std::move(clause), params = std::move(params)](DbSession &s) {
        return itemsOf(s.select<DownloadsTable>(clause, params));
    };
    // The table name tells the watch which changes concern it; a clause that also read another
    // table would need that one listed too.
    auto watch = std::make_unique<ListWatch>(m_database, QStringList{kTable}, std::move(query));
    watch->start();
    return watch;
}

std::unique_ptr<DownloadsRepository::ListWatch> DownloadsRepository::watchAll(qint64 profileId)
{
    return watchList(QStringLiteral("WHERE profile_id = ? ORDER BY created_at DESC, id DESC"), {profileId});
}

std::unique_ptr<DownloadsRepository::ListWatch> DownloadsRepository::watchActive(qint64 profileId)
{
    // Wider than the statuses of getActiveDownloads: a row in any state other than completed is
    // listed, oldest first.
    return watchList(QStringLiteral("WHERE profile_id = ? AND status <> 'completed' ORDER BY created_at ASC, id ASC"),
                     {profileId});
}

std::unique_ptr<DownloadsRepository::ListWatch> DownloadsRepository::watchCompleted(qint64 profileId)
{
    return watchList(QString::fromLatin1(kCompletedOfProfile), {profileId});
}

std::unique_ptr<WatchedQuery<QSet<qint64>>> DownloadsRepository::watchProfileIds()
{
    auto query = [](DbSession &s) {
        QSet<qint64> ids;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM profiles")))
            ids.insert(row.at(0).integer());
        return ids;
    };
    // Watches `profiles` and not `downloads`, as the result depends on that table alone.
    auto watch = std::make_unique<WatchedQuery<QSet<qint64>>>(m_database, QStringList{QStringLiteral("profiles")}, std::move(query));
    watch->start();
    return watch;
}

std::unique_ptr<DownloadsRepository::ItemWatch> DownloadsRepository::watchByCanonicalCandidates(QStringList candidates,
                                                                                                 qint64 profileId,
                                                                                                 QString itemType)
{
    const QStringList normalized = normalizeCandidates(candidates);
    auto query = [normalized, profileId, itemType](DbSession &s) -> std::optional<DownloadItem> {
        // An empty list still gives a started watch, whose result is no item, so the caller never
        // has to handle a null pointer.
        if (normalized.isEmpty())
            return std::nullopt;
        return preferred(selectAmong(s, normalized, itemType, profileId, false), normalized);
    };
    auto watch = std::make_unique<ItemWatch>(m_database, QStringList{kTable}, std::move(query));
    watch->start();
    return watch;
}

// The order is kept because `preferred` reads it as a ranking: ` b`, `a`, `b`, blank becomes `b`,
// `a`.
QStringList DownloadsRepository::normalizeCandidates(const QStringList &candidates)
{
    QStringList normalized;
    for (const QString &candidate : candidates) {
        const QString trimmed = candidate.trimmed();
        if (!trimmed.isEmpty() && !normalized.contains(trimmed))
            normalized << trimmed;
    }
    return normalized;
}

std::optional<DownloadItem> DownloadsRepository::preferred(const ItemList &rows, const QStringList &candidates)
{
    if (rows.isEmpty())
        return std::nullopt;
    // The rank of a candidate outweighs how its row is stored. With candidates a and b, a
    // set-aside copy whose identity is a wins over a row stored plainly as b; the second pass runs
    // only if the first found no plain row for the same candidate.
    for (const QString &candidate : candidates) {
        for (const DownloadItem &row : rows) {
            if (row.canonicalId == candidate)
                return row;
        }
        for (const DownloadItem &row : rows) {
            if (row.identity() == candidate)
                return row;
        }
    }
    // Reached when no row matches a candidate by either id.
    return rows.constFirst();
}
