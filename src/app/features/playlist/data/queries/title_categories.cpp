/*
 * Turns a list of titles into one category list per title in three steps. A first pass sorts ids,
 * addresses and TMDB ids into lookups by kind of title, one database job fills those lookups, and
 * a second pass over the same titles collects what was found. The two passes must derive their
 * keys alike, or a row that was read is not found again. Nothing is de-duplicated, so a category
 * reached by two keys appears twice.
 */
#include "features/playlist/data/queries/title_categories.h"

#include "core/database/app_database.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>

namespace {

bool isKind(const Channel &title, QLatin1StringView kind)
{
    // Case and surrounding spaces are ignored, so " movie " counts as "MOVIE".
    return title.itemType.trimmed().compare(kind, Qt::CaseInsensitive) == 0;
}

// The keys are gathered first and may repeat; `found` stays empty until the database job has run.
template <typename Key> struct Lookup {
    QList<Key> keys;
    // Several rows may share a key (a TMDB id): every category of them counts.
    QMultiHash<Key, QString> found;
};

// Keys bound per statement, well under SQLite's limit of variables.
constexpr qsizetype kKeysPerStatement = 500;

// The first column is the key, the second the category.
template <typename Key> void read(DbSession &s, const QString &select, const QString &column, qint64 profileId, Lookup<Key> &lookup)
{
    // 1,200 keys make three statements of 500, 500 and 200; with no keys the loop runs no
    // statement, so an empty IN list is never built.
    for (qsizetype start = 0; start < lookup.keys.size(); start += kKeysPerStatement) {
        const QList<Key> keys = lookup.keys.mid(start, kKeysPerStatement);
        // The profile id is bound first because the placeholder in `select` stands before those of
        // the IN list.
        SqlParams params{profileId};
        for (const Key &key : keys)
            params.push_back(key);
        const QString sql = select + QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + CatalogSql::placeholders(keys.size()) +
                            QStringLiteral(")");
        for (const SqlRow &row : s.query(sql, params)) {
            const SqlValue key = row.at(0);
            // Chosen at compile time: the insert of the other branch would not compile for this
            // key type.
            if constexpr (std::is_same_v<Key, qint64>)
                lookup.found.insert(key.isInteger() ? key.integer() : 0, row.at(1).toText());
            else
                lookup.found.insert(key.toText(), row.at(1).toText());
        }
    }
}

// One lookup for each column searched. Episodes also feed the two series lookups, since their
// category is that of their series.
struct Lookups {
    Lookup<qint64> movieIds;
    Lookup<QString> movieAddresses;
    Lookup<QString> movieTmdbIds;
    Lookup<qint64> seriesIds;
    Lookup<QString> seriesTmdbIds;
    Lookup<qint64> episodeIds;
    Lookup<QString> episodeAddresses;
};

} // namespace

namespace TitleCategories {

// `titles` is taken by value because both passes need it, one before and one after the coroutine
// suspends; `db` is a reference and must outlive the call.
QCoro::Task<QList<QStringList>> of(AppDatabase &db, qint64 profileId, QList<Channel> titles)
{
    // Shared by the job and the coroutine: the job holds a copy of the pointer and fills the
    // object the second pass reads.
    auto lookups = std::make_shared<Lookups>();
    for (const Channel &title : titles) {
        if (isKind(title, QLatin1StringView("MOVIE"))) {
            // Unset keys are not queried, so the second pass, which does not test for them, finds
            // nothing under 0 or an empty text.
            if (title.id > 0)
                lookups->movieIds.keys.append(title.id);
            if (!title.streamUrl.isEmpty())
                lookups->movieAddresses.keys.append(title.streamUrl);
            if (!title.tmdbId.trimmed().isEmpty())
                lookups->movieTmdbIds.keys.append(title.tmdbId.trimmed());
        } else if (isKind(title, QLatin1StringView("SERIES"))) {
            if (title.id > 0)
                lookups->seriesIds.keys.append(title.id);
            if (!title.tmdbId.trimmed().isEmpty())
                lookups->seriesTmdbIds.keys.append(title.tmdbId.trimmed());
        } else if (isKind(title, QLatin1StringView("EPISODE"))) {
            // An episode's TMDB id is looked up among series, not episodes.
            if (!title.tmdbId.trimmed().isEmpty())
                lookups->seriesTmdbIds.keys.append(title.tmdbId.trimmed());
            if (title.seriesId && *title.seriesId > 0)
                lookups->seriesIds.keys.append(*title.seriesId);
            if (title.episodeId && *title.episodeId > 0)
                lookups->episodeIds.keys.append(*title.episodeId);
            if (!title.streamUrl.isEmpty())
                lookups->episodeAddresses.keys.append(title.streamUrl);
        }
    }
    auto job = [lookups, profileId](DbSession &s) {
        read(s, QStringLiteral("SELECT id, \"group\" FROM movies WHERE profile_id = ?"), QStringLiteral("id"), profileId, lookups->movieIds);
        read(s, QStringLiteral("SELECT stream_url, \"group\" FROM movies WHERE profile_id = ?"), QStringLiteral("stream_url"), profileId,
             lookups->movieAddresses);
        read(s, QStringLiteral("SELECT tmdb_id, \"group\" FROM movies WHERE profile_id = ?"), QStringLiteral("tmdb_id"), profileId,
             lookups->movieTmdbIds);
        read(s, QStringLiteral("SELECT id, group_title FROM series WHERE profile_id = ?"), QStringLiteral("id"), profileId, lookups->seriesIds);
        read(s, QStringLiteral("SELECT tmdb_id, group_title FROM series WHERE profile_id = ?"), QStringLiteral("tmdb_id"), profileId,
             lookups->seriesTmdbIds);
        // `%1` is the key column. The inner join drops an episode whose series has no row, so it
        // adds no category.
        const QString episodeSeries = QStringLiteral("SELECT e.%1, s.group_title FROM episodes e JOIN series s ON s.id = e.series_id "
                                                     "WHERE e.profile_id = ?");
        read(s, episodeSeries.arg(QStringLiteral("id")), QStringLiteral("e.id"), profileId, lookups->episodeIds);
        read(s, episodeSeries.arg(QStringLiteral("stream_url")), QStringLiteral("e.stream_url"), profileId, lookups->episodeAddresses);
    };
    // The lookups must not be read before this completes.
    co_await db.read(std::move(job));
    QList<QStringList> categories;
    categories.reserve(titles.size());
    for (const Channel &title : titles) {
        // The title's own category always comes first, even when empty, so no list is without an
        // entry.
        QStringList names{title.group};
        // An unknown key yields an empty list and adds nothing.
        const auto add = [&names](const auto &lookup, const auto &key) { names.append(lookup.found.values(key)); };
        if (isKind(title, QLatin1StringView("MOVIE"))) {
            add(lookups->movieIds, title.id);
            add(lookups->movieAddresses, title.streamUrl);
            add(lookups->movieTmdbIds, title.tmdbId.trimmed());
        } else if (isKind(title, QLatin1StringView("SERIES"))) {
            add(lookups->seriesIds, title.id);
            add(lookups->seriesTmdbIds, title.tmdbId.trimmed());
        } else if (isKind(title, QLatin1StringView("EPISODE"))) {
            // Example: an episode with group "Season 1", whose series id and episode id both lead
            // to a series in "Drama", gives "Season 1", "Drama", "Drama".
            add(lookups->seriesIds, title.seriesId.value_or(0));
            add(lookups->seriesTmdbIds, title.tmdbId.trimmed());
            add(lookups->episodeIds, title.episodeId.value_or(0));
            add(lookups->episodeAddresses, title.streamUrl);
        }
        // Appended for a title of any other kind too, so that result i belongs to title i.
        categories.append(names);
    }
    co_return categories;
}

} // namespace TitleCategories
