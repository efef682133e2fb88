/*
 * Keeps the categories a profile has hidden, deletes their content from the local tables and
 * reconciles the set with the backend. Hiding writes the names and then purges the matching rows;
 * showing removes the names, clears the content cache and has list sources refreshed, since purged
 * rows are gone locally. Neither pushes by itself: the caller does that through syncToBackend. The
 * syncs take a snapshot, exchange it with the backend, apply the answer and purge again. Two
 * pieces of state tie this together: the write ledger protects edits made during a sync, and a
 * stored flag per profile records that a push did not get through.
 */
#include "features/categories/data/hidden_categories_repository.h"

#include "core/concurrency/background_task.h"
#include "core/config/storage_keys.h"
#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/sync/profile_set_requests.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/playlist_repository.h"

#include <QElapsedTimer>
#include <QJsonArray>

namespace {

const QString kCategory = QStringLiteral("HiddenCategories");
// Names bound per statement, well under SQLite's limit of parameters.
constexpr int kNamesPerStatement = 500;

// Describes how purge deletes the content of one type. Table, column and condition are pasted into
// the SQL text unescaped, so they must stay constants of this code and never come from input. The
// condition is appended right after the name list and therefore starts with a space and AND.
struct PurgeTarget {
    QString table;
    QString column;
    QString extraCondition;
    QString label;
    QString logName;
};

// A type without a target gives nullopt, and purge then deletes nothing. The column "group" needs
// its quotes because GROUP is an SQL keyword.
std::optional<PurgeTarget> purgeTargetOf(const QString &contentType)
{
    if (contentType == HiddenCategoriesRepository::kLiveTv)
        return PurgeTarget{QStringLiteral("channels"), QStringLiteral("\"group\""), {}, QStringLiteral("hidden live categories purge"),
                           QStringLiteral("liveTV")};
    if (contentType == HiddenCategoriesRepository::kMovies)
        return PurgeTarget{QStringLiteral("movies"), QStringLiteral("\"group\""), {}, QStringLiteral("hidden movie categories purge"),
                           QStringLiteral("movies")};
    if (contentType == HiddenCategoriesRepository::kSeries)
        // Series mirrored from the server catalogue stay: the catalogue excludes hidden names itself.
        return PurgeTarget{QStringLiteral("series"), QStringLiteral("group_title"), QStringLiteral(" AND catalog_v2_item_id IS NULL"),
                           QStringLiteral("hidden series categories purge"), QStringLiteral("series")};
    return std::nullopt;
}

// An empty name gives a key that ends in the colon and stands for the whole content type;
// showAllCategories notes it and insertAll looks for it.
QString keyOf(const QString &contentType, const QString &name)
{
    return contentType + QLatin1Char(':') + name;
}

// Sets make the comparison of local rows with an answer independent of order and duplicates.
QSet<QString> keysOf(const std::vector<HiddenCategory> &rows)
{
    QSet<QString> keys;
    for (const HiddenCategory &row : rows)
        keys.insert(keyOf(row.contentType, row.categoryName));
    return keys;
}

// The entries must already carry local type names, as toLocalContentType gives them; with backend
// names no key would match those of the rows and each sync would see a change.
QSet<QString> keysOf(const QList<HiddenCategoryEntry> &entries)
{
    QSet<QString> keys;
    for (const HiddenCategoryEntry &entry : entries)
        keys.insert(keyOf(entry.contentType, entry.categoryName));
    return keys;
}

// Translates the type names on the way out; the category names are sent exactly as stored.
QJsonArray wireEntries(const std::vector<HiddenCategory> &rows)
{
    QJsonArray entries;
    for (const HiddenCategory &row : rows)
        entries.append(QJsonObject{{QStringLiteral("contentType"), HiddenCategoriesRepository::toBackendContentType(row.contentType)},
                                   {QStringLiteral("categoryName"), row.categoryName}});
    return entries;
}

QString errorText(const std::exception_ptr &error)
{
    return redactedErrorText(error);
}

} // namespace

HiddenCategoriesRepository::HiddenCategoriesRepository(Dependencies dependencies)
    : m_db(dependencies.db)
    , m_backend(dependencies.backend)
    , m_playlists(dependencies.playlists)
    , m_session(dependencies.session)
    , m_preferences(dependencies.preferences)
{
}

// The inverse of toLocalContentType for the three known types. Others are only changed in case, so
// "podcast" goes out as "PODCAST" and comes back as "podcast", while a local type with capitals
// would come back changed.
QString HiddenCategoriesRepository::toBackendContentType(const QString &localType)
{
    if (localType == kLiveTv)
        return QStringLiteral("LIVE_TV");
    if (localType == kMovies)
        return QStringLiteral("MOVIES");
    if (localType == kSeries)
        return QStringLiteral("SERIES");
    return localType.toUpper();
}

// Compares in upper case, so "movies" and "MOVIES" from the backend give the same local type. An
// empty type stays empty, which pullHiddenCategories uses to drop the entry.
QString HiddenCategoriesRepository::toLocalContentType(const QString &backendType)
{
    const QString upper = backendType.toUpper();
    if (upper == QLatin1String("LIVE_TV"))
        return kLiveTv;
    if (upper == QLatin1String("MOVIES"))
        return kMovies;
    if (upper == QLatin1String("SERIES"))
        return kSeries;
    return backendType.toLower();
}

QString HiddenCategoriesRepository::unsentKey(qint64 profileId) const
{
    return StorageKeys::hiddenCategoriesUnsent(profileId);
}

QCoro::Task<std::vector<HiddenCategory>> HiddenCategoriesRepository::rowsOf(qint64 profileId)
{
    auto job = [profileId](DbSession &s) { return s.select<HiddenCategoriesTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<QSet<QString>> HiddenCategoriesRepository::getHiddenCategories(QString contentType, qint64 profileId)
{
    auto job = [contentType, profileId](DbSession &s) {
        QSet<QString> names;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT category_name FROM hidden_categories WHERE profile_id = ? AND content_type = ?"),
                                         {profileId, contentType}))
            names.insert(row.at(0).toText());
        return names;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<QHash<QString, QSet<QString>>> HiddenCategoriesRepository::getAllHiddenCategories(qint64 profileId)
{
    // The three known types are present from the start, so a caller finds an empty set rather than
    // a missing key.
    QHash<QString, QSet<QString>> all{{kLiveTv, {}}, {kMovies, {}}, {kSeries, {}}};
    for (const HiddenCategory &row : co_await rowsOf(profileId)) {
        // Rows of other types are skipped; without the check, operator[] would add their type to
        // the map.
        if (all.contains(row.contentType))
            all[row.contentType].insert(row.categoryName);
    }
    co_return all;
}

// With `replace` the given entries take the place of the profile's rows; without it they are added
// to them. Removal and insertion share one write job, so the set is not left half replaced between
// two jobs.
QCoro::Task<> HiddenCategoriesRepository::insertAll(qint64 profileId, QList<HiddenCategoryEntry> entries, bool replace,
                                                    QSet<QString> written)
{
    // True for a category changed here since the sync began, either by its own name or by the key
    // of its whole type. If "Action" was shown during the sync, the answer may still list it, but
    // it is neither removed nor inserted.
    const auto keptAsIs = [written](const QString &contentType, const QString &name) {
        return written.contains(keyOf(contentType, name)) || written.contains(keyOf(contentType, QString()));
    };
    auto job = [profileId, entries, replace, keptAsIs](DbSession &s) {
        if (replace) {
            for (const HiddenCategory &row : s.select<HiddenCategoriesTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}))
                if (!keptAsIs(row.contentType, row.categoryName))
                    s.remove<HiddenCategoriesTable>(QStringLiteral("id = ?"), {row.id});
        }
        // The same test as for the removal: without it a category just shown would be hidden again
        // by an older answer. A name that is already in the table is ignored on conflict, so
        // hiding it twice does no harm.
        for (const HiddenCategoryEntry &entry : entries)
            if (!keptAsIs(entry.contentType, entry.categoryName))
                s.insert(HiddenCategoriesCompanion::insert(profileId, entry.contentType, entry.categoryName), OnConflict::ignore);
    };
    co_await m_db.write(std::move(job));
}

// Has to be called before the write it announces, so that a sync about to apply its answer already
// sees the change. Names are noted one by one, which lets the sync still update the other
// categories of the type.
void HiddenCategoriesRepository::noteWrite(qint64 profileId, const QString &contentType, const QStringList &categoryNames)
{
    QStringList keys;
    for (const QString &name : categoryNames)
        keys.append(keyOf(contentType, name));
    m_writes.note(QString::number(profileId), keys);
}

QCoro::Task<> HiddenCategoriesRepository::hideCategory(QString categoryName, QString contentType, qint64 profileId)
{
    const QStringList names{categoryName};
    co_await hideCategories(names, contentType, profileId);
}

// The order matters: the names are noted, then stored, and only then is the content deleted. If
// the purge fails, the names are still stored and a later purgeHiddenContentForProfile deletes
// what is left.
QCoro::Task<> HiddenCategoriesRepository::hideCategories(QStringList categoryNames, QString contentType, qint64 profileId)
{
    if (categoryNames.isEmpty())
        co_return;
    QList<HiddenCategoryEntry> entries;
    for (const QString &name : categoryNames)
        entries.append({contentType, name});
    noteWrite(profileId, contentType, categoryNames);
    co_await insertAll(profileId, entries, false);
    const QSet<QString> names(categoryNames.begin(), categoryNames.end());
    co_await purge(names, contentType, profileId);
    co_await clearLazyCacheWhenEmpty(contentType, profileId);
}

// Clears the content cache of a type once hiding has left the profile no content of that type.
QCoro::Task<> HiddenCategoriesRepository::clearLazyCacheWhenEmpty(QString contentType, qint64 profileId)
{
    if (profileId <= 0)
        co_return;
    // Starts as true so that a content type outside the three branches leaves the cache untouched.
    bool anyLeft = true;
    if (contentType == kLiveTv)
        anyLeft = co_await m_playlists.hasAnyLiveChannels(profileId);
    else if (contentType == kMovies)
        anyLeft = co_await m_playlists.hasAnyMovies(profileId);
    else if (contentType == kSeries)
        anyLeft = co_await m_playlists.hasAnySeries(profileId);
    if (anyLeft)
        co_return;
    co_await m_playlists.clearContentCacheForContentType(contentType, profileId);
    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] content empty after hide -> cleared lazy cache (type=%1, profile=%2)")
                                      .arg(contentType)
                                      .arg(profileId));
}

QCoro::Task<> HiddenCategoriesRepository::showCategory(QString categoryName, QString contentType, qint64 profileId)
{
    const QStringList names{categoryName};
    co_await showCategories(names, contentType, profileId);
}

// Removes the names in one job, then brings their content back. An empty list returns early,
// without clearing the cache or noting anything.
QCoro::Task<> HiddenCategoriesRepository::showCategories(QStringList categoryNames, QString contentType, qint64 profileId)
{
    if (categoryNames.isEmpty())
        co_return;
    auto job = [categoryNames, contentType, profileId](DbSession &s) {
        // Counts rows that were really hidden: showing A and B when only A was hidden gives 1.
        // Zero later spares the refresh of the sources.
        qint64 removed = 0;
        for (const QString &name : categoryNames)
            removed += s.remove<HiddenCategoriesTable>(QStringLiteral("profile_id = ? AND content_type = ? AND category_name = ?"),
                                                       {profileId, contentType, name});
        return removed;
    };
    noteWrite(profileId, contentType, categoryNames);
    const qint64 removed = co_await m_db.write(std::move(job));
    co_await bringBackShown(removed, contentType, profileId);
}

QCoro::Task<> HiddenCategoriesRepository::showAllCategories(QString contentType, qint64 profileId)
{
    auto job = [contentType, profileId](DbSession &s) {
        return s.remove<HiddenCategoriesTable>(QStringLiteral("profile_id = ? AND content_type = ?"), {profileId, contentType});
    };
    // The names to be shown are not known here, so the empty name is noted, which stands for the
    // whole type. A running sync then leaves every category of this type as it is.
    noteWrite(profileId, contentType, {QString()});
    const qint64 removed = co_await m_db.write(std::move(job));
    co_await bringBackShown(removed, contentType, profileId);
}

// The cache is cleared even when no row was removed, but sources are refreshed only if at least
// one category really became visible.
QCoro::Task<> HiddenCategoriesRepository::bringBackShown(qint64 shownCount, QString contentType, qint64 profileId)
{
    co_await m_playlists.clearContentCacheForContentType(contentType, profileId);
    if (shownCount > 0)
        refreshListSourcesOf(profileId);
}

// Finds what a sync has made visible: categories in the old rows that the answer no longer holds.
// With Action and Drama before and only Drama after, Action is shown again, so its type loses its
// cache and the sources are refreshed.
QCoro::Task<> HiddenCategoriesRepository::bringBackShownBySync(std::vector<HiddenCategory> before, QList<HiddenCategoryEntry> after, qint64 profileId)
{
    const QSet<QString> kept = keysOf(after);
    // Collecting types instead of names clears each cache once, however many categories of that
    // type were shown.
    QSet<QString> shownTypes;
    for (const HiddenCategory &row : before) {
        if (!kept.contains(keyOf(row.contentType, row.categoryName)))
            shownTypes.insert(row.contentType);
    }
    for (const QString &contentType : shownTypes)
        co_await m_playlists.clearContentCacheForContentType(contentType, profileId);
    // One refresh after the loop covers all the types, and it comes after the caches have been
    // cleared.
    if (!shownTypes.isEmpty())
        refreshListSourcesOf(profileId);
}

void HiddenCategoriesRepository::refreshListSourcesOf(qint64 profileId)
{
    // Hiding purged the rows of these categories: M3U sources give them back only when refreshed.
    if (profileId > 0)
        m_playlists.refreshListSourcesInBackground(profileId, QStringLiteral("hidden_categories_shown"));
}

// Deletes the profile's content rows whose group is one of the names. Does nothing for a profile
// id of zero or less, or for a content type without a target.
QCoro::Task<> HiddenCategoriesRepository::purge(QSet<QString> names, QString contentType, qint64 profileId)
{
    const std::optional<PurgeTarget> target = purgeTargetOf(contentType);
    if (profileId <= 0 || !target)
        co_return;
    // Blank names are left out, since they would match rows whose group is equally blank and
    // delete content nobody hid by name. The others are kept untrimmed, because the SQL compares
    // them exactly with the stored group.
    QStringList kept;
    for (const QString &name : names) {
        if (!TextSpaces::trimmed(name).isEmpty())
            kept << name;
    }
    if (kept.isEmpty())
        co_return;
    // A QSet has no fixed order; sorting makes the statements and the log line the same for the
    // same names.
    kept.sort();
    const PurgeTarget where = *target;
    auto job = [where, kept, profileId](DbSession &s) {
        qint64 deleted = 0;
        // Splits long lists: 1,200 names become statements of 500, 500 and 200. They run in one
        // job, and their counts are added up.
        for (int start = 0; start < kept.size(); start += kNamesPerStatement) {
            const QStringList chunk = kept.mid(start, kNamesPerStatement);
            // The profile id comes first because its placeholder stands before those of the names
            // in the statement.
            SqlParams params{profileId};
            for (const QString &name : chunk)
                params.push_back(name);
            QStringList marks;
            marks.fill(QStringLiteral("?"), chunk.size());
            // The names are bound, with one question mark each, so quotes in a category name
            // cannot break the SQL. The subquery over playlists limits the deletion to this
            // profile; other profiles keep the same category.
            deleted += s.execute(QStringLiteral("DELETE FROM %1 WHERE playlist_id IN (SELECT id FROM playlists WHERE profile_id = ?) AND %2 IN (%3)%4")
                                     .arg(where.table, where.column, marks.join(QLatin1Char(',')), where.extraCondition),
                                 params);
        }
        return deleted;
    };
    // The write is handed over as a function rather than started here, so that repairingFtsIndexes
    // can run it itself. Repeating it would do no more than delete rows that still match.
    auto action = [this, job]() { return m_db.write(job); };
    const qint64 deleted = co_await m_db.repairingFtsIndexes(where.label, action);
    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] purge %1(%2): deleted %3 rows for groups: %4")
                                      .arg(where.logName)
                                      .arg(profileId)
                                      .arg(deleted)
                                      .arg(kept.join(QStringLiteral(", "))));
}

// The syncs call this even when the set has not changed, so content that arrived for an already
// hidden category since the last purge is deleted too. It reads the names from the table, so a new
// set has to be written before the call.
QCoro::Task<> HiddenCategoriesRepository::purgeHiddenContentForProfile(qint64 profileId)
{
    if (profileId <= 0)
        co_return;
    const QHash<QString, QSet<QString>> all = co_await getAllHiddenCategories(profileId);
    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] purgeHiddenContentForProfile(%1): liveTV=%2, movies=%3, series=%4")
                                      .arg(profileId)
                                      .arg(all.value(kLiveTv).size())
                                      .arg(all.value(kMovies).size())
                                      .arg(all.value(kSeries).size()));
    // Only logs: the loop below still runs, and purge returns at once for an empty set.
    if (all.value(kLiveTv).isEmpty() && all.value(kMovies).isEmpty() && all.value(kSeries).isEmpty())
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] purge: local hidden_categories table is EMPTY - nothing to purge "
                                                     "(sync may not have completed yet)"));
    for (const QString &type : {kLiveTv, kMovies, kSeries})
        co_await purge(all.value(type), type, profileId);
    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] purgeHiddenContentForProfile done"));
}

// Shared by the refresh and the restore, which need opposite behaviour on failure. With
// `swallowErrors` a failed request looks like an empty set, and the restore then changes nothing.
QCoro::Task<QList<HiddenCategoryEntry>> HiddenCategoriesRepository::pullHiddenCategories(QString backendProfileId, QString accessToken,
                                                                                         bool swallowErrors)
{
    QList<HiddenCategoryEntry> entries;
    try {
        const QList<QJsonObject> answer =
            co_await ProfileSetRequests::pull(m_backend, kPath, backendProfileId, accessToken, QStringLiteral("HiddenCategoriesRepository"));
        for (const QJsonObject &object : answer) {
            const HiddenCategoryEntry entry{toLocalContentType(object.value(QStringLiteral("contentType")).toString()),
                                            object.value(QStringLiteral("categoryName")).toString()};
            // An entry without a type or name is skipped, and the rest of the answer is still
            // used.
            if (!entry.contentType.isEmpty() && !entry.categoryName.isEmpty())
                entries.append(entry);
        }
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenCategories] Pull error: ") + errorText(std::current_exception()));
        // The refresh needs the error: taking a failed pull for an empty set would make it delete
        // the local hidden categories.
        if (!swallowErrors)
            throw;
        entries.clear();
    }
    co_return entries;
}

// Sends the whole set and returns the one the backend answers with, in local type names. The
// caller compares that answer with the rows it sent to see whether anything has to change here.
QCoro::Task<QList<HiddenCategoryEntry>> HiddenCategoriesRepository::pushSet(QString backendProfileId, QString accessToken,
                                                                            std::vector<HiddenCategory> rows)
{
    const QJsonObject body{{QStringLiteral("profileId"), backendProfileId}, {QStringLiteral("hiddenCategories"), wireEntries(rows)}};
    const QList<QJsonObject> answer = co_await ProfileSetRequests::push(m_backend, kPath, body, accessToken, QStringLiteral("syncCategories"));
    QList<HiddenCategoryEntry> entries;
    for (const QJsonObject &object : answer) {
        const QJsonValue type = object.value(QStringLiteral("contentType"));
        const QJsonValue name = object.value(QStringLiteral("categoryName"));
        // Stricter than the pull: one malformed entry fails the whole push. The exception leaves
        // before the caller can replace its rows or remove the unsent flag.
        if (!type.isString() || !name.isString())
            throw ParseException(QStringLiteral("syncCategories: an entry lacks its contentType or categoryName"));
        entries.append({toLocalContentType(type.toString()), name.toString()});
    }
    co_return entries;
}

// Brings the backend's set to this device. It normally pulls, unlike syncHiddenCategories, which
// pushes whenever there are local rows. False means either no change or a failure; the log tells
// them apart.
QCoro::Task<bool> HiddenCategoriesRepository::refreshFromBackend(QString backendProfileId, QString accessToken)
{
    QElapsedTimer timer;
    timer.start();
    try {
        const std::optional<qint64> profileId = co_await ProfileSetRequests::localProfileOf(m_db, backendProfileId);
        if (!profileId) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] refreshFromBackend skipped: no local profile for backendId=") +
                                              backendProfileId);
            co_return false;
        }
        // Must be opened before the rows are read: a change made between the snapshot and the
        // answer would otherwise go unnoticed and be overwritten.
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(*profileId));
        const std::vector<HiddenCategory> rows = co_await rowsOf(*profileId);
        QList<HiddenCategoryEntry> remote;
        // The flag means the backend still holds an older set. Pulling now would undo the local
        // changes, so they are sent first and the answer to that push is used.
        if (m_preferences.getBool(unsentKey(*profileId)).value_or(false)) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] refreshFromBackend: profile %1 holds changes the backend has not "
                                                         "received; sending them first")
                                              .arg(*profileId));
            remote = co_await pushSet(backendProfileId, accessToken, rows);
            // Removed only after the push has returned; if it throws, the flag stays and the next
            // refresh tries again.
            m_preferences.remove(unsentKey(*profileId));
        } else {
            remote = co_await pullHiddenCategories(backendProfileId, accessToken, false);
        }
        if (keysOf(rows) == keysOf(remote)) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] refreshFromBackend: no changes (profile=%1 count=%2)")
                                              .arg(*profileId)
                                              .arg(remote.size()));
            co_await purgeHiddenContentForProfile(*profileId);
            co_return false;
        }
        // The set is stored first because the purge reads it from the table. Content of newly
        // hidden categories then goes, and only afterwards are the sources refreshed for those
        // shown again, using the rows read before the change.
        co_await insertAll(*profileId, remote, true, written.written());
        co_await purgeHiddenContentForProfile(*profileId);
        co_await bringBackShownBySync(rows, remote, *profileId);
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] refreshFromBackend applied (profile=%1 localBefore=%2 server=%3) in %4ms")
                                          .arg(*profileId)
                                          .arg(rows.size())
                                          .arg(remote.size())
                                          .arg(timer.elapsed()));
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenCategories] refreshFromBackend failed for backendProfileId=%1: %2")
                                             .arg(backendProfileId, errorText(std::current_exception())));
    }
    co_return false;
}

// Pushes the local rows and applies the answer; with no rows it tries to restore them from the
// backend. True means the answer was applied to the local table.
QCoro::Task<bool> HiddenCategoriesRepository::syncHiddenCategories(QString backendProfileId, QString accessToken)
{
    QElapsedTimer timer;
    timer.start();
    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Starting sync for profile %1 at %2")
                                      .arg(backendProfileId, QDateTime::currentDateTime().toString(Qt::ISODateWithMs)));
    try {
        const std::optional<qint64> profileId = co_await ProfileSetRequests::localProfileOf(m_db, backendProfileId);
        if (!profileId) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Local profile not found for backend ID"));
            co_return false;
        }
        const LocalWriteLedger::Watch written = m_writes.watch(QString::number(*profileId));
        const std::vector<HiddenCategory> rows = co_await rowsOf(*profileId);
        diagnostics().info(kCategory,
                           QStringLiteral("[HiddenCategories] local snapshot before sync: profile=%1 count=%2").arg(*profileId).arg(rows.size()));
        if (rows.empty()) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Local is empty. Attempting restoration from server..."));
            // A separate try, so a failed restore is logged as such and not as an error of the
            // push below.
            try {
                const QList<HiddenCategoryEntry> pulled = co_await pullHiddenCategories(backendProfileId, accessToken, true);
                if (pulled.isEmpty()) {
                    diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Server is also empty. Nothing to restore."));
                    co_return false;
                }
                diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Found %1 categories on server. Restoring...").arg(pulled.size()));
                // No replacement is needed because the table was empty at the snapshot. The ledger
                // is still passed, so a category hidden and shown again in the meantime does not
                // return.
                co_await insertAll(*profileId, pulled, false, written.written());
                diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Restoration completed in %1ms").arg(timer.elapsed()));
                co_await purgeHiddenContentForProfile(*profileId);
                diagnostics().info(kCategory,
                                   QStringLiteral("[HiddenCategories] syncHiddenCategories TOTAL (restore path): %1ms").arg(timer.elapsed()));
                co_return true;
            } catch (...) {
                diagnostics().warning(kCategory,
                                      QStringLiteral("[HiddenCategories] Failed to pull from server: ") + errorText(std::current_exception()));
                co_return false;
            }
        }
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Syncing %1 local categories to server...").arg(rows.size()));
        const QList<HiddenCategoryEntry> answer = co_await pushSet(backendProfileId, accessToken, rows);
        // A finished push also settles changes left over from an earlier failed one, since the
        // whole set is sent each time.
        m_preferences.remove(unsentKey(*profileId));
        if (keysOf(rows) == keysOf(answer)) {
            diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Sync completed (no changes)"));
            co_await purgeHiddenContentForProfile(*profileId);
            co_return false;
        }
        // The same steps in the same order as in refreshFromBackend, with the rows from before the
        // push as the old state.
        co_await insertAll(*profileId, answer, true, written.written());
        co_await purgeHiddenContentForProfile(*profileId);
        co_await bringBackShownBySync(rows, answer, *profileId);
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] Sync completed (changes applied: %1 items)").arg(answer.size()));
        co_return true;
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[HiddenCategories] Sync error: ") + errorText(std::current_exception()));
    }
    co_return false;
}

// Queues a push under the local profile id. The rows are read when it runs, so it sends the set as
// it is then; `trigger` serves only the log line. The lambda captures `this`, so the repository
// has to outlive the queued pushes.
SharedTask<> HiddenCategoriesRepository::syncToBackend(QString backendProfileId, QString trigger, qint64 profileId)
{
    ProfilePushQueue::Push push = [this, backendProfileId, trigger, profileId]() { return runPush(backendProfileId, trigger, profileId); };
    return m_pushes.enqueue(profileId, push);
}

// Does not throw out of the request: each way it can fall short leaves the unsent flag set, so the
// next refreshFromBackend sends the set before it would pull.
QCoro::Task<> HiddenCategoriesRepository::runPush(QString backendProfileId, QString trigger, qint64 profileId)
{
    const QString backendId = TextSpaces::trimmed(backendProfileId);
    if (backendId.isEmpty()) {
        // Without a backend id the change cannot be sent now, so it is remembered; the same holds
        // for the missing token below.
        markUnsent(profileId);
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] syncToBackend skipped: empty backendProfileId"));
        co_return;
    }
    // Read when the push runs, so a sign-out while it waited in the queue is noticed.
    const QString token = m_session.accessToken().value_or(QString());
    if (token.isEmpty()) {
        markUnsent(profileId);
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] syncToBackend skipped: no access token"));
        co_return;
    }
    try {
        const std::vector<HiddenCategory> rows = co_await rowsOf(profileId);
        const QJsonObject body{{QStringLiteral("profileId"), backendId}, {QStringLiteral("hiddenCategories"), wireEntries(rows)}};
        co_await ProfileSetRequests::send(m_backend, kPath, body, token);
        // Comes after the send, so that the flag goes only once the request has succeeded.
        m_preferences.remove(unsentKey(profileId));
        int live = 0;
        int movies = 0;
        int series = 0;
        for (const HiddenCategory &row : rows) {
            // The comparison adds 1 when the type matches and 0 otherwise. Rows of other types
            // were sent too but appear in none of the three counts.
            live += row.contentType == kLiveTv;
            movies += row.contentType == kMovies;
            series += row.contentType == kSeries;
        }
        diagnostics().info(kCategory, QStringLiteral("[HiddenCategories] realtime sync completed (trigger=%1, profile=%2, live=%3, movies=%4, series=%5)")
                                          .arg(trigger)
                                          .arg(profileId)
                                          .arg(live)
                                          .arg(movies)
                                          .arg(series));
    } catch (...) {
        markUnsent(profileId);
        diagnostics().warning(kCategory, QStringLiteral("[HiddenCategories] Real-time sync failed: ") + errorText(std::current_exception()));
    }
}

// Kept in the preferences rather than in memory, where refreshFromBackend looks for it. A
// successful push from any of the three paths removes it.
void HiddenCategoriesRepository::markUnsent(qint64 profileId)
{
    m_preferences.setBool(unsentKey(profileId), true);
}
