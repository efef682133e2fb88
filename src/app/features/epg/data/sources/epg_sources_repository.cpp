/*
 * Lists, watches, saves, hides, deletes, reorders and switches the guide sources of a profile, and
 * hands direct loads on to the guide store. Saving and switching follow one path: write the row,
 * then reload an enabled source, or clear a disabled one and rebuild the merged programmes, and
 * start a push to the account in the background. Clearing and merging are separate steps, joined
 * by the set of channel ids that lost programmes, which the caller has to pass on. Suppressed rows
 * are dropped after the query, because their tokens live in the preferences and not in the table.
 */
#include "features/epg/data/sources/epg_sources_repository.h"

#include "core/database/watched_query.h"
#include "core/errors/state_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/source_login_address.h"
#include "features/epg/data/store/epg_repository.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kLogName = QStringLiteral("EpgSources");
// The id at the end settles ties of priority and creation time, so that two queries over the same
// rows give the same order.
const QString kOrder = QStringLiteral(" ORDER BY priority ASC, created_at ASC, id ASC");

// Shares the lifecycle snapshot's test for a present value, so that comparing two user agents or
// looking for a backend id uses the same idea of absent as the playlist-linked code.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    return EpgAutoSourceSnapshot::present(text);
}

QString pushFailure(const QString &error)
{
    return QStringLiteral("[EpgSources] Background sync failed: ") + error;
}

} // namespace

EpgSourcesRepository::EpgSourcesRepository(Dependencies d, QObject *parent)
    : QObject(parent)
    , m_db(d.db)
    , m_session(d.session)
    , m_backend(d.backend)
    , m_guide(d.guide)
    , m_health(d.health)
    , m_preferences(d.preferences)
    , m_clock(d.clock)
    , m_suppression(d.preferences)
{
}

EpgSourcesRepository::~EpgSourcesRepository() = default;

// Absent columns become a null string or a null date, so readers of the result test for empty
// instead of for an optional. Backend id, version and playlist link are left out.
EpgSource EpgSourcesRepository::sourceFromDb(const EpgSourceRecord &row)
{
    EpgSource source;
    source.id = row.id;
    source.name = row.name;
    source.url = row.url;
    source.enabled = row.enabled;
    source.originType = row.originType;
    source.isAutoManaged = row.isAutoManaged;
    source.userAgent = row.userAgent.value_or(QString());
    source.lastSync = row.lastSync.value_or(QDateTime());
    source.automaticRetryBlockedReason = row.automaticRetryBlockedReason.value_or(QString());
    return source;
}

// Gives a text fit for a log: values may hold logins, so only names leave this function. A query
// of "b=1&a=2&b=3" gives "a,b,b", since repeated names are kept.
QString EpgSourcesRepository::safeQueryKeys(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return QStringLiteral("invalid");
    QStringList names;
    for (const auto &[name, value] : QUrlQuery(parsed).queryItems())
        names << name;
    if (names.isEmpty())
        return QStringLiteral("none");
    std::sort(names.begin(), names.end());
    return names.join(QLatin1Char(','));
}

// Looks the row up by id alone, without a profile. None means that the row is gone, which callers
// must expect after each wait, as a delete may have run meanwhile.
QCoro::Task<std::optional<EpgSourceRecord>> EpgSourcesRepository::getSourceRow(qint64 sourceId)
{
    auto job = [sourceId](DbSession &s) { return s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE id = ?"), {sourceId}); };
    co_return co_await m_db.read(std::move(job));
}

// Suppressed rows are part of the result; a caller that lists sources for the user has to filter
// them.
QCoro::Task<std::vector<EpgSourceRecord>> EpgSourcesRepository::profileRows(qint64 profileId, bool enabledOnly)
{
    const QString clause = QStringLiteral("WHERE profile_id = ?") + (enabledOnly ? QStringLiteral(" AND enabled = 1") : QString()) + kOrder;
    auto job = [clause, profileId](DbSession &s) { return s.select<EpgSourcesTable>(clause, {profileId}); };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<qint64> EpgSourcesRepository::nextPriority(qint64 profileId)
{
    // MAX over no rows is NULL and not an integer, so the first source of a profile gets 0. With
    // priorities 0, 1 and 5 the next one is 6; gaps are not filled.
    auto job = [profileId](DbSession &s) {
        const SqlValue highest = s.scalar(QStringLiteral("SELECT MAX(priority) FROM epg_sources WHERE profile_id = ?"), {profileId});
        return highest.isInteger() ? highest.integer() + 1 : qint64(0);
    };
    co_return co_await m_db.read(std::move(job));
}

// Gives the channels that lost programmes. The merged programmes still show the old state until
// the caller passes this set to rebuildMerged.
QCoro::Task<QSet<qint64>> EpgSourcesRepository::clearSourcePrograms(const EpgSourceRecord &row)
{
    const QList<qint64> channels = co_await m_guide.clearSourcePrograms(row.id, row.profileId);
    co_return QSet<qint64>(channels.begin(), channels.end());
}

QCoro::Task<> EpgSourcesRepository::rebuildMerged(qint64 profileId, QSet<qint64> channelIds)
{
    // No channel lost programmes, so the merged ones are still right and the guide store is not
    // asked at all.
    if (channelIds.isEmpty())
        co_return;
    co_await m_guide.rebuildMergedPrograms(profileId, std::move(channelIds));
}

QCoro::Task<QSet<qint64>> EpgSourcesRepository::deleteSourceRow(EpgSourceRecord row, bool tombstoneWanted)
{
    // The channels have to be collected before the row goes, for they are what the caller needs
    // for the merge.
    const QSet<qint64> channels = co_await clearSourcePrograms(row);
    const std::optional<QString> backendId = trimmedOrNone(row.backendId);
    const QDateTime deletedAt = now();
    // Row and tombstone change in one write job, so that the deletion and the note to tell the
    // backend belong together. A row at version 4 leaves a tombstone at version 5. Without a
    // backend id the account has no copy to delete, and no tombstone is written.
    auto job = [row, backendId, tombstoneWanted, deletedAt](DbSession &s) {
        s.remove<EpgSourcesTable>(QStringLiteral("id = ?"), {row.id});
        if (tombstoneWanted && backendId) {
            auto tombstone = EpgSourceTombstonesCompanion::insert(row.profileId, *backendId);
            tombstone.syncVersion = row.syncVersion + 1;
            tombstone.deletedAt = deletedAt;
            s.insert(tombstone, OnConflict::replace);
        }
    };
    // Noted ahead of the write, so that a sync already under way skips this source even if its
    // answer still lists it.
    if (tombstoneWanted && backendId)
        m_deletes.note(QString::number(row.profileId), *backendId);
    co_await m_db.write(std::move(job));
    co_return channels;
}

// Returns at once. A failed push ends in the log and not with the caller, and drainBackgroundWork
// waits for it.
void EpgSourcesRepository::startPush(qint64 profileId, qint64 sourceId)
{
    m_background.run(pushInBackground(profileId, sourceId), kLogName, pushFailure);
}

// Drops the result of the push, which matters only to the account sync, to get the plain task that
// the background runner is given here.
QCoro::Task<> EpgSourcesRepository::pushInBackground(qint64 profileId, qint64 sourceId)
{
    co_await syncSourceToBackend(profileId, sourceId);
}

void EpgSourcesRepository::startPendingDeletes(qint64 profileId)
{
    m_background.run(syncPendingDeletes(profileId), kLogName, pushFailure);
}

QCoro::Task<QList<EpgSource>> EpgSourcesRepository::getSources(qint64 profileId, bool includeDisabled)
{
    // Runs ahead of the query, so that the list is read after the playlist-linked rows have been
    // brought up to date.
    co_await ensureMigratedForProfile(profileId);
    const QSet<QString> tokens = m_suppression.read(profileId);
    QList<EpgSource> sources;
    for (const EpgSourceRecord &row : co_await profileRows(profileId, !includeDisabled)) {
        if (!EpgSourceSuppression::isSuppressed(row, tokens))
            sources.append(sourceFromDb(row));
    }
    co_return sources;
}

// The caller owns the watch and may destroy it at once; the set-up running in the background holds
// only a guarded pointer to it.
std::unique_ptr<EpgSourcesWatch> EpgSourcesRepository::watchSources(qint64 profileId)
{
    auto watch = std::make_unique<EpgSourcesWatch>();
    m_background.run(runWatch(watch.get(), profileId), kLogName,
                     [](const QString &error) { return QStringLiteral("[EpgSources] watchSources failed: ") + error; });
    return watch;
}

QCoro::Task<> EpgSourcesRepository::runWatch(QPointer<EpgSourcesWatch> target, qint64 profileId)
{
    try {
        co_await ensureMigratedForProfile(profileId);
    } catch (...) {
        // The watch may have been destroyed during the wait, so it is tested before each first use
        // after one. The error is redacted because it may quote an address.
        if (target)
            target->fail(redactedErrorText(std::current_exception()));
        co_return;
    }
    if (!target)
        co_return;
    const QString clause = QStringLiteral("WHERE profile_id = ?") + kOrder;
    auto query = [clause, profileId](DbSession &s) { return s.select<EpgSourcesTable>(clause, {profileId}); };
    EpgSourcesWatch *watch = target.data();
    auto *watched = new WatchedQuery<std::vector<EpgSourceRecord>>(m_db, {QStringLiteral("epg_sources")}, std::move(query), watch);
    EpgSourceSuppression *suppression = &m_suppression;
    // Connected before start, so that the first result is not missed. The tokens are read again at
    // each update, since a source may have been hidden after the watch began. The watch is the
    // context object, so its destruction also ends the connection.
    connect(watched, &WatchedQueryBase::updated, watch, [watch, watched, suppression, profileId] {
        const QSet<QString> tokens = suppression->read(profileId);
        QList<EpgSource> sources;
        for (const EpgSourceRecord &row : *watched->value()) {
            if (!EpgSourceSuppression::isSuppressed(row, tokens))
                sources.append(sourceFromDb(row));
        }
        watch->publish(std::move(sources));
    });
    connect(watched, &WatchedQueryBase::failed, watch, &EpgSourcesWatch::fail);
    watched->start();
}

QCoro::Task<EpgSource> EpgSourcesRepository::saveSource(SourceEdit edit)
{
    // Checks that need no database come first, so that a bad edit changes no row.
    if (edit.profileId < 1)
        throw std::invalid_argument("profileId must be > 0");
    co_await ensureMigratedForProfile(edit.profileId);
    const QString name = edit.name.trimmed();
    // As it is stored: a source's password gives way to its login's mark.
    const QString url = SourceLoginAddress::withoutLogins(edit.url.trimmed());
    const std::optional<QString> userAgent = trimmedOrNone(edit.userAgent);
    if (name.isEmpty() || url.isEmpty())
        throw std::invalid_argument("name and url are required");

    const QDateTime changedAt = now();
    qint64 sourceId = 0;
    // An id that is absent, 0 or negative makes a new manual source, put behind the existing ones
    // by nextPriority.
    if (!edit.id || *edit.id < 1) {
        const qint64 priority = co_await nextPriority(edit.profileId);
        auto values = EpgSourcesCompanion::insert(edit.profileId, name, url);
        values.userAgent = userAgent;
        values.enabled = edit.enabled;
        values.priority = priority;
        values.originType = QStringLiteral("manual");
        values.isAutoManaged = false;
        values.linkedPlaylistId = std::optional<qint64>();
        values.linkedPlaylistBackendId = std::optional<QString>();
        values.updatedAt = std::optional<QDateTime>(changedAt);
        auto job = [values](DbSession &s) { return s.insert(values); };
        sourceId = co_await m_db.write(std::move(job));
    } else {
        sourceId = *edit.id;
        const std::optional<EpgSourceRecord> existing = co_await getSourceRow(sourceId);
        if (!existing)
            throw StateError(QStringLiteral("EPG source %1 not found").arg(sourceId));
        // The playlist decides the address of such a row, so a manual edit is refused here; only
        // the user's own sources reach the update below.
        if (existing->isAutoManaged)
            throw StateError(QStringLiteral("EPG source %1 is managed by its playlist").arg(sourceId));
        // Both sides are compared as stored, so typing the same login again does not count as a
        // new address.
        const bool urlChanged = existing->url.trimmed() != url;
        const bool userAgentChanged = trimmedOrNone(existing->userAgent) != userAgent;
        EpgSourcesCompanion values;
        values.name = name;
        values.url = url;
        values.userAgent = userAgent;
        values.enabled = edit.enabled;
        values.originType = QStringLiteral("manual");
        values.linkedPlaylistId = std::optional<qint64>();
        values.linkedPlaylistBackendId = std::optional<QString>();
        values.isAutoManaged = false;
        values.updatedAt = std::optional<QDateTime>(changedAt);
        // The ETag and the modification date describe the document at the old address. Sent to
        // another one, they could make the server answer "not modified" for a guide that was never
        // loaded.
        if (urlChanged) {
            values.httpEtag = std::optional<QString>();
            values.httpLastModified = std::optional<QString>();
        }
        // The block was earned with the old request. A new address or user agent may succeed, so
        // automatic reloads get another chance; a new name alone keeps the block.
        if (urlChanged || userAgentChanged)
            values.automaticRetryBlockedReason = std::optional<QString>();
        auto job = [values, sourceId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {sourceId}); };
        co_await m_db.write(std::move(job));
    }
    // Read again to get the id and the columns as the database holds them, for a new row as well
    // as for an edited one.
    const std::optional<EpgSourceRecord> saved = co_await getSourceRow(sourceId);
    if (!saved)
        throw StateError(QStringLiteral("EPG source %1 not found").arg(sourceId));
    if (!saved->enabled) {
        const QSet<qint64> cleared = co_await clearSourcePrograms(*saved);
        co_await rebuildMerged(saved->profileId, cleared);
        startPush(saved->profileId, saved->id);
    } else {
        co_await reloadThenPush(saved->profileId, saved->id);
    }
    co_return sourceFromDb(*saved);
}

// Takes one of two ways. A linked row that the caller knows as linked is hidden: it stays, loses
// its programmes and gets no tombstone. Otherwise the row is deleted and the backend is told.
QCoro::Task<> EpgSourcesRepository::deleteSource(qint64 sourceId, bool isAutoManaged)
{
    const std::optional<EpgSourceRecord> row = co_await getSourceRow(sourceId);
    if (!row)
        co_return;
    if (isAutoManaged && row->isAutoManaged) {
        // The tokens go first: the watch is registered on the table and reads them at each update,
        // so the write of the row that follows makes it leave the source out.
        m_suppression.add(row->profileId, EpgSourceSuppression::tokensFor(*row));
        EpgSourcesCompanion values;
        values.updatedAt = std::optional<QDateTime>(now());
        auto job = [values, sourceId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {sourceId}); };
        co_await m_db.write(std::move(job));
        const QSet<qint64> cleared = co_await clearSourcePrograms(*row);
        co_await rebuildMerged(row->profileId, cleared);
        co_return;
    }
    // The playlist would still name this guide after the row is gone, so its guide address is
    // cleared first, and the cached playlist is dropped to match.
    if (row->isAutoManaged && row->linkedPlaylistId) {
        PlaylistsCompanion values;
        values.epgUrl = std::optional<QString>();
        const qint64 playlistId = *row->linkedPlaylistId;
        auto job = [values, playlistId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {playlistId}); };
        co_await m_db.write(std::move(job));
        if (m_playlists.invalidatePlaylistCache)
            m_playlists.invalidatePlaylistCache(playlistId);
    }
    const QSet<qint64> channels = co_await deleteSourceRow(*row, true);
    co_await rebuildMerged(row->profileId, channels);
    startPendingDeletes(row->profileId);
}

// Works out a complete order from a partial list, so that the caller may leave sources out. Rows
// 3, 5, 7 and a wish of 7, 3, 7, 99 give 7, 3, 5 with the priorities 0, 1, 2: the repeat and the
// unknown id are skipped, and the unnamed row follows in its old place.
QCoro::Task<> EpgSourcesRepository::reorderSources(QList<qint64> sourceIds, qint64 profileId)
{
    if (profileId < 1)
        co_return;
    co_await ensureMigratedForProfile(profileId);
    auto read = [profileId](DbSession &s) {
        return s.select<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? ORDER BY priority ASC"), {profileId});
    };
    const std::vector<EpgSourceRecord> rows = co_await m_db.read(std::move(read));
    if (rows.empty())
        co_return;
    QSet<qint64> known;
    for (const EpgSourceRecord &row : rows)
        known.insert(row.id);
    QList<qint64> order;
    for (const qint64 id : sourceIds) {
        if (known.contains(id) && !order.contains(id))
            order.append(id);
    }
    for (const EpgSourceRecord &row : rows) {
        if (!order.contains(row.id))
            order.append(row.id);
    }
    const QDateTime changedAt = now();
    // One job writes all priorities, so the list is renumbered as a whole.
    auto write = [order, changedAt](DbSession &s) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            EpgSourcesCompanion values;
            values.priority = qint64(i);
            values.updatedAt = std::optional<QDateTime>(changedAt);
            s.update(values, QStringLiteral("id = ?"), {order[i]});
        }
    };
    co_await m_db.write(std::move(write));
    // Called without a channel set, unlike after a clear, because a new order can change which
    // source comes first for a channel in any part of the profile.
    co_await m_guide.rebuildMergedPrograms(profileId);
    for (const qint64 id : order)
        startPush(profileId, id);
}

QCoro::Task<> EpgSourcesRepository::setSourceEnabled(qint64 sourceId, bool enabled)
{
    const std::optional<EpgSourceRecord> row = co_await getSourceRow(sourceId);
    if (!row)
        co_return;
    EpgSourcesCompanion values;
    values.enabled = enabled;
    values.updatedAt = std::optional<QDateTime>(now());
    auto job = [values, sourceId](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {sourceId}); };
    co_await m_db.write(std::move(job));
    if (enabled) {
        co_await reloadThenPush(row->profileId, sourceId);
        co_return;
    }
    // The row was read before the write and still says enabled; clearing needs only its id and
    // profile, which have not changed.
    const QSet<qint64> cleared = co_await clearSourcePrograms(*row);
    co_await rebuildMerged(row->profileId, cleared);
    startPush(row->profileId, sourceId);
}

// The push starts after the reload has ended, whether well or not, and the kept exception is
// thrown on afterwards.
QCoro::Task<> EpgSourcesRepository::reloadThenPush(qint64 profileId, qint64 sourceId)
{
    std::exception_ptr failure;
    try {
        co_await reloadEpgSource(sourceId, EpgTelemetryTrigger::sourceConfigured, EpgReloadTrigger::user);
    } catch (...) {
        failure = std::current_exception();
    }
    startPush(profileId, sourceId);
    if (failure)
        std::rethrow_exception(failure);
}

// Goes straight to the guide store with an address instead of a source, so no source row, cooldown
// or running reload is consulted here.
QCoro::Task<> EpgSourcesRepository::loadEpg(QString guideUrl, qint64 profileId, std::optional<QString> userAgent)
{
    QCoro::Task<> loading = m_guide.loadEpg(std::move(guideUrl), profileId, std::move(userAgent));
    co_await std::move(loading);
}

QCoro::Task<QList<qint64>> EpgSourcesRepository::replaceSourcePrograms(qint64 sourceId, qint64 profileId, ProgramsByChannel programs,
                                                                       QSet<qint64> keptChannelIds)
{
    QCoro::Task<QList<qint64>> replacing =
        m_guide.replaceSourcePrograms(sourceId, profileId, std::move(programs), std::move(keptChannelIds));
    co_return co_await std::move(replacing);
}
