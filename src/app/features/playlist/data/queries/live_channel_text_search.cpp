#include "features/playlist/data/queries/live_channel_text_search.h"

#include "core/database/tables/channels_table.h"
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

} // namespace

QCoro::Task<QList<Channel>> LiveChannelTextSearch::search(LiveChannelSearchRequest request)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    std::optional<std::vector<ChannelRecord>> candidates = co_await ftsCandidates(request, window.candidateLimit);
    if (!candidates)
        candidates = co_await likeCandidates(request, window.candidateLimit);
    if (candidates->empty())
        co_return QList<Channel>();

    QList<Channel> channels;
    channels.reserve(qsizetype(candidates->size()));
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    input.sortOption = request.sort;
    input.window = window.window;
    const bool byDate = request.sort == ChannelSortOption::recentlyAdded || request.sort == ChannelSortOption::releaseDate;
    if (byDate)
        input.addedTimes.emplace();
    for (const ChannelRecord &row : *candidates) {
        channels.append(CatalogRowConversions::channelFromDb(row));
        input.names.append(row.name);
        input.groups.append(row.group);
        if (byDate)
            input.addedTimes->append(row.createdAt);
    }
    const QList<int> ranked = co_await rankLiveChannelsByFuzzyScore(std::move(input));
    co_return windowPage(atPositions(std::move(channels), ranked), request.offset, window.window);
}

QCoro::Task<std::optional<std::vector<ChannelRecord>>> LiveChannelTextSearch::ftsCandidates(LiveChannelSearchRequest request,
                                                                                           std::optional<int> limit)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(request.search);
    if (!expression)
        co_return std::vector<ChannelRecord>();
    SqlParams params{request.profileId};
    QString filter = QStringLiteral(" AND channels.profile_id = ? AND channels.duration = -1");
    filter += CatalogSql::andGroupRule(QStringLiteral("channels.\"group\""), request.groupsIn, request.group, params);
    filter += CatalogSql::andNotIn(QStringLiteral("channels.\"group\""), request.hiddenGroups, params);
    try {
        co_return co_await CatalogReads::fullTextRows<ChannelsTable>(m_db, QStringLiteral("channels_fts"), *expression, filter, params, limit);
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[FTS] Live channel search fallback to LIKE: ") + ErrorDescription(std::current_exception()).text);
    }
    co_return std::nullopt;
}

QCoro::Task<std::vector<ChannelRecord>> LiveChannelTextSearch::likeCandidates(LiveChannelSearchRequest request, std::optional<int> limit)
{
    SqlParams params{request.profileId};
    QString clause = QStringLiteral("WHERE profile_id = ? AND duration = -1");
    clause += CatalogSql::andGroupRule(QStringLiteral("\"group\""), request.groupsIn, request.group, params);
    clause += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.hiddenGroups, params);
    const QString normalized = FuzzySearchService::normalize(request.search);
    if (!normalized.isEmpty())
        clause += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), normalized, params);
    if (limit) {
        clause += QStringLiteral(" LIMIT ?");
        params.push_back(*limit);
    }
    auto job = [clause, params](DbSession &s) { return s.select<ChannelsTable>(clause, params); };
    co_return co_await m_db.read(std::move(job));
}
