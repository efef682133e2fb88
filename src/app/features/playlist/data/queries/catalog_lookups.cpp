/*
 * Finds movies and series by id, address, TMDB id or name, and converts movie rows to MovieItem
 * where callers want items. Clauses are built next to their bound values, and the database job
 * captures copies of both, so it does not depend on the calling frame. The movie lookup adds a
 * second search for addresses that differ in their login. The series variants may first have
 * details loaded through the Xtream catalogue for rows with a similar title, and then read the
 * table again to pick up new matches.
 */
#include "features/playlist/data/queries/catalog_lookups.h"

#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/series_variant_discovery.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

#include <algorithm>

namespace {

const QString kArea = QStringLiteral("DETAIL.HELPER");

// "(a IN (...) OR b IN (...))" over the sets that are not empty.
class AnyOf {
public:
    // Holds a reference, so the parameter list must outlive this object and already contain the
    // values whose marks come before this fragment.
    explicit AnyOf(SqlParams &params) : m_params(params) {}

    // Adds one term and pushes its values at once, which keeps marks and values in the order of
    // the calls. Two ids and one name give an id term with two marks and a name term with one,
    // joined by OR. An empty set adds nothing. The column is pasted into the text and must be a
    // fixed name.
    template<typename Value>
    AnyOf &in(const QString &column, const QSet<Value> &values)
    {
        if (values.isEmpty())
            return *this;
        for (const Value &value : values)
            m_params.push_back(value);
        m_terms.append(QStringLiteral("%1 IN (%2)").arg(column, CatalogSql::placeholders(values.size())));
        return *this;
    }
    // With no term added this gives "()", which SQL does not accept, so callers return early when
    // their sets are all empty.
    QString sql() const { return QLatin1Char('(') + m_terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'); }

private:
    SqlParams &m_params;
    QStringList m_terms;
};

QList<MovieItem> itemsOf(const std::vector<Movie> &rows)
{
    QList<MovieItem> items;
    for (const Movie &row : rows)
        items.append(CatalogRowConversions::movieItemFromDb(row));
    return items;
}

} // namespace

// Returns the movies of the profile that match at least one of the sets. The rows come in no set
// order, with those found by the second address search at the end.
QCoro::Task<QList<MovieItem>> CatalogLookups::getMovieItemsByIdsOrUrls(MovieLookup lookup)
{
    // Nothing asked for means nothing found; it also keeps AnyOf from being used without a term.
    if (lookup.ids.isEmpty() && lookup.streamUrls.isEmpty() && lookup.tmdbIds.isEmpty() && lookup.sourceItemIds.isEmpty()
        && lookup.names.isEmpty())
        co_return QList<MovieItem>();
    SqlParams params{lookup.profileId};
    AnyOf terms(params);
    terms.in(QStringLiteral("id"), lookup.ids)
        .in(QStringLiteral("stream_url"), lookup.streamUrls)
        .in(QStringLiteral("tmdb_id"), lookup.tmdbIds)
        .in(QStringLiteral("source_item_id"), lookup.sourceItemIds)
        .in(QStringLiteral("name"), lookup.names);
    const QString clause = QStringLiteral("WHERE profile_id = ? AND ") + terms.sql();
    // Both searches run in one job on the same session, with the addresses copied in for the
    // second one.
    auto job = [clause, params, profileId = lookup.profileId, addresses = lookup.streamUrls](DbSession &s) {
        std::vector<Movie> rows = s.select<MoviesTable>(clause, params);
        // Addresses matched exactly are noted, so the slower search by address runs for the others
        // alone. A row may already be present through its id while its stored address is written
        // differently, hence the comparison by id before it is added.
        QSet<QString> found;
        for (const Movie &row : rows)
            found.insert(row.streamUrl);
        // Ids hold addresses without the portal's login; the catalogue holds them with it.
        for (const QString &address : addresses)
            if (!found.contains(address))
                if (std::optional<Movie> row = CatalogAddressLookup::rowByAddress<MoviesTable>(s, profileId, address))
                    if (std::none_of(rows.cbegin(), rows.cend(), [&](const Movie &kept) { return kept.id == row->id; }))
                        rows.push_back(std::move(*row));
        return rows;
    };
    const std::vector<Movie> rows = co_await m_context.db.read(std::move(job));
    co_return itemsOf(rows);
}

// Matches on the id alone, without a profile, and gives nullopt when there is no such row.
QCoro::Task<std::optional<MovieItem>> CatalogLookups::getMovieItemById(qint64 movieId)
{
    auto job = [movieId](DbSession &s) { return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ?"), {movieId}); };
    const std::optional<Movie> row = co_await m_context.db.read(std::move(job));
    if (!row)
        co_return std::nullopt;
    co_return CatalogRowConversions::movieItemFromDb(*row);
}

// Returns the table row itself instead of a MovieItem, for callers that need its full set of
// columns.
QCoro::Task<std::optional<Movie>> CatalogLookups::getFullMovieById(qint64 movieId)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("getFullMovieById"), {{QStringLiteral("movieId"), movieId}});
    try {
        auto job = [movieId](DbSession &s) { return s.selectOne<MoviesTable>(QStringLiteral("WHERE id = ?"), {movieId}); };
        std::optional<Movie> row = co_await m_context.db.read(std::move(job));
        // A missing movie is a normal result and ends the span with found false; an exception
        // marks the span as failed and is passed on.
        span.end({{QStringLiteral("found"), row.has_value()}});
        co_return row;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Returns the profile's movies that share a TMDB id, leaving out the excluded groups. Sorting by
// id keeps the variants in the same order from one call to the next.
QCoro::Task<QList<MovieItem>> CatalogLookups::getMovieVariants(QString tmdbId, qint64 profileId, QSet<QString> excludedGroups)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("getMovieVariants"),
                                     {{QStringLiteral("tmdbId"), tmdbId}, {QStringLiteral("profileId"), profileId}});
    try {
        // The first two values follow the order of the marks in the clause, and andNotIn appends
        // the groups after them.
        SqlParams params{tmdbId, profileId};
        const QString clause = QStringLiteral("WHERE tmdb_id = ? AND profile_id = ?")
            + CatalogSql::andNotIn(QStringLiteral("\"group\""), excludedGroups, params) + QStringLiteral(" ORDER BY id ASC");
        auto job = [clause, params](DbSession &s) { return s.select<MoviesTable>(clause, params); };
        const std::vector<Movie> rows = co_await m_context.db.read(std::move(job));
        span.end({{QStringLiteral("count"), int(rows.size())}});
        co_return itemsOf(rows);
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// The rows are not sorted to follow the ids, and ids that belong to another profile are left out.
QCoro::Task<std::vector<SeriesData>> CatalogLookups::getSeriesByIds(QSet<qint64> ids, qint64 profileId)
{
    if (ids.isEmpty())
        co_return std::vector<SeriesData>();
    SqlParams params;
    const QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(QStringLiteral("id"), QList<qint64>(ids.cbegin(), ids.cend()), params)
        + QStringLiteral(" AND profile_id = ?");
    // Pushed after idIn has run, because the mark for the profile comes last in the clause.
    params.push_back(profileId);
    auto job = [clause, params](DbSession &s) { return s.select<SeriesTable>(clause, params); };
    co_return co_await m_context.db.read(std::move(job));
}

// Works like the movie lookup, with a match in one set being enough, but without the second search
// by address.
QCoro::Task<std::vector<SeriesData>> CatalogLookups::getSeriesByLookup(SeriesLookup lookup)
{
    if (lookup.ids.isEmpty() && lookup.tmdbIds.isEmpty() && lookup.xtreamIds.isEmpty() && lookup.names.isEmpty())
        co_return std::vector<SeriesData>();
    SqlParams params{lookup.profileId};
    AnyOf terms(params);
    terms.in(QStringLiteral("id"), lookup.ids)
        .in(QStringLiteral("tmdb_id"), lookup.tmdbIds)
        .in(QStringLiteral("xtream_id"), lookup.xtreamIds)
        .in(QStringLiteral("name"), lookup.names);
    const QString clause = QStringLiteral("WHERE profile_id = ? AND ") + terms.sql();
    auto job = [clause, params](DbSession &s) { return s.select<SeriesTable>(clause, params); };
    co_return co_await m_context.db.read(std::move(job));
}

// Kept apart because getSeriesVariants runs the same read before and after probing.
QCoro::Task<std::vector<SeriesData>> CatalogLookups::seriesVariantsByTmdb(QString tmdbId, qint64 profileId)
{
    auto job = [tmdbId, profileId](DbSession &s) {
        return s.select<SeriesTable>(QStringLiteral("WHERE tmdb_id = ? AND profile_id = ? ORDER BY id ASC"), {tmdbId, profileId});
    };
    return m_context.db.read(std::move(job));
}

// Reads the series rows that share the TMDB id. When that finds one or none and a title is given,
// rows with a similar name get their details loaded, and the read is repeated in case some of them
// now carry the id.
QCoro::Task<std::vector<SeriesData>> CatalogLookups::getSeriesVariants(QString tmdbId, qint64 profileId, std::optional<QString> fallbackTitle)
{
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("getSeriesVariants"),
                                     {{QStringLiteral("tmdbId"), tmdbId}, {QStringLiteral("profileId"), profileId}});
    try {
        std::vector<SeriesData> rows = co_await seriesVariantsByTmdb(tmdbId, profileId);
        const QString title = TextSpaces::trimmed(fallbackTitle.value_or(QString()));
        // Two or more rows already offer a choice, so the costlier probing is skipped. A title of
        // spaces counts as no title.
        if (rows.size() <= 1 && !title.isEmpty()) {
            QList<qint64> known;
            for (const SeriesData &row : rows)
                known.append(row.id);
            // The second read is worth making only if a candidate was probed; otherwise the first
            // result stands.
            if (co_await probeCandidatesByTitle(std::move(known), title, profileId, span, tmdbId) > 0)
                rows = co_await seriesVariantsByTmdb(tmdbId, profileId);
        }
        span.end({{QStringLiteral("count"), int(rows.size())}});
        co_return rows;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Returns how many candidates had their details requested, not how many proved to be variants; the
// caller learns that by reading again. The span is a reference, so the task must be awaited while
// the span lives, as getSeriesVariants does.
QCoro::Task<int> CatalogLookups::probeCandidatesByTitle(QList<qint64> knownIds, QString fallbackTitle, qint64 profileId, PerfSpan &span,
                                                        QString tmdbId)
{
    // Without an anchor from the title there is nothing to search for, and the table is not read.
    const std::optional<QString> anchor = resolveSeriesVariantDiscoveryAnchor(fallbackTitle);
    if (!anchor)
        co_return 0;
    SqlParams params{profileId};
    // The anchor is a broad first cut in SQL, bounded by kProbeRows; the finer comparison of names
    // follows in the loop.
    const QString clause = QStringLiteral("WHERE profile_id = ? AND") + CatalogSql::containsLike(QStringLiteral("name"), *anchor, params)
        + QStringLiteral(" LIMIT %1").arg(kProbeRows);
    auto job = [clause, params](DbSession &s) { return s.select<SeriesTable>(clause, params); };
    const std::vector<SeriesData> rows = co_await m_context.db.read(std::move(job));

    std::vector<SeriesData> candidates;
    // Rows already known and names that do not fit are passed over before they take a place, so
    // kProbedCandidates limits the details requested and not the rows looked at.
    for (const SeriesData &row : rows) {
        if (int(candidates.size()) == kProbedCandidates)
            break;
        if (!knownIds.contains(row.id) && shouldProbeSeriesVariantCandidate(row.name, fallbackTitle))
            candidates.push_back(row);
    }
    if (candidates.empty()) {
        span.mark(QStringLiteral("title_probe_empty"), {{QStringLiteral("anchor"), *anchor}, {QStringLiteral("candidateRows"), int(rows.size())}});
        co_return 0;
    }
    int probed = 0;
    for (const SeriesData &candidate : candidates) {
        // A candidate that already carries the wanted id gains nothing from loading. A missing id
        // reads as empty text here, so the second test keeps a row without an id from passing as a
        // match when tmdbId is empty too.
        if (TextSpaces::trimmed(candidate.tmdbId.value_or(QString())) == tmdbId && candidate.tmdbId)
            continue;
        // Loads run one after another. An exception ends the loop and reaches getSeriesVariants,
        // which marks the span as failed.
        co_await m_context.xtream.details().ensureSeriesInfoLoaded(candidate.id);
        ++probed;
    }
    span.mark(QStringLiteral("title_probe_end"), {{QStringLiteral("anchor"), *anchor},
                                                  {QStringLiteral("candidateRows"), int(rows.size())},
                                                  {QStringLiteral("candidateCount"), int(candidates.size())},
                                                  {QStringLiteral("probedCount"), probed}});
    co_return probed;
}
