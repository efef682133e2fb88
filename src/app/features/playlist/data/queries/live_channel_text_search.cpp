#include "features/playlist/data/queries/live_channel_text_search.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/value_conversion.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/fuzzy_search.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/ranked_page.h"

namespace {

const QString kLogName = QStringLiteral("FTS");

// The columns a candidate reads, in the order `candidateOf` takes them.
constexpr const char *kCandidateColumns[] = {"id", "name", "group", "epg_channel_id", "tvg_id", "created_at"};

QString candidateColumns(const QString &qualifier)
{
    QStringList columns;
    for (const char *column : kCandidateColumns)
        columns.append(qualifier + quoteIdentifier(QLatin1String(column)));
    return columns.join(QStringLiteral(", "));
}

std::vector<LiveSearchCandidate> candidatesOf(const SqlRows &rows)
{
    const TableDescription &table = ChannelsTable::description();
    const auto columnOf = [&table](int index) -> const ColumnDescription & { return *table.column(kCandidateColumns[index]); };
    const auto textOrNull = [&](const SqlRow &row, int index) {
        const SqlValue &value = row.at(index);
        return value.isNull() ? QString() : ValueConversion::readText(value, columnOf(index));
    };
    std::vector<LiveSearchCandidate> candidates;
    candidates.reserve(rows.size());
    for (const SqlRow &row : rows) {
        candidates.push_back(LiveSearchCandidate{.id = ValueConversion::readInteger(row.at(0), columnOf(0)),
                                                 .name = ValueConversion::readText(row.at(1), columnOf(1)),
                                                 .group = ValueConversion::readText(row.at(2), columnOf(2)),
                                                 .epgChannelId = textOrNull(row, 3),
                                                 .tvgId = textOrNull(row, 4),
                                                 .createdAt = row.at(5).isNull() ? QDateTime() : ValueConversion::readDateTime(row.at(5), columnOf(5))});
    }
    return candidates;
}

} // namespace

QCoro::Task<QList<Channel>> LiveChannelTextSearch::search(LiveChannelSearchRequest request)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    const std::vector<LiveSearchCandidate> found = co_await candidates(request, window.candidateLimit);
    if (found.empty())
        co_return QList<Channel>();

    QList<qint64> ids;
    ids.reserve(qsizetype(found.size()));
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    input.sortOption = request.sort;
    input.window = window.window;
    const bool byDate = request.sort == ChannelSortOption::recentlyAdded || request.sort == ChannelSortOption::releaseDate;
    if (byDate)
        input.addedTimes.emplace();
    for (const LiveSearchCandidate &candidate : found) {
        ids.append(candidate.id);
        input.names.append(candidate.name);
        input.groups.append(candidate.group);
        if (byDate)
            input.addedTimes->append(candidate.createdAt);
    }
    const QList<int> ranked = co_await rankLiveChannelsByFuzzyScore(std::move(input));
    co_return co_await channelsInOrder(windowPage(atPositions(std::move(ids), ranked), request.offset, window.window));
}

QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::candidates(LiveChannelSearchRequest request)
{
    return candidates(std::move(request), std::nullopt);
}

QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::candidates(LiveChannelSearchRequest request, std::optional<int> limit)
{
    std::optional<std::vector<LiveSearchCandidate>> found = co_await ftsCandidates(request, limit);
    if (!found)
        found = co_await likeCandidates(request, limit);
    co_return std::move(*found);
}

QCoro::Task<QList<Channel>> LiveChannelTextSearch::channelsInOrder(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return QList<Channel>();
    auto job = [ids = std::move(ids)](DbSession &s) {
        QList<Channel> channels;
        channels.reserve(ids.size());
        for (const ChannelRecord &row : CatalogReads::rowsInOrder<ChannelsTable>(s, ids))
            channels.append(CatalogRowConversions::channelFromDb(row));
        return channels;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<std::vector<LiveSearchCandidate>>> LiveChannelTextSearch::ftsCandidates(LiveChannelSearchRequest request,
                                                                                                 std::optional<int> limit)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(request.search);
    if (!expression)
        co_return std::vector<LiveSearchCandidate>();
    SqlParams params{*expression, request.profileId};
    QString filter = QStringLiteral(" AND channels.profile_id = ? AND channels.duration = -1");
    filter += CatalogSql::andGroupRule(QStringLiteral("channels.\"group\""), request.groupsIn, request.group, params);
    filter += CatalogSql::andNotIn(QStringLiteral("channels.\"group\""), request.hiddenGroups, params);
    if (limit)
        params.push_back(*limit);
    const QString sql =
        CatalogReads::fullTextSelect(QStringLiteral("channels"), QStringLiteral("channels_fts"), candidateColumns(QStringLiteral("channels.")), filter, limit.has_value());
    auto job = [sql, params](DbSession &s) { return candidatesOf(s.query(sql, params)); };
    try {
        co_return co_await m_db.read(std::move(job));
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[FTS] Live channel search fallback to LIKE: ") + ErrorDescription(std::current_exception()).text);
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::likeCandidates(LiveChannelSearchRequest request, std::optional<int> limit)
{
    SqlParams params{request.profileId};
    QString sql = QStringLiteral("SELECT %1 FROM channels WHERE profile_id = ? AND duration = -1").arg(candidateColumns(QString()));
    sql += CatalogSql::andGroupRule(QStringLiteral("\"group\""), request.groupsIn, request.group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.hiddenGroups, params);
    const QString normalized = FuzzySearchService::normalize(request.search);
    if (!normalized.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), normalized, params);
    if (limit) {
        sql += QStringLiteral(" LIMIT ?");
        params.push_back(*limit);
    }
    auto job = [sql, params](DbSession &s) { return candidatesOf(s.query(sql, params)); };
    co_return co_await m_db.read(std::move(job));
}
