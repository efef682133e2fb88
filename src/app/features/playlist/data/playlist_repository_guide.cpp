// The guide side of the source layer: the live view's guide warm-up and the repair of live channel names
// under the current clean rules.
#include "features/playlist/data/playlist_repository.h"

#include "core/concurrency/worker_future.h"
#include "core/utils/string_cleaner.h"
#include "features/playlist/data/playlist_rows_revision.h"



namespace {

// Upper limit of updates in one write job: 1200 changed names are written as 500, 500 and 200.
constexpr int kNameChunk = 500;
// A cleaned name longer than this is dropped, not cut, and the channel keeps the name it has.
constexpr qsizetype kMaxNameLength = 500;

// The three lists run in parallel: index i is the same channel in each, so they must be filled
// together.
struct LiveChannelNamesRequest {
    QList<qint64> ids;
    QStringList names;
    QStringList originalNames;
    ChannelCleanRules rules;
};

// Works on the request alone, without database or repository, so it can run on a worker thread. It
// cleans the original name and not the current one, so words removed under earlier rules can come
// back. Only names that really differ are returned, which keeps needless writes away.
QList<QPair<qint64, QString>> restoredLiveChannelNames(const LiveChannelNamesRequest &request)
{
    QList<QPair<qint64, QString>> changed;
    for (qsizetype i = 0; i < request.ids.size(); ++i) {
        const QString name = StringCleaner::cleanChannelTitle(request.originalNames[i], request.rules);
        if (!name.isEmpty() && name.size() <= kMaxNameLength && name != request.names[i])
            changed.append({request.ids[i], name});
    }
    return changed;
}

} // namespace

// True tells the caller that guide data was reloaded or newly loaded; a forced reload answers true
// even without a guide object. An empty isCurrent counts as still current, and a request that is
// no longer current stops between playlists.
QCoro::Task<bool> PlaylistRepository::warmXtreamLivePresentationData(std::optional<QSet<QString>> hiddenGroups, bool forceReload,
                                                                     qint64 profileId, std::function<bool()> isCurrent)
{
    const std::vector<PlaylistRecord> playlists = co_await m_rows.getXtreamPlaylists(profileId);
    if (playlists.empty() || (isCurrent && !isCurrent()))
        co_return false;
    if (forceReload) {
        if (m_guide)
            co_await m_guide->reloadAllEpgSources(profileId, EpgTelemetryTrigger::coverageReload, EpgReloadTrigger::automatic, true);
        co_return true;
    }
    if (co_await m_xtream->guide().reloadStaleEpgSources(profileId, isCurrent))
        co_return true;
    bool loaded = false;
    for (const PlaylistRecord &playlist : playlists) {
        if (isCurrent && !isCurrent())
            break;
        // Read before the load so that only a change counts: a playlist already ensured adds
        // nothing, one that goes from not ensured to ensured makes the result true.
        const bool before = m_xtream->guide().isEnsured(playlist.id);
        co_await m_xtream->guide().ensureLoadedWithHiddenGroups(playlist, hiddenGroups);
        loaded = loaded || (!before && m_xtream->guide().isEnsured(playlist.id));
    }
    co_return loaded;
}

QCoro::Task<int> PlaylistRepository::restoreLiveChannelNames(ChannelCleanRules rules)
{
    auto read = [](DbSession &s) {
        // The default rules only fill the field; the caller's rules replace them after the read.
        LiveChannelNamesRequest request{{}, {}, {}, ChannelCleanRules::defaults()};
        // Rows without an original name are left out, since there is nothing to clean a name from.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id, name, original_name FROM channels WHERE duration = -1 AND original_name IS NOT NULL"))) {
            request.ids.append(row.at(0).integer());
            request.names.append(row.at(1).text());
            request.originalNames.append(row.at(2).text());
        }
        return request;
    };
    LiveChannelNamesRequest request = co_await m_db.read(std::move(read));
    if (request.ids.isEmpty())
        co_return 0;
    request.rules = std::move(rules);
    WorkerFuture<QList<QPair<qint64, QString>>> worker = runOnWorker(restoredLiveChannelNames, std::move(request));
    const QList<QPair<qint64, QString>> changed = co_await worker;
    // Each chunk is its own write. If a later one fails, the earlier names stay changed, and a new
    // run finds only the names that still differ.
    for (qsizetype start = 0; start < changed.size(); start += kNameChunk) {
        const QList<QPair<qint64, QString>> chunk = changed.mid(start, kNameChunk);
        // The job holds its own copy of the chunk, so it does not depend on the loop variable.
        auto write = [chunk](DbSession &s) {
            for (const auto &[id, name] : chunk) {
                ChannelsCompanion values;
                values.name = name;
                s.update(values, QStringLiteral("id = ?"), {id});
            }
        };
        co_await m_db.write(std::move(write));
    }
    // One bump after the last chunk, and none when no name changed.
    if (!changed.isEmpty())
        PlaylistRowsRevision::bump();
    co_return int(changed.size());
}
