#include "core/database/database_test_support.h"

namespace {
// The plan's steps, one a line; the values are left empty, as the plan does not depend on them.
QString planOf(AppDatabase &db, const QString &sql)
{
    return ::waitFor(db.read([sql](DbSession &s) {
        const SqlParams values(sql.count(QLatin1Char('?')));
        QStringList steps;
        for (const SqlRow &row : s.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values))
            steps << row.at(3).toText();
        return steps.join(QLatin1Char('\n'));
    }));
}
} // namespace

// The reads of the catalogue whose indexes went or became partial still find their rows through an
// index: the mirror lookups through the partial indexes (each names a value of the indexed column), the
// film reads by name through the profile's own index, and the counts through the smallest index left.
TEST_F(DatabaseTest, TheCatalogueReadsKeepAnIndexOfTheirOwn)
{
    struct Case {
        const char *sql;
        const char *index;
    };
    const Case cases[] = {
        {"SELECT id FROM movies WHERE catalog_v2_profile_id = ? AND catalog_v2_item_id IN (?, ?)", "idx_movies_catalog_v2_item_profile"},
        {"SELECT id FROM movies WHERE catalog_v2_profile_id = ? AND catalog_v2_stream_id IN (?, ?)", "idx_movies_catalog_v2_stream_source_profile"},
        {"SELECT id FROM series WHERE catalog_v2_profile_id = ? AND catalog_v2_item_id IN (?, ?)", "idx_series_catalog_v2_item_profile"},
        {"SELECT id FROM series WHERE catalog_v2_profile_id = ? AND catalog_v2_stream_id IN (?, ?)", "idx_series_catalog_v2_stream_source_profile"},
        {"SELECT id FROM episodes WHERE catalog_v2_profile_id = ? AND catalog_v2_episode_id = ? ORDER BY id LIMIT 1",
         "idx_episodes_catalog_v2_episode_profile"},
        {"SELECT id FROM episodes WHERE catalog_v2_profile_id = ? AND catalog_v2_provider_episode_id = ? AND catalog_v2_source_id = ? "
         "ORDER BY id LIMIT 1",
         "idx_episodes_catalog_v2_provider_source_profile"},
        {"SELECT id FROM episodes WHERE catalog_v2_profile_id = ? AND catalog_v2_series_item_id = ? AND catalog_v2_season_number = ? AND "
         "catalog_v2_episode_number = ? ORDER BY id LIMIT 1",
         "idx_episodes_catalog_v2_series_season_episode"},
        {"SELECT id, catalog_v2_episode_id FROM episodes WHERE catalog_v2_series_item_id = ? AND catalog_v2_season_number = ? "
         "AND catalog_v2_episode_id IS NOT NULL",
         "idx_episodes_catalog_v2_series_season_episode"},
        {"SELECT id, stream_url, tmdb_id, source_item_id FROM movies WHERE profile_id = ? AND name IN (?, ?)", "idx_movies_profile_name_id"},
        {"SELECT * FROM movies WHERE profile_id = ? AND name IN (?) AND catalog_v2_item_id IS NOT NULL", "idx_movies_profile_name_id"},
        {"SELECT id FROM movies WHERE profile_id = ? ORDER BY added_at DESC, id DESC LIMIT 30", "idx_movies_profile_added_id"},
        {"SELECT COUNT(*) FROM movies", "idx_movies_playlist_id"},
        {"SELECT COUNT(*) FROM channels", "idx_channels_playlist_id"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString plan = planOf(db(), QString::fromLatin1(c.sql));
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX %1").arg(QLatin1String(c.index)))) << plan.toStdString();
    }
}
