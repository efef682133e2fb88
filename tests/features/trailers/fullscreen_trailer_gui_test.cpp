// The film and series pages' trailers in the real signed-in player, on the development backend's demo
// source and its trailer stand-in: the keys open a film, play its trailer full screen and close it with
// Escape, the page keeping its focus; then a film whose trailer streams are all refused falls back to
// the outside watch page. The demo series' page plays its trailer the same way.
#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "features/movies/presentation/movies_screen_model.h"
#include "features/series/presentation/series_detail_screen_model.h"
#include "features/series/presentation/series_screen_model.h"
#include "features/trailers/presentation/trailer_preview_player.h"
#include "features/trailers/providers/trailer_services.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <QDesktopServices>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Stands for the browser: records what the player asked it to open.
class OutsideOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The demo films' trailer keys, as their TMDB entries would give them: the first plays, the second's
// streams all answer 403.
QCoro::Task<std::optional<QString>> demoTrailerKey(qint64 movieId)
{
    auto job = [movieId](DbSession &s) { return s.scalar(QStringLiteral("SELECT name FROM movies WHERE id = ?"), {movieId}).toText(); };
    const QString name = co_await serviceLocator().get<AppDatabase>().read(std::move(job));
    co_return name.startsWith(QLatin1String("Colour Bars")) ? QStringLiteral("demo-refused") : QStringLiteral("demo-film");
}

class FullscreenTrailerGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opener, "open");
        // On a loaded machine the first frame of a trailer can come later than the player's own limit, after
        // which it would send the user to the outside page: the test waits for that frame instead.
        TrailerServiceOverrides::overrideForTesting({backend.origin() + QStringLiteral("/trailers"), demoTrailerKey, 60s});
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }));
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        TrailerServiceOverrides::overrideForTesting({});
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    }

    MoviesScreenModel *movies() const
    {
        QQuickItem *page = window.find(QStringLiteral("page-2"));
        return page ? qobject_cast<MoviesScreenModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    template <typename Model> Model *modelIn(const QString &objectName) const
    {
        QQuickItem *item = window.find(objectName);
        return item ? item->findChild<Model *>() : nullptr;
    }
    // Home's header to that destination.
    void openDestination(int destination)
    {
        const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
        int position = 0;
        while (position < items.size() && items.at(position).destination != destination)
            ++position;
        window.press(Qt::Key_Right, Qt::NoModifier, position);
        window.press(Qt::Key_Return);
    }
    // Home's header to Movies, into its grid.
    void openMovies()
    {
        openDestination(NavigationIndex::movies);
        ASSERT_TRUE(window.waitUntil([&] { return movies() && movies()->cards()->count() > 0; }));
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    }
    // From a card of the grid's first row to the film's card, then its page's Trailer action.
    void openFilmTrailerAction(const QString &title)
    {
        int card = -1;
        const QList<MovieItem> &shown = movies()->shownItems();
        for (int index = 0; index < shown.size(); ++index)
            if (shown.at(index).name == title)
                card = index;
        ASSERT_GE(card, 0);
        for (int presses = 0; presses < 4 && window.focusedName() != QStringLiteral("movieCard-%1").arg(card); ++presses)
            window.press(card == 0 ? Qt::Key_Left : Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-%1").arg(card));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("movieDetailPlay"); }, 20s));
        for (int presses = 0; presses < 6 && window.focusedName() != QStringLiteral("movieDetailTrailer"); ++presses)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("movieDetailTrailer"));
    }
    TrailerPreviewPlayer *player() const
    {
        return qobject_cast<TrailerPreviewPlayer *>(window.find(QStringLiteral("fullscreenTrailerPlayer")));
    }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
    OutsideOpener opener;
};

} // namespace

TEST_F(FullscreenTrailerGui, PlaysAFilmsTrailerFullScreenAndFallsBackOutsideWhenNoStreamPlays)
{
    openMovies();
    openFilmTrailerAction(QStringLiteral("The Test Pattern (2021)"));
    window.settle(300ms);
    window.shot(QStringLiteral("trailer-film-page"));

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return player() != nullptr; }));
    EXPECT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("fullscreen-trailer-close"); }))
        << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return player() && player()->hasVideo(); }, 60s))
        << (player() ? "the player shows no video" : "the player closed") << ", pages opened outside: " << opener.opened.size();
    window.settle(1000ms);
    window.shot(QStringLiteral("trailer-fullscreen-playing"));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return player() == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailTrailer"));
    EXPECT_TRUE(window.find(QStringLiteral("movieDetailScreen")) != nullptr);
    EXPECT_TRUE(opener.opened.isEmpty());
    window.settle(300ms);
    window.shot(QStringLiteral("trailer-closed"));

    // The other film's streams are all refused: its page closes by itself and the watch page opens outside.
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("movieDetailScreen")) == nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QLatin1String("movieCard-")); }))
        << window.focusedName().toStdString();
    openFilmTrailerAction(QStringLiteral("Colour Bars Forever (2023)"));
    window.press(Qt::Key_Return);
    // A refusal known early can close the player before a check sees it open.
    ASSERT_TRUE(window.waitUntil([&] { return player() != nullptr || !opener.opened.isEmpty(); }));
    ASSERT_TRUE(window.waitUntil([&] { return !opener.opened.isEmpty(); }, 30s));
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=demo-refused"))}));
    ASSERT_TRUE(window.waitUntil([&] { return player() == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailTrailer"));
    window.settle(300ms);
    window.shot(QStringLiteral("trailer-fallback-closed"));
}

TEST_F(FullscreenTrailerGui, PlaysTheDemoSeriesTrailerFullScreenFromItsPage)
{
    // The demo series' trailer key, as its TMDB entry would have filled it in.
    const auto fill = [] {
        auto job = [](DbSession &s) { return s.execute(QStringLiteral("UPDATE series SET trailer_key = 'demo-series'")); };
        return ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job))) > 0;
    };
    ASSERT_TRUE(window.waitUntil(fill, 30s));

    openDestination(NavigationIndex::series);
    const auto tab = [&] { return modelIn<SeriesScreenModel>(QStringLiteral("page-3")); };
    ASSERT_TRUE(window.waitUntil([&] { return tab() && tab()->status() == SeriesScreenModel::Items; }, 30s));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("seriesCard-0"); }));
    window.press(Qt::Key_Return);
    const auto page = [&] { return modelIn<SeriesDetailScreenModel>(QStringLiteral("seriesDetailScreen")); };
    ASSERT_TRUE(window.waitUntil([&] { return page() && page()->status() == SeriesDetailScreenModel::Ready; }, 20s));
    EXPECT_EQ(page()->trailerKey(), QStringLiteral("demo-series"));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("seriesPlayButton"); }));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("seriesTrailerButton"));
    window.settle(500ms);
    window.shot(QStringLiteral("trailer-series-page"));

    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return player() && player()->hasVideo(); }, 60s))
        << (player() ? "the player shows no video" : "the player closed") << ", pages opened outside: " << opener.opened.size();
    EXPECT_EQ(window.focusedName(), QStringLiteral("fullscreen-trailer-close"));
    window.settle(1000ms);
    window.shot(QStringLiteral("trailer-series-fullscreen"));

    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] { return player() == nullptr; }));
    EXPECT_EQ(window.focusedName(), QStringLiteral("seriesTrailerButton"));
    EXPECT_TRUE(opener.opened.isEmpty());
    window.settle(300ms);
    window.shot(QStringLiteral("trailer-series-closed"));
}

#include "fullscreen_trailer_gui_test.moc"
