// The favourites screen in the real signed-in player, driven by keys: two channels added from their menu
// in Live TV, a film from the player's top row, another from its page and the demo series from its page,
// the screen opened from home's My space, its filter tabs walked, a series and a film opened from it, a
// channel played from it, then one favourite removed.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/database/tables/favorites_table.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/navigation/navigation_index.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/home/favorites/favorites_screen_model.h"
#include "features/movies/presentation/movie_detail_model.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/providers/player_environment.h"
#include "features/series/presentation/series_detail_screen_model.h"

#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Both detail pages' models start in the same status.
constexpr int kStillLoading = MovieDetailModel::Loading;
static_assert(kStillLoading == SeriesDetailScreenModel::Loading);

class FavoritesScreenGui : public ::testing::Test {
protected:
    FavoritesScreenGui()
        : clips(MediaClips::shared())
    {
        serveMediaFile(server, "/films/9.ts", clips.longTransportStream(), "video/mp2t");
    }
    void SetUp() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    }
    void TearDown() override { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }

    static QString profile() { return PlayerServices::current().environment->activeProfileId(); }
    static qint64 favoriteCount()
    {
        auto job = [profileId = profile().toLongLong()](DbSession &session) {
            return session.scalar(QStringLiteral("SELECT COUNT(*) FROM favorites WHERE profile_id = ?"), {profileId}).integer();
        };
        return ::waitFor(serviceLocator().get<AppDatabase>().read(std::move(job)));
    }

    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(window); }
    bool playing() { return gui::playerPlaysBeyond(window, 0ms, 60s); }
    bool leavePlayer()
    {
        for (int presses = 0; presses < 6 && screenState(); ++presses) {
            window.press(Qt::Key_Escape);
            window.waitUntil([&] { return !screenState(); }, 3s);
        }
        return !screenState();
    }
    FavoritesScreenModel *favoritesModel() const
    {
        QQuickItem *screen = window.find(QStringLiteral("favoritesScreen"));
        return screen ? qobject_cast<FavoritesScreenModel *>(screen->property("favoritesModel").value<QObject *>()) : nullptr;
    }
    int cardCount() const
    {
        FavoritesScreenModel *model = favoritesModel();
        return model && model->status() == FavoritesScreenModel::Items ? model->cards()->count() : 0;
    }
    bool focusedOn(const QString &name) { return window.waitUntil([&] { return window.focusedName() == name; }, 10s); }
    // From home's tab, Right along the header to the destination's item and OK.
    void openTab(NavigationIndex::Destination destination)
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != destination)
            ++position;
        ASSERT_LT(position, items.size());
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
        ASSERT_EQ(NavigationIndex::instance().currentIndex(), destination);
    }
    // On a detail page, once its model has read the item (a page still loading takes no action, and its
    // focus returns to the first button when it has): Right from its first button until `button`, then OK
    // adds the item.
    void addFromPage(const QString &page, const char *modelProperty, const QString &firstButton, const QString &button,
                     qint64 countAfter)
    {
        ASSERT_TRUE(window.waitUntil([&] { return window.find(page) != nullptr; }, 20s));
        const auto loaded = [&] {
            QQuickItem *screen = window.find(page);
            QObject *model = screen ? screen->property(modelProperty).value<QObject *>() : nullptr;
            return model && model->property("status").toInt() != kStillLoading;
        };
        ASSERT_TRUE(window.waitUntil(loaded, 30s));
        ASSERT_TRUE(focusedOn(firstButton)) << window.focusedName().toStdString();
        for (int presses = 0; presses < 4 && window.focusedName() != button; ++presses)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), button);
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return favoriteCount() == countAfter; }, 10s));
        window.settle(300ms);
        window.shot(QStringLiteral("favourites-added-on-") + page);
        window.press(Qt::Key_Escape);
        ASSERT_TRUE(window.waitUntil([&] { return !window.find(page); }, 10s));
    }
    void backToHomeTab() { ASSERT_TRUE(gui::backToHomeTab(window)); }
    // My space's "My list", from home's tab.
    void openFromHome()
    {
        // Back steps from a page to its top-navigation item, then to home's tab; closing the screen
        // itself gives the focus back to the profile button.
        if (window.focusedName() != QLatin1String("homeProfileButton"))
            backToHomeTab();
        ASSERT_TRUE(gui::openFromMySpace(window, QStringLiteral("myList")));
        ASSERT_TRUE(window.waitUntil([&] { return favoritesModel() != nullptr; }, 10s));
    }

    const MediaClips &clips;
    FakeHttpServer server;
    // The demo channels play the backend's generated clips.
    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
};

} // namespace

TEST_F(FavoritesScreenGui, FavouritesAddedFromLiveTvThePagesAndThePlayerAreListedPlayedAndRemoved)
{
    // Two channels from their menu in Live TV: a long OK, then "Add to my list".
    ASSERT_TRUE(gui::pressToLiveTv(window));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("liveChannelRowFocus-1")) != nullptr; }, 20s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("liveChannelRowFocus-0")));
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(focusedOn(QStringLiteral("liveChannelRowFocus-%1").arg(row)));
        QTest::keyPress(window.window(), Qt::Key_Return);
        window.waitUntil([&] { return window.focusedName() == QLatin1String("channelActionFavoriteFocus"); }, 5s);
        QTest::keyRelease(window.window(), Qt::Key_Return);
        ASSERT_TRUE(focusedOn(QStringLiteral("channelActionFavoriteFocus")));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return favoriteCount() == row + 1; }, 10s));
        ASSERT_TRUE(focusedOn(QStringLiteral("liveChannelRowFocus-%1").arg(row)));
        window.press(Qt::Key_Down);
    }

    // A film from its page: the Movies tab, its first card, Right to "Add to my list".
    backToHomeTab();
    openTab(NavigationIndex::movies);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("movieCard-0")) != nullptr; }, 20s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("movieCard-0")));
    window.press(Qt::Key_Return);
    addFromPage(QStringLiteral("movieDetailScreen"), "model", QStringLiteral("movieDetailPlay"), QStringLiteral("movieDetailFavorite"), 3);

    // The demo series from its page.
    backToHomeTab();
    openTab(NavigationIndex::series);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("seriesCard-0")) != nullptr; }, 30s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("seriesCard-0")));
    window.press(Qt::Key_Return);
    addFromPage(QStringLiteral("seriesDetailScreen"), "detail", QStringLiteral("seriesPlayButton"), QStringLiteral("seriesFavoriteButton"), 4);

    // A film from the heart of the player's top row.
    const Channel film = gui::storedFilm(QStringLiteral("The Kept Reel"), server.url("/films/9.ts").toString());
    PlayerRouteInputs inputs;
    inputs.channel = film;
    PlayerNavigator::instance().open(inputs);
    ASSERT_TRUE(playing());
    window.press(Qt::Key_MediaTogglePlayPause);
    ASSERT_TRUE(window.waitUntil([&] { return screenState()->controls().visible() && !screenState()->player().state().playing; }, 20s));
    for (int step = 0; step < 12 && window.focusedName() != QLatin1String("playerFavoriteButton"); ++step) {
        window.settle(300ms);
        window.press(step < 2 ? Qt::Key_Up : Qt::Key_Right);
    }
    ASSERT_EQ(window.focusedName(), QStringLiteral("playerFavoriteButton"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return favoriteCount() == 5; }, 10s));
    ASSERT_TRUE(leavePlayer());

    // Home's "My list": all five, newest first, the focus on the current tab.
    openFromHome();
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-0")));
    ASSERT_TRUE(window.waitUntil([&] { return cardCount() == 5; }, 10s));
    EXPECT_TRUE(window.find(QStringLiteral("favoritesBackButton"))->isVisible());
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
    window.settle(500ms);
    window.shot(QStringLiteral("favourites-all"));

    // Up to the tabs, Right along them: the two channels, the two films, the series.
    window.press(Qt::Key_Up);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-0")));
    const struct {
        FavoritesScreenModel::Filter filter;
        int cards;
        const char *shot;
    } tabs[] = {{FavoritesScreenModel::Live, 2, "favourites-live-tab"},
                {FavoritesScreenModel::Movies, 2, "favourites-films"},
                {FavoritesScreenModel::Series, 1, "favourites-series"}};
    for (int tab = 0; tab < 3; ++tab) {
        window.press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-%1").arg(tab + 1)));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return favoritesModel()->filter() == tabs[tab].filter && cardCount() == tabs[tab].cards; }, 10s))
            << tabs[tab].shot;
        window.settle(300ms);
        window.shot(QString::fromLatin1(tabs[tab].shot));
    }
    // OK on a series opens its page, then on a film its page; Back returns to the list.
    const struct {
        int tab;
        const char *page;
    } pages[] = {{3, "seriesDetailScreen"}, {2, "movieDetailScreen"}};
    for (const auto &opened : pages) {
        const QString tab = QStringLiteral("favoritesTab-%1").arg(opened.tab);
        if (window.focusedName() != tab) {
            window.press(Qt::Key_Left);
            ASSERT_TRUE(focusedOn(tab));
            window.press(Qt::Key_Return);
            ASSERT_TRUE(window.waitUntil([&] { return favoritesModel()->filter() == opened.tab && cardCount() > 0; }, 10s));
        }
        window.press(Qt::Key_Down);
        ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
        window.press(Qt::Key_Return);
        const QString page = QString::fromLatin1(opened.page);
        ASSERT_TRUE(window.waitUntil([&] { return window.find(page) != nullptr; }, 20s)) << opened.page;
        window.settle(500ms);
        window.shot(QStringLiteral("favourites-opened-") + page);
        window.press(Qt::Key_Escape);
        ASSERT_TRUE(window.waitUntil([&] { return !window.find(page) && window.focusIsInside(QStringLiteral("favoritesScreen")); }, 10s));
        if (window.focusedName() != tab)
            window.press(Qt::Key_Up);
        ASSERT_TRUE(focusedOn(tab)) << window.focusedName().toStdString();
    }
    window.press(Qt::Key_Left);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-1")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return cardCount() == 2; }, 10s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
    window.settle(500ms);
    window.shot(QStringLiteral("favourites-live"));

    // OK plays the channel; Back returns to its card.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(playing());
    ASSERT_TRUE(leavePlayer());
    ASSERT_TRUE(window.waitUntil([&] { return window.focusIsInside(QStringLiteral("favoritesScreen")); }, 10s));
    if (window.focusedName() != QLatin1String("favoritesCard-0"))
        window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));

    // Delete takes it out of the list at once; the focus stays on the card that took its place.
    window.press(Qt::Key_Delete);
    ASSERT_TRUE(window.waitUntil([&] { return favoriteCount() == 4 && cardCount() == 1; }, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
    window.settle(500ms);
    window.shot(QStringLiteral("favourites-live-removed"));

    // Back closes the page; opened again, it shows the filter chosen last.
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return !window.find(QStringLiteral("favoritesScreen")); }, 10s));
    openFromHome();
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-1")));
    EXPECT_EQ(favoritesModel()->filter(), FavoritesScreenModel::Live);
}

// Favourites that nothing resolves any more (a title the catalogue does not list, one stored without an
// id) cost only their own cards: the list shows them as not available beside the others, and Delete
// takes one out.
TEST_F(FavoritesScreenGui, FavouritesNothingResolvesShowAsUnavailableAndAreRemovable)
{
    auto job = [profileId = profile().toLongLong()](DbSession &s) {
        for (const auto &[itemId, name] : {std::pair{QStringLiteral("name:The Lost Reel"), QStringLiteral("The Lost Reel")},
                                           std::pair{QString(), QStringLiteral("Nameless")}})
            s.insert(FavoritesCompanion::insert(profileId, QStringLiteral("MOVIE"), itemId, name));
    };
    ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
    openFromHome();
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-0")));
    window.press(Qt::Key_Right, Qt::NoModifier, 2);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesTab-2")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return favoritesModel()->filter() == FavoritesScreenModel::Movies && cardCount() == 2; }, 30s));
    const QString unavailable = AppTexts::instance().table().favoriteChannelNotInSources();
    for (int card = 0; card < 2; ++card)
        EXPECT_EQ(window.find(QStringLiteral("favoritesCard-%1").arg(card))->property("subtitle").toString(), unavailable);
    window.press(Qt::Key_Down);
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
    window.settle(500ms);
    window.shot(QStringLiteral("favourites-unavailable"));

    window.press(Qt::Key_Delete);
    ASSERT_TRUE(window.waitUntil([&] { return favoriteCount() == 1 && cardCount() == 1; }, 10s));
    ASSERT_TRUE(focusedOn(QStringLiteral("favoritesCard-0")));
}
