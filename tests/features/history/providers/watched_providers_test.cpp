// The watched holders of the active profile, as the views read them from the container.
#include "features/history/providers/watched_ids_providers.h"
#include "features/history/providers/watched_list_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/history/data/history_repository.h"

namespace {

// Puts its own history into the service locator, where the providers look for it, and adds a
// second profile so that a switch has somewhere to go.
class WatchedProvidersTest : public RegisteredStoresTest {
protected:
    WatchedProvidersTest()
    {
        // The history is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it does not own. Members are built
        // before this body runs, so the address already points to a finished object.
        serviceLocator().registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
        playlist = addPlaylist();
        other = insertProfile();
    }

    qint64 insertProfile()
    {
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
        return ::waitFor(db->write(std::move(job)));
    }
    // Adds a film and its watched row for the given profile, though both profiles share one
    // playlist. The row's id is the address with "url:" in front, while the test looks for the
    // bare address among the ids.
    void watchMovie(qint64 profile, const QString &name)
    {
        const QString url = QStringLiteral("http://vod.test/") + name;
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url) VALUES (?, ?, ?, ?)"),
                {profile, playlist, name, url});
        execute(QStringLiteral("INSERT INTO playback_progress (profile_id, item_type, item_id, item_name, position, is_watched) "
                               "VALUES (?, 'MOVIE', ?, ?, 0, 1)"),
                {profile, QStringLiteral("url:") + url, name});
    }
    // Waits up to 10 seconds for a finished load whose value passes the check. The presence of a
    // value is tested before it is read, so `check` never sees a missing one.
    template <typename Value> bool holds(const ProviderSubscription<AsyncValue<Value>> &holder, const std::function<bool(const Value &)> &check)
    {
        return QTest::qWaitFor([&] { return !holder->isLoading() && holder->value() && check(*holder->value()); }, 10000);
    }

    HistoryRepository history{{.db = *db, .preferences = preferences, .clock = clock}};
    qint64 playlist = 0;
    qint64 other = 0;
};

} // namespace

// Each profile has a single film of its own, so a holder that mixed them or kept the old profile
// would show the wrong name.
TEST_F(WatchedProvidersTest, TheWatchedHoldersFollowTheActiveProfile)
{
    watchMovie(profileId, QStringLiteral("Heat"));
    watchMovie(other, QStringLiteral("Up"));
    enter(profileId);
    // Both subscriptions stay open across the switch, so the second half tests that the same
    // holders change, not that new ones start right.
    const ProviderSubscription<WatchedIdSet> ids = container->listen(watchedMovieIdsProvider);
    const ProviderSubscription<AsyncValue<QList<Channel>>> movies = container->listen(watchedMoviesProvider);
    EXPECT_TRUE(holds<QSet<QString>>(ids, [](const QSet<QString> &keys) { return keys.contains(QStringLiteral("http://vod.test/Heat")); }));
    const auto names = [](const QList<Channel> &channels) {
        QStringList shown;
        for (const Channel &channel : channels)
            shown.append(channel.name);
        return shown;
    };
    // Compares the whole list, so a film of the other profile would fail the check as well.
    EXPECT_TRUE(holds<QList<Channel>>(movies, [&](const QList<Channel> &channels) { return names(channels) == QStringList{QStringLiteral("Heat")}; }));

    enter(other);
    // Requires the new address and the absence of the old one; ids merely added to the earlier set
    // would not pass.
    EXPECT_TRUE(holds<QSet<QString>>(ids, [](const QSet<QString> &keys) {
        return keys.contains(QStringLiteral("http://vod.test/Up")) && !keys.contains(QStringLiteral("http://vod.test/Heat"));
    }));
    EXPECT_TRUE(holds<QList<Channel>>(movies, [&](const QList<Channel> &channels) { return names(channels) == QStringList{QStringLiteral("Up")}; }));
}
