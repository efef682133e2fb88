/*
 * Tests the record of which categories of a source are already loaded, kept in memory and in
 * preferences. Ids are restored from string lists, and dropped when the sync is too old or the
 * database holds no rows for them. Replay stamps are a second list with a freshness of one day. A
 * fake clock and a switchable row check let each test choose the conditions before it asks for a
 * restore.
 */
#include "features/playlist/data/xtream/xtream_loaded_categories.h"

#include "core/storage/in_memory_preferences_store.h"

#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// The row check captures this object's address, so an instance must stay where it was built. The
// categories come last because their initializer uses the members above.
struct Bookkeeping {
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    bool hasRows = true;
    XtreamLoadedCategories categories{preferences, clock,
                                      [this](qint64, XtreamContentType) -> QCoro::Task<bool> { co_return hasRows; }};
};

} // namespace

TEST(XtreamLoadedCategories, RefreshSpanIsClamped)
{
    Bookkeeping b;
    // Three days without a setting; stored values are held between 1 and 30, so 0 becomes 1 and 45
    // becomes 30.
    EXPECT_EQ(b.categories.refreshRateDays(), 3);
    b.preferences.setInt(QStringLiteral("playlist_refresh_rate_days"), 0);
    EXPECT_EQ(b.categories.refreshRateDays(), 1);
    b.preferences.setInt(QStringLiteral("playlist_refresh_rate_days"), 45);
    EXPECT_EQ(b.categories.refreshRateDays(), 30);
    // The setting may also be stored as text: "7" gives a span of 168 hours.
    b.preferences.setString(QStringLiteral("playlist_refresh_rate_days"), QStringLiteral("7"));
    EXPECT_EQ(b.categories.ttl(), std::chrono::hours(24 * 7));
}

TEST(XtreamLoadedCategories, RestoresStoredIdsOnceAndDropsRecordsWithoutRows)
{
    Bookkeeping b;
    const QString key = QStringLiteral("loaded_categories_ids_4_movies");
    // "x" is no number and is skipped, while the ids around it are kept.
    b.preferences.setStringList(key, {"12", "x", "7"});
    b.categories.markSynced(4);
    ::waitFor(b.categories.ensureRestored(XtreamContentType::movies, 4));
    EXPECT_EQ(b.categories.loadedIds(XtreamContentType::movies, 4), QSet<qint64>({12, 7}));

    // The changed list must not show: a restore that has run for this playlist and type is not
    // repeated.
    b.preferences.setStringList(key, {"1"});
    ::waitFor(b.categories.ensureRestored(XtreamContentType::movies, 4));
    EXPECT_EQ(b.categories.loadedIds(XtreamContentType::movies, 4), QSet<qint64>({12, 7}));

    // From here the row check answers no, so playlist 5's stored id must vanish from memory and
    // from the preferences.
    b.hasRows = false;
    ::waitFor(b.categories.ensureRestored(XtreamContentType::series, 4));
    b.preferences.setStringList(QStringLiteral("loaded_categories_ids_5_series"), {"3"});
    ::waitFor(b.categories.ensureRestored(XtreamContentType::series, 5));
    EXPECT_TRUE(b.categories.loadedIds(XtreamContentType::series, 5).isEmpty());
    EXPECT_FALSE(b.preferences.containsKey(QStringLiteral("loaded_categories_ids_5_series")));
}

TEST(XtreamLoadedCategories, ExpiredSyncClearsTheRecord)
{
    Bookkeeping b;
    // Live categories are stored under the suffix live_tv, not under the type's own name.
    b.preferences.setStringList(QStringLiteral("loaded_categories_ids_4_live_tv"), {"1"});
    b.categories.markSynced(4);
    // 73 hours, one more than the default span of three days.
    b.clock.advance(std::chrono::hours(24 * 3 + 1));
    ::waitFor(b.categories.ensureRestored(XtreamContentType::live, 4));
    EXPECT_TRUE(b.categories.loadedIds(XtreamContentType::live, 4).isEmpty());
    EXPECT_FALSE(b.categories.lastSync(4, XtreamContentType::live));
}

TEST(XtreamLoadedCategories, PersistAppendsOnlyNewIds)
{
    Bookkeeping b;
    const QString key = QStringLiteral("loaded_categories_ids_1_live_tv");
    b.preferences.setStringList(key, {"9"});
    // 9 is stored already and 5 comes twice, so a single 5 is added behind the 9.
    b.categories.persist({5, 5, 9}, XtreamContentType::live, 1);
    EXPECT_EQ(b.preferences.getStringList(key), QStringList({"9", "5"}));
}

TEST(XtreamLoadedCategories, ReplayStampsLiveOneDayAndRestoreOnlyForLoadedCategories)
{
    Bookkeeping b;
    const qint64 now = b.clock.nowMs();
    const qint64 day = XtreamLoadedCategories::kReplayFreshnessMs;
    // The first three records lack an id, a stamp or a numeric id. Category 2 is stamped in the
    // future, and category 3 is exactly one day old, which already counts as stale. That leaves 1
    // and 4.
    b.preferences.setStringList(QStringLiteral("live_replay_refreshed_categories_2"),
                                {QStringLiteral(":5"), QStringLiteral("5:"), QStringLiteral("x:1"),
                                 QStringLiteral("1:%1").arg(now - 10), QStringLiteral("2:%1").arg(now + 10),
                                 QStringLiteral("3:%1").arg(now - day), QStringLiteral("4:%1").arg(now - 5)});
    const auto fresh = b.categories.freshReplayRefreshes(2);
    EXPECT_EQ(fresh, (QList<std::pair<qint64, qint64>>{{1, now - 10}, {4, now - 5}}));

    // Category 4 has a fresh stamp too, but it is not loaded, so the restore marks 1 alone.
    b.preferences.setStringList(QStringLiteral("loaded_categories_ids_2_live_tv"), {"1"});
    ::waitFor(b.categories.ensureRestored(XtreamContentType::live, 2));
    EXPECT_EQ(b.categories.replayRefreshed(2), QSet<qint64>({1}));

    // Adding a stamp rewrites the list from its fresh records, so the malformed, future and stale
    // ones disappear here.
    b.categories.persistReplayRefresh(9, 2);
    EXPECT_EQ(b.preferences.getStringList(QStringLiteral("live_replay_refreshed_categories_2")),
              QStringList({QStringLiteral("1:%1").arg(now - 10), QStringLiteral("4:%1").arg(now - 5),
                           QStringLiteral("9:%1").arg(now)}));
}

TEST(XtreamLoadedCategories, ClearingMoviesMovesTheGenerationClearingLiveDoesNot)
{
    Bookkeeping b;
    // Both calls hand out the set itself, so the ids go straight into memory without a stored
    // list.
    b.categories.loaded(XtreamContentType::movies, 1).insert(3);
    b.categories.prefetchMarks(XtreamContentType::movies, 1).insert(3);
    b.categories.clear(1, XtreamContentType::live);
    EXPECT_EQ(b.categories.generation(1), 0);
    // Clearing the films raises the generation from 0 to 1 and empties both the loaded ids and the
    // prefetch marks.
    b.categories.clear(1, XtreamContentType::movies);
    EXPECT_EQ(b.categories.generation(1), 1);
    EXPECT_TRUE(b.categories.loadedIds(XtreamContentType::movies, 1).isEmpty());
    EXPECT_TRUE(b.categories.prefetchMarks(XtreamContentType::movies, 1).isEmpty());
}
