// The home page in the real signed-in player on the demo sources, after some watching: its rails show,
// the focus walks a rail with the hero following it, Down and Up move between the top bar and the rails,
// a film left partway plays again from continue watching, a favourite leaves My list; and the phone form.
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/history/data/history_repository.h"
#include "features/history/domain/history_progress_write.h"
#include "features/home/providers/home_data_provider.h"
#include "features/player/domain/playback_resume.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"
#include "features/player/providers/player_environment.h"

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

constexpr QSize kPhoneSize(390, 844);

QString profile() { return PlayerServices::current().environment->activeProfileId(); }

// A film of the demo source left at 20 s of 360, so that continue watching holds it.
Channel watchedPartway(const QString &name, const QString &url)
{
    const Channel film = gui::storedFilm(name, url);
    HistoryProgressWrite left;
    left.itemId = resolvePlaybackProgressItemId(film);
    left.itemName = film.name;
    left.itemType = QStringLiteral("MOVIE");
    left.positionSeconds = 20;
    left.durationSeconds = 360;
    left.profileId = profile();
    left.syncToBackend = false;
    ::waitFor(serviceLocator().get<HistoryRepository>().saveProgress(left));
    return film;
}

void reloadHome()
{
    providerContainer().read(homeDataProvider, profile().toLongLong())->reloadRails();
}

int railCount(gui::GuiWindow &window, const QString &rail)
{
    QQuickItem *section = window.find(QStringLiteral("homeRail.") + rail);
    if (!section || !section->isVisible())
        return 0;
    const QObject *model = section->property("rail").value<QObject *>();
    return model ? model->property("count").toInt() : 0;
}

QString heroTitle(gui::GuiWindow &window)
{
    QQuickItem *hero = window.find(QStringLiteral("homeHeroBlock"));
    return hero ? hero->property("cardTitle").toString() : QString();
}

QString cardTitle(gui::GuiWindow &window, const QString &name)
{
    QQuickItem *card = window.find(name);
    return card ? card->property("title").toString() : QString();
}

class HomeScreenGui : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_backend = new DevBackendProcess();
        s_window = new gui::GuiWindow();
        if (!gui::startInProfile(*s_window, *s_backend))
            throw std::runtime_error("the player did not reach the signed-in screens");
        if (!s_window->waitUntil([] { return s_window->focusedName() == QLatin1String("homeTab"); }, 30s))
            throw std::runtime_error("the home did not take the focus");
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_backend;
    }

    HomeScreenGui()
        : clips(MediaClips::shared())
    {
        serveMediaFile(server, "/films/8.ts", clips.longTransportStream(), "video/mp2t");
    }

    gui::GuiWindow &window() { return *s_window; }
    EnginePlayerScreenState *screenState() const { return gui::playerScreenState(*s_window); }
    bool focusedOn(const QString &name) { return window().waitUntil([&] { return window().focusedName() == name; }, 10s); }
    bool focusedIn(const QString &prefix)
    {
        return window().waitUntil([&] { return window().focusedName().startsWith(prefix); }, 10s);
    }
    // Down from the top bar, then down rail by rail until `rail` has the focus.
    bool walkDownTo(const QString &rail)
    {
        window().press(Qt::Key_Down);
        for (int step = 0; step < 8; ++step) {
            if (!focusedIn(QStringLiteral("homeCard.")))
                return false;
            if (window().focusedName().startsWith(QStringLiteral("homeCard.") + rail + QLatin1Char('.')))
                return true;
            window().press(Qt::Key_Down);
        }
        return false;
    }
    void backToHomeTab()
    {
        for (int presses = 0; presses < 4 && window().focusedName() != QLatin1String("homeTab"); ++presses)
            window().press(Qt::Key_Escape);
    }

    const MediaClips &clips;
    FakeHttpServer server;
    static inline DevBackendProcess *s_backend = nullptr;
    static inline gui::GuiWindow *s_window = nullptr;
};

} // namespace

TEST_F(HomeScreenGui, RailsShowAndTheHeroFollowsTheFocusAlongAndBetweenRails)
{
    watchedPartway(QStringLiteral("The Long Take"), server.url("/films/8.ts").toString());
    reloadHome();
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "continueWatching") > 0 && railCount(window(), "popularMovies") > 1; },
                                   20s));
    ASSERT_TRUE(window().waitUntil([&] { return !heroTitle(window()).isEmpty(); }));
    window().settle(800ms);
    window().shot(QStringLiteral("home-desktop"));

    // Down from the Home tab lands on the first rail; Right walks it and the hero follows.
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedIn(QStringLiteral("homeCard.")));
    const QString firstRail = window().focusedName().section(QLatin1Char('.'), 1, 1);
    EXPECT_EQ(heroTitle(window()), cardTitle(window(), window().focusedName()));
    if (railCount(window(), firstRail) > 1) {
        window().press(Qt::Key_Right);
        ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.%1.1").arg(firstRail)));
        EXPECT_EQ(heroTitle(window()), cardTitle(window(), window().focusedName()));
    }
    window().settle(500ms);
    window().shot(QStringLiteral("home-rail-focus"));

    // Down to the next rail, Up back to the same card, Up again to the top bar.
    const QString before = window().focusedName();
    window().press(Qt::Key_Down);
    ASSERT_TRUE(focusedIn(QStringLiteral("homeCard.")));
    EXPECT_NE(window().focusedName().section(QLatin1Char('.'), 1, 1), firstRail);
    EXPECT_EQ(heroTitle(window()), cardTitle(window(), window().focusedName()));
    window().settle(500ms);
    window().shot(QStringLiteral("home-second-rail"));
    window().press(Qt::Key_Up);
    EXPECT_TRUE(focusedOn(before));
    window().press(Qt::Key_Up);
    EXPECT_TRUE(focusedOn(QStringLiteral("homeTab")));

    // Back on a lower rail's first card jumps to the topmost rail.
    ASSERT_TRUE(walkDownTo(QStringLiteral("popularMovies")));
    window().press(Qt::Key_Escape);
    if (!window().focusedName().endsWith(QLatin1String(".0")))
        window().press(Qt::Key_Escape);
    EXPECT_TRUE(focusedOn(QStringLiteral("homeCard.%1.0").arg(firstRail)));
    backToHomeTab();
    EXPECT_TRUE(focusedOn(QStringLiteral("homeTab")));
}

TEST_F(HomeScreenGui, AFilmLeftPartwayPlaysAgainFromContinueWatching)
{
    watchedPartway(QStringLiteral("The Second Take"), server.url("/films/8.ts").toString());
    reloadHome();
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.continueWatching.0") == QLatin1String("The Second Take"); },
                                   20s));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("continueWatching")));
    if (window().focusedName() != QLatin1String("homeCard.continueWatching.0"))
        window().press(Qt::Key_Escape);
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.continueWatching.0")));
    window().settle(400ms);
    window().shot(QStringLiteral("home-continue-watching"));

    // OK opens the film's page with the player on top, which offers to go on at 20 s; leaving the
    // player leaves the page.
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return screenState() && screenState()->dialogs().kind() == QLatin1String("resume"); }, 20s));
    window().press(Qt::Key_Return);
    ASSERT_TRUE(gui::playerPlaysBeyond(window(), 20s, 60s));
    window().shot(QStringLiteral("home-continue-watching-player"));
    if (screenState()->controls().visible()) {
        window().press(Qt::Key_Escape);
        window().settle(700ms);
    }
    window().press(Qt::Key_Escape);
    ASSERT_TRUE(window().waitUntil([&] { return !screenState(); }, 20s));
    EXPECT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("movieDetailScreen")) != nullptr; }, 10s));
    window().settle(500ms);
    window().shot(QStringLiteral("home-continue-watching-detail"));
    backToHomeTab();
    EXPECT_TRUE(focusedOn(QStringLiteral("homeTab")));
}

TEST_F(HomeScreenGui, HoldingOkOnAMyListCardRemovesItAfterTheQuestion)
{
    const Channel film = gui::storedFilm(QStringLiteral("The Kept Reel"), server.url("/films/8.ts").toString());
    ::waitFor(serviceLocator().get<FavoritesRepository>().addFavorite(QString::number(film.id), film.name, QStringLiteral("MOVIE"),
                                                                      profile()));
    invalidateAllFavoritesProviders(providerContainer());
    ASSERT_TRUE(window().waitUntil([&] { return cardTitle(window(), "homeCard.myList.0") == QLatin1String("The Kept Reel"); }, 20s));
    const int before = railCount(window(), "myList");
    ASSERT_TRUE(focusedOn(QStringLiteral("homeTab")));
    ASSERT_TRUE(walkDownTo(QStringLiteral("myList")));
    ASSERT_TRUE(focusedOn(QStringLiteral("homeCard.myList.0")));

    QTest::keyPress(window().window(), Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return window().focusedName() == QLatin1String("removalCancel"); }, 5s));
    QTest::keyRelease(window().window(), Qt::Key_Return);
    window().settle(400ms);
    window().shot(QStringLiteral("home-my-list-removal"));
    window().press(Qt::Key_Right);
    window().press(Qt::Key_Return);
    ASSERT_TRUE(window().waitUntil([&] { return railCount(window(), "myList") == before - 1; }, 10s));
    EXPECT_NE(cardTitle(window(), "homeCard.myList.0"), QStringLiteral("The Kept Reel"));
    window().settle(400ms);
    window().shot(QStringLiteral("home-my-list-removed"));
    backToHomeTab();
}

TEST_F(HomeScreenGui, PhoneFormShowsTheHeroBannerAndPosterRails)
{
    window().resize(kPhoneSize);
    ASSERT_TRUE(window().waitUntil([&] {
        QQuickItem *hero = window().find(QStringLiteral("homePhoneHero"));
        return hero && hero->isVisible() && railCount(window(), "popularMovies") > 0;
    }, 20s));
    EXPECT_FALSE(window().find(QStringLiteral("homeHeader"))->isVisible());
    window().settle(800ms);
    window().shot(QStringLiteral("home-phone"));
    window().resize(gui::GuiWindow::kDesktopSize);
    EXPECT_TRUE(window().waitUntil([&] { return window().find(QStringLiteral("homeHeader"))->isVisible(); }));
}
