/*
 * Finds the other rows of a live entry in two ways. The name path reads the group's rows with one
 * query and picks the matches in memory. The merge path works from an index of the profile's live
 * rows, where each id has a merge key and each key its ids, and reads whole rows only for the ids
 * that share the key of the asked row. Indexes are kept per profile and set of hidden groups, and
 * one is reused only while the revision of the merge input is the one it was built at.
 */
#include "features/playlist/data/queries/live_channel_variants.h"

#include "core/providers/run_off_main_isolate.h"
#include "core/services/perf_trace.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "domain/live/live_channel_keys.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <algorithm>

namespace {

// U+001F parts the profile id from the hidden groups and U+001E one group from the next, so
// profile 7 hiding A and B has the key 7, U+001F, A, U+001E, B.
const QChar kPartSeparator(0x1F);
const QChar kListSeparator(0x1E);

// Fills both lookups from the versions alone, so it touches no member of the caller. The id lists
// come out ascending because the versions are.
std::shared_ptr<const LiveVersionIndex> indexJob(const LiveVersionIndex &input)
{
    auto index = std::make_shared<LiveVersionIndex>(input);
    index->keyById = liveChannelKeys(index->versions);
    // Reading through as_const keeps the loop from detaching the list, whose data is still shared
    // with the input.
    for (const LiveChannelVersion &version : std::as_const(index->versions))
        index->idsByKey[index->keyById.value(version.id)].append(version.id);
    return index;
}

LiveChannelVersion versionOfRow(const ChannelRecord &row)
{
    // The last argument is where loadMergedLiveScope passes is_favorite. It is fixed to false
    // here, so the result serves for comparing and keying, not for reading that flag.
    return LiveChannelVersion(row.id, row.name, row.group, row.epgChannelId, row.tvgId, false);
}

} // namespace

// A binary search, which holds only while the versions ascend by id. With ids 3, 7 and 9, asking
// for 8 stops at 9, whose id differs, and gives nothing.
std::optional<LiveChannelVersion> LiveVersionIndex::versionWithId(qint64 id) const
{
    const auto it = std::lower_bound(versions.cbegin(), versions.cend(), id,
                                     [](const LiveChannelVersion &version, qint64 wanted) { return version.id < wanted; });
    if (it == versions.cend() || it->id != id)
        return std::nullopt;
    return *it;
}

QCoro::Task<QList<Channel>> LiveChannelVariants::getChannelVariants(QString name, QString group, QString titleToClean,
                                                                    std::optional<QStringList> mergedGroupNames,
                                                                    std::optional<qint64> profileId)
{
    // A missing list and one that normalises to nothing are the same from here on: the single
    // group is used.
    const QStringList mergedGroups = CatalogRowConversions::normalizeLiveTvGroupsIn(mergedGroupNames.value_or(QStringList()));
    PerfSpan span = PerfTrace::start(QStringLiteral("PLAYER.HELPER"), QStringLiteral("getChannelVariants"),
                                     {{QStringLiteral("group"), group},
                                      {QStringLiteral("profileId"), profileId ? QVariant(*profileId) : QVariant()},
                                      {QStringLiteral("mergedGroupCount"), int(mergedGroupNames ? mergedGroupNames->size() : 0)}});
    try {
        const QString cleanedTitle = StringCleaner::cleanChannelTitle(TextSpaces::trimmed(titleToClean));
        SqlParams params;
        // The placeholders are bound by position, so each condition must be appended together with
        // its parameters and in the same order.
        QString clause = QStringLiteral("WHERE duration = -1");
        if (mergedGroups.isEmpty()) {
            clause += QStringLiteral(" AND \"group\" = ?");
            params.push_back(group);
        } else {
            clause += CatalogSql::andIn(QStringLiteral("\"group\""), mergedGroups, params);
        }
        if (profileId) {
            clause += QStringLiteral(" AND profile_id = ?");
            params.push_back(*profileId);
        }
        clause += QStringLiteral(" ORDER BY id ASC");
        const QList<Channel> rows = co_await CatalogReads::channels(m_context.db, std::move(clause), std::move(params));
        span.mark(QStringLiteral("sql_rows"), {{QStringLiteral("rowCount"), int(rows.size())}});

        const QString wanted = TextSpaces::trimmed(name);
        QList<Channel> variants;
        QSet<qint64> taken;
        // Runs over all rows once per rule and skips the ids already taken. Exact names therefore
        // come first, by id, and cleaned matches after them: with rows 1, 2 and 3, where 1 and 3
        // have the wanted name and 2 matches only when cleaned, the result is 1, 3, 2.
        const auto take = [&](const auto &matches) {
            for (const Channel &row : rows) {
                if (!taken.contains(row.id) && matches(row)) {
                    taken.insert(row.id);
                    variants.append(row);
                }
            }
        };
        take([&wanted](const Channel &row) { return TextSpaces::trimmed(row.name) == wanted; });
        take([&cleanedTitle](const Channel &row) { return StringCleaner::cleanChannelTitle(row.name) == cleanedTitle; });
        // Rows of the group that match neither way are other channels, not versions of this one.
        span.end({{QStringLiteral("returned"), int(variants.size())}, {QStringLiteral("matched"), !variants.isEmpty()}});
        co_return variants;
    } catch (...) {
        // The span is closed as failed, then the exception goes on to the caller, who must still
        // handle it.
        span.fail(std::current_exception());
        throw;
    }
}

QCoro::Task<QList<Channel>> LiveChannelVariants::getMergedChannelVersions(QSet<QString> hiddenGroups, std::optional<qint64> profileId,
                                                                          qint64 firstChannelId)
{
    auto job = [firstChannelId](DbSession &s) { return s.selectOne<ChannelsTable>(QStringLiteral("WHERE id = ?"), {firstChannelId}); };
    const std::optional<ChannelRecord> row = co_await m_context.db.read(std::move(job));
    if (!row)
        co_return QList<Channel>();
    // Without a profile from the caller, the row's own profile decides which index is searched.
    const qint64 profile = profileId.value_or(row->profileId);
    const std::shared_ptr<const LiveVersionIndex> index =
        co_await liveVersionIndex(std::move(hiddenGroups), profile, m_context.revisions.liveMergeInput());

    const LiveChannelVersion own = versionOfRow(*row);
    QList<qint64> ids;
    const std::optional<LiveChannelVersion> indexed = index->versionWithId(row->id);
    // The stored keys are used only if the index holds this row and its version there still merges
    // as the row just read. A row that is absent, for example in a hidden group, or that has
    // changed is keyed afresh below.
    if (indexed && indexed->mergesAs(own)) {
        ids = index->idsByKey.value(index->keyById.value(row->id));
    } else {
        QList<LiveChannelVersion> versions;
        versions.reserve(index->versions.size() + 1);
        // Any indexed version of the row is left out and the fresh one appended, so the row takes
        // part exactly once, with its present values.
        for (const LiveChannelVersion &version : index->versions) {
            if (version.id != row->id)
                versions.append(version);
        }
        versions.append(own);
        const QHash<qint64, QString> keys = liveChannelKeys(versions);
        const QString ownKey = keys.value(row->id);
        // Goes over the index, not the extended list: a row outside the index lends its key to
        // find the others but is not returned among them.
        for (const LiveChannelVersion &version : index->versions) {
            if (keys.value(version.id) == ownKey)
                ids.append(version.id);
        }
    }
    // No indexed row shares the key, so the row stands alone. This also keeps an empty id list out
    // of the query below.
    if (ids.isEmpty())
        co_return QList<Channel>{CatalogRowConversions::channelFromDb(*row)};
    SqlParams params;
    QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(QStringLiteral("id"), ids, params) + QStringLiteral(" ORDER BY id ASC");
    co_return co_await CatalogReads::channels(m_context.db, std::move(clause), std::move(params));
}

QCoro::Task<std::shared_ptr<const LiveVersionIndex>> LiveChannelVariants::liveVersionIndex(QSet<QString> hiddenGroups, qint64 profileId,
                                                                                           qint64 revision)
{
    // Built before the hidden groups are moved into the load further down.
    const QString key = QString::number(profileId) + kPartSeparator + CatalogSql::sortedJoined(hiddenGroups, kListSeparator);
    const auto cached = std::find_if(m_indexes.cbegin(), m_indexes.cend(), [&key](const Entry &entry) { return entry.key == key; });
    if (cached != m_indexes.cend() && cached->index->revision == revision)
        co_return cached->index;

    LiveVersionIndex input;
    // The revision was taken before the rows are loaded. A write during the load therefore leaves
    // the index under the older revision, and the next call with the newer one rebuilds it.
    input.revision = revision;
    input.versions = co_await m_scopes.loadMergedLiveScope(std::move(hiddenGroups), profileId);
    const int size = int(input.versions.size());
    std::shared_ptr<const LiveVersionIndex> index =
        co_await runOffMainIsolate(indexJob, std::move(input), QStringLiteral("live-version-index"), size);

    // The list may have changed during the awaits, so the entry is looked for again by key and not
    // through the iterator from above. Removing it first keeps one entry per key.
    std::erase_if(m_indexes, [&key](const Entry &entry) { return entry.key == key; });
    // The entry stored longest ago goes, since a hit does not move an entry: storing A, B and then
    // C leaves B and C.
    if (m_indexes.size() >= size_t(kCachedIndexes))
        m_indexes.erase(m_indexes.begin());
    m_indexes.push_back(Entry{key, index});
    co_return index;
}
