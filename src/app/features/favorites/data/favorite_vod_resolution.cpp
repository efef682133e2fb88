/*
 * Turns a profile's movie or series favourites into list rows: the matching local row where there
 * is one, otherwise a placeholder built from the favourite. Each resolver first sorts the ids by
 * form, loads candidate rows with at most one select per column and indexes them, then walks the
 * favourites in their given order. Distinct drops a result that repeats an earlier one, so the
 * output can be shorter than the input but keeps its order. A new id form has to be added both
 * where keys are gathered and where they are resolved.
 */
#include "features/favorites/data/favorite_vod_resolution.h"

#include "core/database/db_session.h"
#include "core/utils/integer_text.h"
#include "core/utils/string_cleaner.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/favorites/data/favorite_item_ids.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace FavoriteVodResolution {

namespace {

QString cleanedName(const QString &name)
{
    const QString cleaned = StringCleaner::cleanMovieTitle(name).trimmed().toLower();
    // A title that cleans to nothing falls back to its own text; otherwise all such titles would
    // share the key "name:" and Distinct would keep just one of them.
    return cleaned.isEmpty() ? name.trimmed().toLower() : cleaned;
}

QString trimmed(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

// The rows of `Table` of the profile whose `column` is one of `values`, added to `rows` unless met before.
template <typename Table, typename Row>
void collect(DbSession &session, qint64 profileId, const QString &column, const QStringList &values, std::vector<Row> &rows,
             QSet<qint64> &seen)
{
    // With no values there is nothing to look for, and no query is run.
    if (values.isEmpty())
        return;
    SqlParams params{profileId};
    // The profile id is already in params for the first placeholder. andIn has to run before the
    // select, which uses both its text and the parameters.
    const QString in = CatalogSql::andIn(column, values, params);
    for (Row &row : session.select<Table>(QStringLiteral("WHERE profile_id = ?") + in, params))
        if (!seen.contains(row.id)) {
            // The set is shared by the collect calls of one resolver, so a row found through two
            // columns is stored once.
            seen.insert(row.id);
            rows.push_back(std::move(row));
        }
}

// The first row for each key.
template <typename Row> class Index {
public:
    // The first row wins, so the order of the collect calls decides which of two rows with the
    // same key is found: resolveMovies loads matches by row id first and matches by name last.
    void add(const QString &key, const Row &row)
    {
        if (!m_rows.contains(key))
            m_rows.insert(key, row);
    }
    std::optional<Row> find(const QString &key) const
    {
        const auto it = m_rows.constFind(key);
        return it == m_rows.cend() ? std::nullopt : std::optional<Row>(*it);
    }

private:
    QHash<QString, Row> m_rows;
};

// The favourites' ids, split by the column that can find them. One id can land in several lists.
struct MovieKeys {
    QStringList localIds, tmdbIds, urls, names, catalogItemIds, catalogStreamIds;

    void addCatalog(const QString &text)
    {
        const QString value = text.trimmed();
        if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(value))
            catalogStreamIds.append(*stream);
        else if (value.startsWith(u"movie:"))
            catalogItemIds.append(value);
    }
    void add(const QString &id)
    {
        if (id.startsWith(u"tmdb:")) {
            tmdbIds.append(FavoriteItemIds::stripPrefix(id));
        } else if (id.startsWith(u"url:")) {
            // The address goes to both places, since a catalogue stream address can match a row by
            // stream_url or by catalog_v2_stream_id.
            urls.append(FavoriteItemIds::stripPrefix(id));
            addCatalog(FavoriteItemIds::stripPrefix(id));
        } else if (id.startsWith(u"name:")) {
            names.append(FavoriteItemIds::stripPrefix(id));
        } else {
            // Runs in addition to the tests below, not instead of them: "movie:abc" lands in
            // catalogItemIds and, being neither a number nor an address, in names too.
            addCatalog(id);
            if (readIntegerText(id))
                localIds.append(id);
            else if (FavoriteItemIds::looksLikeUrl(id))
                urls.append(id);
            else
                names.append(id);
        }
    }
};

struct MovieIndexes {
    Index<Movie> byId, byTmdb, byUrl, byName, byCatalogItem, byCatalogStream;

    // Keys are trimmed, and names lower-cased as well, so resolve has to shape its lookups the
    // same way. Empty tmdb, address and catalogue values are left out, or rows without them would
    // share one entry.
    explicit MovieIndexes(const std::vector<Movie> &rows)
    {
        for (const Movie &row : rows) {
            byId.add(QString::number(row.id), row);
            if (!trimmed(row.tmdbId).isEmpty())
                byTmdb.add(trimmed(row.tmdbId), row);
            if (!row.streamUrl.trimmed().isEmpty())
                byUrl.add(row.streamUrl.trimmed(), row);
            byName.add(row.name.trimmed().toLower(), row);
            if (!trimmed(row.catalogV2ItemId).isEmpty())
                byCatalogItem.add(trimmed(row.catalogV2ItemId), row);
            if (!trimmed(row.catalogV2StreamId).isEmpty())
                byCatalogStream.add(trimmed(row.catalogV2StreamId), row);
        }
    }

    std::optional<Movie> byAddress(DbSession &session, qint64 profileId, const QString &address) const
    {
        // The loaded rows are tried first; only a miss costs a separate lookup in the database.
        if (std::optional<Movie> row = byUrl.find(address.trimmed()))
            return row;
        return CatalogAddressLookup::rowByAddress<MoviesTable>(session, profileId, address);
    }

    std::optional<Movie> resolve(DbSession &session, qint64 profileId, const QString &id) const
    {
        if (id.isEmpty())
            return std::nullopt;
        if (id.startsWith(u"tmdb:"))
            return byTmdb.find(FavoriteItemIds::stripPrefix(id));
        if (id.startsWith(u"url:")) {
            const QString address = FavoriteItemIds::stripPrefix(id);
            // The stream id is tried before the address, and a miss falls through to the address.
            if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(address))
                if (std::optional<Movie> row = byCatalogStream.find(*stream))
                    return row;
            return byAddress(session, profileId, address);
        }
        if (id.startsWith(u"name:"))
            return byName.find(FavoriteItemIds::stripPrefix(id).trimmed().toLower());
        // The number is written out again so that it has the same spelling as the keys of byId.
        if (readIntegerText(id))
            return byId.find(QString::number(*readIntegerText(id)));
        // Tested before looksLikeUrl, so a bare catalogue stream address is matched by stream id
        // first. After a miss it is looked for among the loaded rows only.
        if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(id)) {
            if (std::optional<Movie> row = byCatalogStream.find(*stream))
                return row;
            return byUrl.find(id);
        }
        if (id.startsWith(u"movie:"))
            return byCatalogItem.find(id);
        if (FavoriteItemIds::looksLikeUrl(id))
            return byAddress(session, profileId, id);
        return byName.find(id.toLower());
    }
};

std::optional<QString> tmdbOfFavorite(const Favorite &favorite)
{
    const QString id = favorite.itemId.trimmed();
    // mid(5) skips "tmdb:". An id with nothing behind the prefix gives none, not an empty tmdb id.
    const QString rest = id.startsWith(u"tmdb:") ? id.mid(5).trimmed() : QString();
    return rest.isEmpty() ? std::nullopt : std::optional<QString>(rest);
}

Movie moviePlaceholder(const Favorite &favorite, qint64 profileId)
{
    Movie movie;
    // The negated favourite id keeps placeholders apart from rows with positive ids and from each
    // other: favourite 12 becomes -12. FavoriteItemIds::removalCandidateIds turns the number back,
    // so the two must stay in step.
    movie.id = -favorite.id;
    movie.profileId = profileId;
    movie.name = favorite.itemName;
    movie.group = QStringLiteral("Films");
    // Gives the placeholder the same canonical key as a local row with this tmdb id, so Distinct
    // treats the two as one film.
    movie.tmdbId = tmdbOfFavorite(favorite);
    movie.posterPath = favorite.imageUrl;
    movie.isFavorite = true;
    movie.addedAt = favorite.createdAt;
    return movie;
}

SeriesData seriesPlaceholder(const Favorite &favorite, qint64 profileId)
{
    SeriesData series;
    // Negated as in moviePlaceholder, and read back by the same function.
    series.id = -favorite.id;
    series.profileId = profileId;
    series.name = favorite.itemName;
    series.groupTitle = QStringLiteral("Series");
    series.tmdbId = tmdbOfFavorite(favorite);
    series.posterPath = favorite.imageUrl;
    series.addedAt = favorite.createdAt;
    return series;
}

// Drops a row whose id or canonical key was met before.
template <typename Row> class Distinct {
public:
    bool admit(const Row &row, const QString &canonicalKey)
    {
        // Either match is enough: rows 3 and 9 that both give "tmdb:55" are one title, and the
        // second is refused. A refused row records nothing.
        if (m_ids.contains(row.id) || m_keys.contains(canonicalKey))
            return false;
        m_ids.insert(row.id);
        m_keys.insert(canonicalKey);
        return true;
    }

private:
    QSet<qint64> m_ids;
    QSet<QString> m_keys;
};

} // namespace

QString movieCanonicalKey(const Movie &movie)
{
    // When there is a tmdb id it decides alone, so a row that has one and a row that lacks it get
    // different keys even if their titles are equal.
    if (!trimmed(movie.tmdbId).isEmpty())
        return QStringLiteral("tmdb:") + trimmed(movie.tmdbId);
    static const QRegularExpression year(QStringLiteral("\\d{4}"));
    const QRegularExpressionMatch match = year.match(trimmed(movie.releaseDate));
    const QString key = QStringLiteral("name:") + cleanedName(movie.name);
    // The first run of four digits counts as the year: the cleaned name "dune" with the release
    // date "2021-10-22" gives "name:dune:2021", which keeps a remake apart from an earlier film of
    // the same name.
    return match.hasMatch() ? key + u':' + match.captured(0) : key;
}

QString seriesCanonicalKey(const SeriesData &series)
{
    if (!trimmed(series.tmdbId).isEmpty())
        return QStringLiteral("tmdb:") + trimmed(series.tmdbId);
    // No year is added, so two series without tmdb ids count as one when their cleaned names are
    // equal.
    return QStringLiteral("name:") + cleanedName(series.name);
}

std::vector<Movie> resolveMovies(DbSession &session, qint64 profileId, const std::vector<Favorite> &favorites)
{
    MovieKeys keys;
    for (const Favorite &favorite : favorites)
        if (const QString id = favorite.itemId.trimmed(); !id.isEmpty())
            keys.add(id);
    std::vector<Movie> rows;
    QSet<qint64> seen;
    collect<MoviesTable>(session, profileId, QStringLiteral("id"), keys.localIds, rows, seen);
    collect<MoviesTable>(session, profileId, QStringLiteral("tmdb_id"), keys.tmdbIds, rows, seen);
    collect<MoviesTable>(session, profileId, QStringLiteral("stream_url"), keys.urls, rows, seen);
    collect<MoviesTable>(session, profileId, QStringLiteral("catalog_v2_stream_id"), keys.catalogStreamIds, rows, seen);
    collect<MoviesTable>(session, profileId, QStringLiteral("catalog_v2_item_id"), keys.catalogItemIds, rows, seen);
    collect<MoviesTable>(session, profileId, QStringLiteral("name"), keys.names, rows, seen);
    // Built after the last collect call, because the indexes are filled once, from what rows holds
    // at this point.
    const MovieIndexes indexes(rows);
    std::vector<Movie> result;
    Distinct<Movie> distinct;
    for (const Favorite &favorite : favorites) {
        // value_or evaluates its argument in any case, so a placeholder is built for each
        // favourite even when a row is found.
        Movie movie = indexes.resolve(session, profileId, favorite.itemId.trimmed()).value_or(moviePlaceholder(favorite, profileId));
        // The key is taken before the movie is moved away. Of several favourites for one title,
        // the earliest in the input keeps its place.
        if (distinct.admit(movie, movieCanonicalKey(movie)))
            result.push_back(std::move(movie));
    }
    return result;
}

std::vector<SeriesData> resolveSeries(DbSession &session, qint64 profileId, const std::vector<Favorite> &favorites)
{
    // Series are searched by three columns only; an id that is neither prefixed with "tmdb:" or
    // "name:" nor a number is looked for as a title.
    QStringList ids, tmdbIds, names;
    for (const Favorite &favorite : favorites) {
        const QString id = favorite.itemId.trimmed();
        if (id.startsWith(u"tmdb:"))
            tmdbIds.append(FavoriteItemIds::stripPrefix(id));
        else if (id.startsWith(u"name:"))
            names.append(FavoriteItemIds::stripPrefix(id));
        else if (readIntegerText(id))
            ids.append(id);
        else if (!id.isEmpty())
            names.append(id);
    }
    std::vector<SeriesData> rows;
    QSet<qint64> seen;
    collect<SeriesTable>(session, profileId, QStringLiteral("id"), ids, rows, seen);
    collect<SeriesTable>(session, profileId, QStringLiteral("tmdb_id"), tmdbIds, rows, seen);
    collect<SeriesTable>(session, profileId, QStringLiteral("name"), names, rows, seen);
    Index<SeriesData> byId, byTmdb, byName;
    // Same key shapes as in MovieIndexes; the lookups below depend on them.
    for (const SeriesData &row : rows) {
        byId.add(QString::number(row.id), row);
        if (!trimmed(row.tmdbId).isEmpty())
            byTmdb.add(trimmed(row.tmdbId), row);
        byName.add(row.name.trimmed().toLower(), row);
    }
    std::vector<SeriesData> result;
    Distinct<SeriesData> distinct;
    for (const Favorite &favorite : favorites) {
        const QString id = favorite.itemId.trimmed();
        // The branches follow the same order as the sorting above, so each id is looked for in the
        // index of the column it was loaded by. An empty id takes no branch and ends as a
        // placeholder.
        std::optional<SeriesData> found;
        if (id.startsWith(u"tmdb:"))
            found = byTmdb.find(FavoriteItemIds::stripPrefix(id));
        else if (id.startsWith(u"name:"))
            found = byName.find(FavoriteItemIds::stripPrefix(id).trimmed().toLower());
        else if (const std::optional<qint64> number = readIntegerText(id))
            found = byId.find(QString::number(*number));
        else if (!id.isEmpty())
            found = byName.find(id.toLower());
        SeriesData series = found.value_or(seriesPlaceholder(favorite, profileId));
        if (distinct.admit(series, seriesCanonicalKey(series)))
            result.push_back(std::move(series));
    }
    return result;
}

} // namespace FavoriteVodResolution
