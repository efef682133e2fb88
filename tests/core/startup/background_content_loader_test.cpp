/*
 * Runs the background loader against a scripted catalog that records what it is asked to do. For a
 * stale source with credentials the loader compares the visible categories with the loaded ones,
 * syncs movies and then series, and marks the source as synced; after all sources it completes the
 * search indexes. The tests compare the recorded calls as one ordered list, so a missing, extra or
 * misplaced step fails them. Being offline, having fresh sources or cancelling shortens the
 * loading but never skips the index step.
 */
#include "core/startup/background_content_loader.h"

#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Two movie and two series categories per source; "Adult" is hidden for movies.
class ScriptedCatalog final : public BackgroundContentCatalog {
public:
    std::vector<PlaylistRecord> playlists;
    // One answer for every source: the tests cannot mix stale and fresh sources in one catalog.
    bool stale = true;
    // While this is false the loader has to rebuild the indexes, which shows up as "fts" in the
    // calls.
    bool triggersPresent = false;
    QSet<qint64> loadedMovies;
    QList<QString> calls;
    // Runs inside a sync, after the call is recorded, so a test can act on the loader while it is
    // loading.
    std::function<void()> duringSync;

    QCoro::Task<std::vector<PlaylistRecord>> xtreamPlaylists(std::optional<qint64>) override { co_return std::vector<PlaylistRecord>(playlists); }
    QCoro::Task<bool> shouldRefreshLoadedCategories(qint64, bool) override { co_return stale; }
    QCoro::Task<QSet<QString>> hiddenCategories(BackgroundContentType type, qint64) override
    {
        co_return type == BackgroundContentType::movies ? QSet<QString>{QStringLiteral("Adult")} : QSet<QString>{};
    }
    QCoro::Task<QList<CategoryInfo>> categories(const PlaylistRecord &, BackgroundContentType type) override
    {
        if (type == BackgroundContentType::movies)
            co_return QList<CategoryInfo>{{1, QStringLiteral("Action")}, {2, QStringLiteral("Drama")}, {3, QStringLiteral("Adult")}};
        co_return QList<CategoryInfo>{{10, QStringLiteral("Crime")}, {11, QStringLiteral("Comedy")}};
    }
    QCoro::Task<QSet<qint64>> loadedCategoryIds(qint64, BackgroundContentType type) override
    {
        // Only movies can be loaded beforehand; series always start with nothing loaded.
        co_return type == BackgroundContentType::movies ? loadedMovies : QSet<qint64>{};
    }
    QCoro::Task<> syncVisibleCatalog(const PlaylistRecord &playlist, BackgroundContentType type, const QSet<QString> &) override
    {
        calls.append(QStringLiteral("sync %1 %2").arg(playlist.id).arg(type == BackgroundContentType::movies ? "movies" : "series"));
        if (duringSync)
            duringSync();
        co_return;
    }
    QCoro::Task<> markCategoriesSynced(qint64 playlistId) override
    {
        calls.append(QStringLiteral("synced %1").arg(playlistId));
        co_return;
    }
    QCoro::Task<bool> hasAllFtsSyncTriggers() override { co_return triggersPresent; }
    QCoro::Task<> rebuildFtsIndexes() override
    {
        calls.append(QStringLiteral("fts"));
        co_return;
    }
};

// Without credentials the user name and password stay empty, and the loader passes over such a
// source.
PlaylistRecord portal(qint64 id, bool withCredentials = true)
{
    PlaylistRecord record;
    record.id = id;
    record.profileId = 1;
    record.name = QStringLiteral("Portal %1").arg(id);
    record.type = QStringLiteral("XTREAM");
    if (withCredentials) {
        record.username = QStringLiteral("user");
        record.password = QStringLiteral("pass");
    }
    return record;
}

} // namespace

TEST(BackgroundContentLoader, LoadsTheMissingVisibleCategoriesOfStaleSourcesThenCompletesTheSearchIndexes)
{
    ScriptedCatalog catalog;
    catalog.playlists = {portal(1), portal(2, false)};
    // Id 1 is visible and id 3 is the hidden "Adult". That leaves "Drama" as the missing movie
    // category, so movies still need a sync.
    catalog.loadedMovies = {1, 3};
    BackgroundContentLoader loader;
    ::waitFor(loader.startLoading(catalog, 1, false));
    EXPECT_EQ(loader.state(), BackgroundLoaderState::completed);
    EXPECT_EQ(loader.totalMovieCategories(), 2) << "a hidden category counts nowhere";
    // One of the two visible movie categories was loaded before and the sync brings the other. The
    // loaded but hidden id 3 must not raise this to 3.
    EXPECT_EQ(loader.loadedMovieCategories(), 2);
    EXPECT_EQ(loader.totalSeriesCategories(), 2);
    EXPECT_EQ(loader.loadedSeriesCategories(), 2);
    // Two movie and two series categories are loaded out of the same totals: 4 / 4 = 1.0.
    EXPECT_DOUBLE_EQ(loader.progress(), 1.0);
    EXPECT_EQ(catalog.calls, (QList<QString>{QStringLiteral("sync 1 movies"), QStringLiteral("sync 1 series"),
                                             QStringLiteral("synced 1"), QStringLiteral("fts")}))
        << "a source without credentials is left alone";
}

TEST(BackgroundContentLoader, FreshSourcesAndOfflineModeOnlyCheckTheSearchIndexes)
{
    struct Case {
        const char *name;
        bool offline;
        bool stale;
        BackgroundLoaderState state;
    };
    // The offline case keeps its source stale, so only the offline answer can explain why nothing
    // is synced. Its state is idle rather than completed because the loading did not take place.
    for (const Case &c : {Case{"all fresh", false, false, BackgroundLoaderState::completed},
                          Case{"offline", true, true, BackgroundLoaderState::idle}}) {
        SCOPED_TRACE(c.name);
        ScriptedCatalog catalog;
        catalog.playlists = {portal(1)};
        catalog.stale = c.stale;
        BackgroundContentLoader loader([&] { return c.offline; });
        ::waitFor(loader.startLoading(catalog, std::nullopt, false));
        EXPECT_EQ(loader.state(), c.state);
        // Neither a sync nor a "synced" mark may appear; a fresh source is not marked again.
        EXPECT_EQ(catalog.calls, QList<QString>{QStringLiteral("fts")});
    }
}

TEST(BackgroundContentLoader, CancellingStopsBeforeTheNextSourceAndStillCompletesTheIndexes)
{
    ScriptedCatalog catalog;
    catalog.playlists = {portal(1), portal(2)};
    BackgroundContentLoader loader;
    // Cancels during the very first sync. That sync still finishes, but the series of the same
    // source are not started, and neither is source 2.
    catalog.duringSync = [&] { loader.cancelLoading(); };
    ::waitFor(loader.startLoading(catalog, 1, false));
    EXPECT_EQ(loader.state(), BackgroundLoaderState::idle);
    EXPECT_EQ(catalog.calls, (QList<QString>{QStringLiteral("sync 1 movies"), QStringLiteral("fts")}))
        << "nothing more is loaded, nothing is marked synced, the indexes are complete";
}
