// The in-player channel browser over the real catalogue: it lists what the Live TV screen lists.
#include "features/player/presentation/live/live_channel_browser_model.h"
#include "features/player/presentation/live/live_channel_browser_session.h"

#include "features/player/data/player_progress_stores.h"

#include "features/player/providers/fake_player_environment.h"
#include "features/playlist/data/queries/catalog_fixture.h"

#include <QTest>

namespace {

// Reads the id out of each category map the browser offers, in the browser's order. An entry
// without an id would come out as an empty string.
QStringList categoryIds(const LiveChannelBrowserModel &browser)
{
    QStringList ids;
    for (const QVariant &category : browser.categories())
        ids.append(category.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

} // namespace

class LiveChannelBrowserModelTest : public CatalogTest {};

// Hides in two ways at once: one channel by name in the catalogue, and a whole category through
// the environment. Of four stored channels, "Orvik One" and "Match Day" remain.
TEST_F(LiveChannelBrowserModelTest, LeavesOutHiddenCategoriesAndHiddenChannels)
{
    const qint64 playlist = addPlaylist();
    // The ids are used by position below, so ids.at(0) has to stay the id of "Orvik One".
    const QList<qint64> ids = lives(playlist, {{QStringLiteral("Orvik One"), QStringLiteral("News")},
                                               {QStringLiteral("Orvik Two"), QStringLiteral("News")},
                                               {QStringLiteral("Late Show"), QStringLiteral("Adult")},
                                               {QStringLiteral("Match Day"), QStringLiteral("Sport")}});
    // Only one of the two News channels is hidden, so News itself must still be listed.
    hide(QStringLiteral("Orvik Two"), QStringLiteral("News"));
    FakePlayerEnvironment environment;
    environment.profileId = profileId;
    environment.hiddenLive = {QStringLiteral("Adult")};
    PlayerServices services;
    services.environment = &environment;
    services.playlists = repository.get();
    LiveChannelBrowserSession session;
    // With all categories chosen, the rows would also show a channel that slipped through from the
    // hidden category.
    session.categoryId = LiveBrowserCategories::allId();
    AggregatedChannel shown;
    shown.name = QStringLiteral("Orvik One");
    shown.group = QStringLiteral("News");
    shown.firstChannelId = ids.at(0);

    LiveChannelBrowserModel browser(services, session, shown);
    // The cast is not checked at run time; it holds only while rows() really returns this type.
    auto *rows = static_cast<LiveBrowserChannelRows *>(browser.rows());
    // Waits for up to 10 seconds while events keep running. Seeing News first matters: the check
    // that Adult is absent would also pass on a list still empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return categoryIds(browser).contains(QStringLiteral("News")) && !browser.loading(); }, 10000));

    EXPECT_FALSE(categoryIds(browser).contains(QStringLiteral("Adult")))
        << categoryIds(browser).join(u',').toStdString();
    EXPECT_TRUE(categoryIds(browser).contains(QStringLiteral("Sport")));
    QStringList listed = namesOf(rows->channels());
    // Sorted so that the comparison covers which channels are listed, not their order.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Match Day"), QStringLiteral("Orvik One")}));
}

namespace {

// The favourite channels as the test sets them.
class ListedFavorites final : public PlayerFavoritesStore {
public:
    QCoro::Task<bool> isFavorite(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> toggleFavorite(QString, QString, QString, QString) override { co_return false; }
    // A copy: a member given to co_return as it is would be moved out.
    QCoro::Task<QList<Channel>> favoriteChannels(QString) override { co_return QList<Channel>(channels); }
    // Handed out whole, whatever the profile or the lock, so a channel missing from the rows was
    // left out by the browser's side and not by this store.
    QList<Channel> channels;
};

} // namespace

TEST_F(LiveChannelBrowserModelTest, ItsFavouritesLeaveOutTheLockedChannelsWhileSensitiveContentIsLocked)
{
    const qint64 playlist = addPlaylist();
    const QList<qint64> ids = lives(playlist, {{QStringLiteral("Orvik One"), QStringLiteral("News")},
                                               {QStringLiteral("Velvet TV"), QStringLiteral("XXX")}});
    ListedFavorites favorites;
    // Each favourite carries the id, name and group of its stored channel; only the group "XXX"
    // sets the second apart as sensitive.
    for (const auto &[id, name, group] : {std::tuple{ids.at(0), "Orvik One", "News"}, std::tuple{ids.at(1), "Velvet TV", "XXX"}}) {
        Channel channel;
        channel.id = id;
        channel.name = QString::fromLatin1(name);
        channel.group = QString::fromLatin1(group);
        favorites.channels.append(channel);
    }
    FakePlayerEnvironment environment;
    environment.profileId = profileId;
    PlayerServices services;
    services.environment = &environment;
    services.playlists = repository.get();
    services.favorites = &favorites;
    AggregatedChannel shown;
    shown.name = QStringLiteral("Orvik One");
    shown.group = QStringLiteral("News");
    shown.firstChannelId = ids.at(0);

    // The same favourites are read twice with only the lock changed. It is set before the browser
    // is built, and each round gets a fresh session and browser, so nothing carries over.
    for (const bool locked : {true, false}) {
        environment.sensitiveLocked = locked;
        LiveChannelBrowserSession session;
        session.categoryId = LiveBrowserCategories::favoritesId();
        LiveChannelBrowserModel browser(services, session, shown);
        auto *rows = static_cast<LiveBrowserChannelRows *>(browser.rows());
        ASSERT_TRUE(QTest::qWaitFor([&] { return categoryIds(browser).contains(QStringLiteral("News")) && !browser.loading(); }, 10000));
        // Not sorted here: when open, the rows must keep the order in which the favourites were
        // added.
        const QStringList expected = locked ? QStringList{QStringLiteral("Orvik One")}
                                            : QStringList{QStringLiteral("Orvik One"), QStringLiteral("Velvet TV")};
        EXPECT_EQ(namesOf(rows->channels()), expected) << (locked ? "locked" : "open");
    }
}
