// The guide sources that follow playlists: the reconciliation that creates the missing ones before every
// read of a profile's sources, and the registration, hand-over, release and re-anchoring of a playlist's
// source as the playlist changes. Every change of these rows runs under the profile's lifecycle lock, one
// at a time in call order; pushes are only started from inside it, never awaited there.
#include "features/epg/data/sources/epg_sources_repository.h"

#include "core/errors/state_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/epg/data/store/epg_repository.h"

namespace {

const QString kLogName = QStringLiteral("EpgSources");
constexpr qsizetype kMaxNameLength = 255;
const QString kGuideSuffix = QStringLiteral(" EPG");
// Oldest first, with the id breaking ties between equal creation times, so a "first match" over
// these rows picks the same one on each run.
const QString kCreationOrder = QStringLiteral(" ORDER BY created_at ASC, id ASC");

using Snapshot = EpgAutoSourceSnapshot;

// The playlist's name and " EPG", kept within the column's length.
QString sourceNameFor(const PlaylistRecord &playlist)
{
    // The name is cut, never the suffix: 255 minus the 4 characters of " EPG" leaves 251, so a
    // 300-character name still yields exactly 255.
    return playlist.name.left(kMaxNameLength - kGuideSuffix.size()) + kGuideSuffix;
}

} // namespace

// This waits for a job queued on the profile's lifecycle lock. Calling it from code already
// holding that lock would wait on itself, which is why callers run it before they enqueue their
// own work. Ids below 1 do nothing.
QCoro::Task<> EpgSourcesRepository::ensureMigratedForProfile(qint64 profileId)
{
    if (profileId < 1)
        co_return;
    const SharedTask<> run = m_reconciliations.run(profileId, [this, profileId] {
        return m_lifecycleLocks.enqueue<void>(profileId, [this, profileId] { return reconcileProfile(profileId); }).task();
    });
    co_await run;
}

// Reading and inserting happen in one write job. New rows are stored locally and no push is
// started from here.
QCoro::Task<> EpgSourcesRepository::reconcileProfile(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        std::vector<PlaylistRecord> playlists;
        for (PlaylistRecord &playlist : s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ?") + kCreationOrder, {profileId})) {
            if (Snapshot::present(playlist.epgUrl))
                playlists.push_back(std::move(playlist));
        }
        if (playlists.empty())
            return;
        const std::vector<EpgSourceRecord> sources =
            s.select<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ?") + kCreationOrder, {profileId});
        // Ends one past the highest priority of all the profile's sources, manual ones included,
        // so new rows sort after them: 0, 4 and 2 give 5, and no sources give 0.
        qint64 priority = 0;
        std::vector<EpgSourceRecord> working;
        for (const EpgSourceRecord &row : sources) {
            priority = std::max(priority, row.priority + 1);
            // Rows without the auto-managed flag are left out, so a manually added source does not
            // stop a playlist from getting its own here.
            if (row.isAutoManaged)
                working.push_back(row);
        }
        for (const PlaylistRecord &playlist : playlists) {
            const QString address = *Snapshot::present(playlist.epgUrl);
            // Rebuilt for each playlist because working grows inside the loop. When two playlists
            // share an address, the first gets a row and the second finds that row serving it and
            // is skipped.
            const Snapshot current(playlists, working);
            if (current.ownSourceOf(playlist) || current.firstServing(address))
                continue;
            auto values = EpgSourcesCompanion::insert(profileId, sourceNameFor(playlist), address);
            values.userAgent = playlist.userAgent;
            values.priority = priority;
            values.enabled = true;
            values.isAutoManaged = true;
            values.originType = Snapshot::originTypeFor(playlist);
            values.linkedPlaylistId = std::optional<qint64>(playlist.id);
            values.linkedPlaylistBackendId = playlist.backendId;
            // Sync state and timestamps are copied from the playlist rather than set to now, so a
            // reconciled row does not look like a fresh change.
            values.lastSync = playlist.lastSync;
            values.syncVersion = playlist.syncVersion;
            values.updatedAt = playlist.updatedAt;
            values.createdAt = playlist.createdAt;
            const qint64 id = s.insert(values);
            // Reads the row back so that later playlists are compared with what was stored,
            // including columns not set above.
            if (auto inserted = s.selectOne<EpgSourcesTable>(QStringLiteral("WHERE id = ?"), {id}))
                working.push_back(std::move(*inserted));
            ++priority;
        }
    };
    co_await m_db.write(std::move(job));
}

// The snapshot is a copy and does not follow later writes. Load it inside the lifecycle lock when
// decisions depend on it, and again after changing rows.
QCoro::Task<EpgAutoSourceSnapshot> EpgSourcesRepository::loadLifecycleSnapshot(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        return Snapshot(s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ?") + kCreationOrder, {profileId}),
                        s.select<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ?") + kCreationOrder, {profileId}));
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<EpgSource>> EpgSourcesRepository::upsertAutoManagedSourceForPlaylistRow(PlaylistRecord playlist,
                                                                                                  QString originType,
                                                                                                  std::optional<QString> guideUrl,
                                                                                                  std::optional<QString> userAgent)
{
    co_await ensureMigratedForProfile(playlist.profileId);
    const SharedTask<std::optional<EpgSourceRecord>> resolution = m_lifecycleLocks.enqueue<std::optional<EpgSourceRecord>>(
        playlist.profileId, [this, playlist, originType, guideUrl, userAgent] {
            return resolvePlaylistSource(playlist, originType, guideUrl, userAgent);
        });
    const std::optional<EpgSourceRecord> row = co_await resolution;
    co_return row ? std::optional<EpgSource>(sourceFromDb(*row)) : std::nullopt;
}

// Cases are tried in order: no address, own source already at the address, own source at another
// address, a source that already serves the address, and last a new row. Must run under the
// lifecycle lock. An empty result means the playlist has no guide address.
QCoro::Task<std::optional<EpgSourceRecord>> EpgSourcesRepository::resolvePlaylistSource(PlaylistRecord playlist, QString originType,
                                                                                        std::optional<QString> guideUrl,
                                                                                        std::optional<QString> userAgent)
{
    // A guideUrl that is set wins even if nothing usable is left of it; there is no second try
    // with the playlist's stored address. The user agent below follows the same rule.
    const std::optional<QString> address = Snapshot::present(guideUrl ? guideUrl : playlist.epgUrl);
    std::optional<Snapshot> snapshot = co_await loadLifecycleSnapshot(playlist.profileId);
    if (!address) {
        // Losing the address releases the playlist's sources, except for the XTREAM type, whose
        // rows stay as they are. Both paths return no source.
        if (playlist.type.trimmed().toUpper() != QLatin1String("XTREAM"))
            co_await releaseSources(*snapshot, playlist, true);
        co_return std::nullopt;
    }
    const std::optional<QString> agent = Snapshot::present(userAgent ? userAgent : playlist.userAgent);

    if (const std::optional<EpgSourceRecord> own = snapshot->ownSourceOf(playlist)) {
        if (Snapshot::present(own->url) == address)
            co_return co_await applyPlaylistToSource(*own, playlist, *address, originType, agent);
        // Say playlist 1 moves from guide A to B. If playlist 2 still uses A, it inherits the row.
        // If nobody does but another source has B, the row for A is deleted. With neither, the row
        // is rewritten in place and keeps its id.
        const std::optional<PlaylistRecord> heir = snapshot->heirFor(*own, playlist.id);
        const std::optional<EpgSourceRecord> other = snapshot->firstServing(address, own->id);
        if (!heir && !other)
            co_return co_await applyPlaylistToSource(*own, playlist, *address, originType, agent);
        if (heir) {
            co_await reanchor(*own, *heir, true);
        } else {
            const QSet<qint64> channels = co_await deleteSourceRow(*own, true);
            co_await rebuildMerged(playlist.profileId, channels);
            startPendingDeletes(playlist.profileId);
        }
        // The old snapshot still shows the row as this playlist's, though it was just handed over
        // or deleted, so the search below needs a new one.
        snapshot = co_await loadLifecycleSnapshot(playlist.profileId);
    }

    if (const std::optional<EpgSourceRecord> serving = snapshot->firstServing(address)) {
        // A serving row whose anchor no longer holds is taken over by this playlist. One with a
        // valid anchor is shared: it is returned with its link, name and user agent untouched, and
        // just its suppression is lifted.
        if (!snapshot->anchorHolds(*serving, address))
            co_return co_await applyPlaylistToSource(*serving, playlist, *address, originType, agent);
        m_suppression.remove(serving->profileId, EpgSourceSuppression::tokensFor(*serving));
        co_return serving;
    }

    const qint64 priority = co_await nextPriority(playlist.profileId);
    auto values = EpgSourcesCompanion::insert(playlist.profileId, sourceNameFor(playlist), *address);
    values.userAgent = agent;
    values.priority = priority;
    values.enabled = true;
    values.isAutoManaged = true;
    values.originType = originType;
    values.linkedPlaylistId = std::optional<qint64>(playlist.id);
    values.linkedPlaylistBackendId = Snapshot::present(playlist.backendId);
    values.lastSync = playlist.lastSync;
    values.updatedAt = std::optional<QDateTime>(now());
    auto job = [values](DbSession &s) { return s.insert(values); };
    const qint64 id = co_await m_db.write(std::move(job));
    const std::optional<EpgSourceRecord> inserted = co_await getSourceRow(id);
    if (!inserted)
        throw StateError(QStringLiteral("EPG source %1 not found").arg(id));
    startPush(playlist.profileId, id);
    co_return inserted;
}

QCoro::Task<EpgSourceRecord> EpgSourcesRepository::applyPlaylistToSource(EpgSourceRecord row, PlaylistRecord playlist, QString address,
                                                                          QString originType, std::optional<QString> userAgent)
{
    // The tokens come from the row as it was before the update below, so this has to run before
    // row is replaced.
    m_suppression.remove(row.profileId, EpgSourceSuppression::tokensFor(row));
    std::optional<QString> linkedBackendId = Snapshot::present(playlist.backendId);
    // A playlist without a backend id keeps the stored one only if the row is already linked to
    // it. A row linked to playlist 7 and "b1" keeps "b1" for playlist 7 but loses it for playlist
    // 9; otherwise the two links would name different playlists.
    if (!linkedBackendId)
        linkedBackendId = row.linkedPlaylistId == playlist.id ? row.linkedPlaylistBackendId : std::nullopt;
    const QString name = sourceNameFor(playlist);
    // Surrounding spaces do not count as a new address: a stored "x " against "x" is rewritten
    // through the exact comparison below, but keeps its HTTP validators.
    const bool addressChanged = row.url.trimmed() != address;
    const bool transportChanged = addressChanged || Snapshot::present(row.userAgent) != userAgent;
    const bool write = transportChanged || row.url != address || row.name != name || row.originType != originType
        || row.linkedPlaylistId != playlist.id || row.linkedPlaylistBackendId != linkedBackendId || !row.isAutoManaged;
    if (write) {
        EpgSourcesCompanion values;
        values.name = name;
        values.url = address;
        values.userAgent = userAgent;
        values.originType = originType;
        values.linkedPlaylistId = std::optional<qint64>(playlist.id);
        values.linkedPlaylistBackendId = linkedBackendId;
        values.isAutoManaged = true;
        values.updatedAt = std::optional<QDateTime>(now());
        // ETag and Last-Modified describe the old address's response. Sent to a new address they
        // could bring a "not modified" answer for content that was never loaded.
        if (addressChanged) {
            values.httpEtag = std::optional<QString>();
            values.httpLastModified = std::optional<QString>();
        }
        // The block was recorded for the old address and user agent, so changing either one clears
        // it. A mere rename or new link leaves it in place.
        if (transportChanged)
            values.automaticRetryBlockedReason = std::optional<QString>();
        const qint64 id = row.id;
        auto job = [values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
        co_await m_db.write(std::move(job));
        if (const std::optional<EpgSourceRecord> stored = co_await getSourceRow(row.id))
            row = *stored;
    }
    // An unchanged row is pushed too while it has no backend id, so registering the playlist again
    // gives such a row another attempt.
    if (write || !Snapshot::present(row.backendId))
        startPush(row.profileId, row.id);
    co_return row;
}

// Moves the link and origin type only; name, address and user agent stay as they were. Without
// push, updatedAt is left alone as well.
QCoro::Task<> EpgSourcesRepository::reanchor(EpgSourceRecord row, PlaylistRecord playlist, bool push)
{
    EpgSourcesCompanion values;
    values.linkedPlaylistId = std::optional<qint64>(playlist.id);
    values.linkedPlaylistBackendId = Snapshot::present(playlist.backendId);
    values.originType = Snapshot::originTypeFor(playlist);
    if (push)
        values.updatedAt = std::optional<QDateTime>(now());
    const qint64 id = row.id;
    auto job = [values, id](DbSession &s) { s.update(values, QStringLiteral("id = ?"), {id}); };
    co_await m_db.write(std::move(job));
    if (push)
        startPush(row.profileId, row.id);
}

// The snapshot is taken by value so that it outlives each suspension in the loop. It is not
// refreshed between rows.
QCoro::Task<> EpgSourcesRepository::releaseSources(EpgAutoSourceSnapshot snapshot, PlaylistRecord playlist, bool allowTombstones)
{
    QSet<qint64> channels;
    bool tombstoned = false;
    const std::optional<QString> playlistBackendId = Snapshot::present(playlist.backendId);
    for (const EpgSourceRecord &row : snapshot.anchoredTo(playlist)) {
        if (const std::optional<PlaylistRecord> heir = snapshot.heirFor(row, playlist.id)) {
            co_await reanchor(row, *heir, false);
            continue;
        }
        const bool linkedByBackendId = playlistBackendId && Snapshot::present(row.linkedPlaylistBackendId) == playlistBackendId;
        // A tombstone needs permission, a backend id on the row, and a link not matched by the
        // playlist's backend id. With playlist "p1", a row "s1" linked to "p1" is deleted without
        // one, while "s1" with no backend link gets one.
        const bool tombstone = allowTombstones && Snapshot::present(row.backendId) && !linkedByBackendId;
        channels |= co_await deleteSourceRow(row, tombstone);
        tombstoned = tombstoned || tombstone;
    }
    // Affected channels are collected over all deleted rows, so the merged data is rebuilt once,
    // after the last deletion.
    co_await rebuildMerged(playlist.profileId, channels);
    if (tombstoned)
        startPendingDeletes(playlist.profileId);
}

QCoro::Task<> EpgSourcesRepository::releaseUnderLock(PlaylistRecord playlist, bool allowTombstones)
{
    // Loaded here rather than by the caller, since jobs queued earlier may have changed the rows
    // before this one got its turn.
    const Snapshot snapshot = co_await loadLifecycleSnapshot(playlist.profileId);
    co_await releaseSources(snapshot, playlist, allowTombstones);
}

QCoro::Task<> EpgSourcesRepository::releaseAutoManagedSourcesForPlaylist(PlaylistRecord playlist, bool allowTombstones)
{
    const SharedTask<> release = m_lifecycleLocks.enqueue<void>(
        playlist.profileId, [this, playlist, allowTombstones] { return releaseUnderLock(playlist, allowTombstones); });
    co_await release;
}

QCoro::Task<QList<qint64>> EpgSourcesRepository::reanchorToReplacement(PlaylistRecord playlist, QString newBackendId,
                                                                       QSet<QString> previous)
{
    const QDateTime changedAt = now();
    auto job = [playlist, newBackendId, previous, changedAt](DbSession &s) {
        QList<qint64> moved;
        for (const EpgSourceRecord &row :
             s.select<EpgSourcesTable>(QStringLiteral("WHERE profile_id = ? AND is_auto_managed = 1"), {playlist.profileId})) {
            const std::optional<QString> linked = Snapshot::present(row.linkedPlaylistBackendId);
            const bool ownedLocally = row.linkedPlaylistId == playlist.id;
            if (ownedLocally && linked == newBackendId)
                continue;
            // For playlist 7 with previous ids {"o"} and new id "n": a row (7, none) moves, and so
            // does (3, "o"). A row (7, "n") was skipped above as already done, and (7, "x") stays
            // because its link names some other playlist.
            if (!((ownedLocally && !linked) || (linked && previous.contains(*linked))))
                continue;
            EpgSourcesCompanion values;
            values.linkedPlaylistId = std::optional<qint64>(playlist.id);
            values.linkedPlaylistBackendId = std::optional<QString>(newBackendId);
            values.updatedAt = std::optional<QDateTime>(changedAt);
            s.update(values, QStringLiteral("id = ?"), {row.id});
            moved.append(row.id);
        }
        return moved;
    };
    co_return co_await m_db.write(std::move(job));
}

QCoro::Task<> EpgSourcesRepository::anchorSourcesToReplacement(PlaylistRecord playlist, QSet<QString> previousBackendIds)
{
    const std::optional<QString> newBackendId = Snapshot::present(playlist.backendId);
    if (!newBackendId)
        co_return;
    const QString backendId = *newBackendId;
    const SharedTask<QList<qint64>> reanchoring = m_lifecycleLocks.enqueue<QList<qint64>>(
        playlist.profileId,
        [this, playlist, backendId, previousBackendIds] { return reanchorToReplacement(playlist, backendId, previousBackendIds); });
    const QList<qint64> moved = co_await reanchoring;
    // These pushes are awaited, so they come after the locked job has finished. Each failure is
    // logged with redacted text and the loop goes on; the local anchors are already stored by
    // then.
    for (const qint64 id : moved) {
        try {
            co_await syncSourceToBackend(playlist.profileId, id);
        } catch (...) {
            DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[EpgSources] Failed to push the anchor of source %1: %2")
                                                          .arg(id)
                                                          .arg(redactedErrorText(std::current_exception())));
        }
    }
}

QCoro::Task<> EpgSourcesRepository::dropSourceOfGonePlaylist(EpgSourceRecord row)
{
    const qint64 id = row.id;
    // Only the id is passed on, because the caller's copy of the row may be outdated by the time
    // the lock is free.
    const SharedTask<> drop = m_lifecycleLocks.enqueue<void>(row.profileId, [this, id] { return dropSourceOfGonePlaylistUnderLock(id); });
    co_await drop;
}

QCoro::Task<> EpgSourcesRepository::dropSourceOfGonePlaylistUnderLock(qint64 sourceId)
{
    const std::optional<EpgSourceRecord> row = co_await getSourceRow(sourceId);
    // The row may have been deleted or have received a backend id while waiting; in both cases it
    // is left alone.
    if (!row || Snapshot::present(row->backendId))
        co_return;
    const Snapshot snapshot = co_await loadLifecycleSnapshot(row->profileId);
    const std::optional<QString> linked = Snapshot::present(row->linkedPlaylistBackendId);
    const std::optional<QString> address = Snapshot::present(row->url);
    std::optional<PlaylistRecord> candidate;
    for (const PlaylistRecord &playlist : snapshot.playlists()) {
        // Skips the playlist the row is linked to, by local or backend id, since that is the one
        // being treated as gone.
        if (playlist.id == row->linkedPlaylistId || (linked && Snapshot::present(playlist.backendId) == linked))
            continue;
        // The check on address matters: two empty optionals compare equal, so a source without an
        // address would otherwise go to the first playlist without a guide.
        if (address && Snapshot::guideOf(playlist) == address) {
            candidate = playlist;
            break;
        }
    }
    if (candidate) {
        co_await reanchor(*row, *candidate, false);
        co_return;
    }
    // No tombstone, as the row has no backend id that a remote delete could refer to.
    const QSet<qint64> channels = co_await deleteSourceRow(*row, false);
    co_await rebuildMerged(row->profileId, channels);
}

QCoro::Task<std::optional<EpgSource>> EpgSourcesRepository::findSourceForPlaylist(PlaylistRecord playlist)
{
    co_await ensureMigratedForProfile(playlist.profileId);
    const Snapshot snapshot = co_await loadLifecycleSnapshot(playlist.profileId);
    // The playlist's own source comes first, then one shared through the same address, which may
    // be linked to another playlist. The result is empty if there is neither.
    std::optional<EpgSourceRecord> row = snapshot.ownSourceOf(playlist);
    if (!row)
        row = snapshot.firstServing(playlist.epgUrl);
    co_return row ? std::optional<EpgSource>(sourceFromDb(*row)) : std::nullopt;
}
