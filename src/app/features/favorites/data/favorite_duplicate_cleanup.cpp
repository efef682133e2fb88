/*
 * Groups a profile's movie and series favourites by the local row they resolve to and deletes all
 * but one of each group. run reads the favourites of one type, asks rowNamedBy for the row of
 * each, sorts each group so that the one to keep comes first, and removes the others by favourite
 * id. A favourite that resolves to no row joins no group and is left alone.
 */
#include "features/favorites/data/favorite_duplicate_cleanup.h"

#include "core/database/db_session.h"
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/movies_table.h"
#include "core/utils/integer_text.h"
#include "features/favorites/data/favorite_item_ids.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

#include <algorithm>
#include <map>

namespace FavoriteDuplicateCleanup {

namespace {

// The local movie or series row that a favourite names, by its id form and then by its stored name.
std::optional<qint64> rowNamedBy(DbSession &session, const Favorite &favorite, qint64 profileId)
{
    const bool movie = favorite.itemType == u"MOVIE";
    const QString table = movie ? QStringLiteral("movies") : QStringLiteral("series");
    // The table and column names put into the statement come from literals in this function; the
    // value itself is bound.
    const auto first = [&](const QString &column, const SqlValue &value) -> std::optional<qint64> {
        const std::optional<SqlRow> row = session.queryOne(
            QStringLiteral("SELECT id FROM %1 WHERE profile_id = ? AND %2 = ? LIMIT 1").arg(table, column), {profileId, value});
        return row ? std::optional<qint64>(row->at(0).integer()) : std::nullopt;
    };
    const QString id = favorite.itemId.trimmed();
    std::optional<qint64> found;
    // The form of the id picks the column to search. An address is looked up for movies only; a
    // series with a "url:" id goes straight to the name below.
    if (const std::optional<qint64> number = readIntegerText(id))
        found = first(QStringLiteral("id"), *number);
    else if (id.startsWith(u"name:"))
        found = first(QStringLiteral("name"), FavoriteItemIds::stripPrefix(id));
    else if (id.startsWith(u"tmdb:"))
        found = first(QStringLiteral("tmdb_id"), FavoriteItemIds::stripPrefix(id));
    else if (movie && id.startsWith(u"url:"))
        if (const std::optional<Movie> row = CatalogAddressLookup::rowByAddress<MoviesTable>(session, profileId, FavoriteItemIds::stripPrefix(id)))
            found = row->id;
    // Also reached when the id form was known but gave no row, so favourite "42" can still be
    // grouped by its stored name after row 42 is gone.
    if (!found && !favorite.itemName.isEmpty())
        found = first(QStringLiteral("name"), favorite.itemName);
    return found;
}

} // namespace

qint64 run(DbSession &session, qint64 profileId)
{
    qint64 deleted = 0;
    for (const QString &type : {QStringLiteral("MOVIE"), QStringLiteral("SERIES")}) {
        // A fresh map for each type: movie and series ids come from different tables, and movie 7
        // must not be grouped with series 7.
        std::map<qint64, std::vector<Favorite>> byRow;
        for (Favorite &favorite : session.select<FavoritesTable>(QStringLiteral("WHERE profile_id = ? AND item_type = ? ORDER BY id"), {profileId, type}))
            if (const std::optional<qint64> row = rowNamedBy(session, favorite, profileId))
                byRow[*row].push_back(std::move(favorite));
        for (auto &[row, favorites] : byRow) {
            if (favorites.size() < 2)
                continue;
            // For example, "7" created at 100, "tmdb:55" at 200 and "name:Dune" at 150 sort to
            // "name:Dune", "tmdb:55", "7", and the last two are deleted. With ORDER BY id in the
            // query, the stable sort lets the lowest favourite id win a tie.
            std::stable_sort(favorites.begin(), favorites.end(), [](const Favorite &a, const Favorite &b) {
                const bool aPrefixed = FavoriteItemIds::hasKnownPrefix(a.itemId);
                if (aPrefixed != FavoriteItemIds::hasKnownPrefix(b.itemId))
                    return aPrefixed;
                return a.createdAt < b.createdAt;
            });
            for (auto it = favorites.begin() + 1; it != favorites.end(); ++it)
                deleted += session.remove<FavoritesTable>(QStringLiteral("id = ?"), {it->id});
        }
    }
    return deleted;
}

} // namespace FavoriteDuplicateCleanup
