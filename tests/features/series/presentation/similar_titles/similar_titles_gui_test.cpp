// TMDB's order and similar titles in the real signed-in player, with TMDB answered by the test's own
// development backend: once the import's scans have matched the demo films, the home's popular films
// follow TMDB's popular list (not their ratings), and a film's page shows the other film below it. Down
// reaches its card, OK opens that film's page over this one, which shows the first film in turn; Back
// returns to the first page's card, and Up to its Play button.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "features/home/presentation/home_rail_model.h"
#include "features/home/presentation/home_screen_model.h"
#include "features/movies/presentation/movie_detail_model.h"
#include "features/series/presentation/similar_titles/similar_titles_model.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class SimilarTitlesGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
        ASSERT_TRUE(gui::startInProfile(window, backend));
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QStringLiteral("homeTab"); }))
            << window.focusedName().toStdString();
    }
    void TearDown() override
    {
        NavigationIndex::instance().setCurrentIndex(NavigationIndex::home);
    }

    // Films with their TMDB id and rating.
    int matchedFilms() const
    {
        auto count = [](DbSession &s) {
            return s.scalar(QStringLiteral("SELECT COUNT(*) FROM movies WHERE tmdb_id IS NOT NULL AND rating > 0"))
                .integer();
        };
        return int(::waitFor(serviceLocator().get<AppDatabase>().read(std::move(count))));
    }
    // The film page that holds the focus, the one on top.
    QQuickItem *focusedPage() const
    {
        for (QQuickItem *item = window.focusedItem(); item; item = item->parentItem()) {
            if (item->objectName() == QStringLiteral("movieDetailScreen"))
                return item;
        }
        return nullptr;
    }
    MovieDetailModel *focusedDetail() const
    {
        QQuickItem *page = focusedPage();
        return page ? qobject_cast<MovieDetailModel *>(page->property("model").value<QObject *>()) : nullptr;
    }
    QStringList popularFilmsOfHome() const
    {
        QQuickItem *home = window.find(QStringLiteral("page-0"));
        auto *model = home ? qobject_cast<HomeScreenModel *>(home->property("model").value<QObject *>()) : nullptr;
        QStringList titles;
        for (int row = 0; model && row < model->popularMovies()->count(); ++row)
            titles << model->popularMovies()->card(row).value(QStringLiteral("title")).toString();
        return titles;
    }
    QStringList similarTitlesOfFocusedPage() const
    {
        QQuickItem *page = focusedPage();
        QQuickItem *row = page ? page->findChild<QQuickItem *>(QStringLiteral("movieSimilar")) : nullptr;
        auto *similar = row ? qobject_cast<SimilarTitlesModel *>(row->property("model").value<QObject *>()) : nullptr;
        QStringList titles;
        for (const QVariant &card : similar ? similar->titles() : QVariantList())
            titles << card.toMap().value(QStringLiteral("title")).toString();
        return titles;
    }
    bool pageOpened(const QString &title)
    {
        return window.waitUntil([&] {
            return window.focusedName() == QStringLiteral("movieDetailPlay") && focusedDetail() &&
                   focusedDetail()->status() == MovieDetailModel::Loaded && focusedDetail()->title() == title;
        });
    }

    DevBackendProcess backend{QStringList(), DevBackendProcess::DemoMedia::generated};
    gui::GuiWindow window;
};

} // namespace

TEST_F(SimilarTitlesGui, HomeFollowsTmdbsPopularOrderAndAFilmPageShowsTheOtherFilmWhoseCardOpensIt)
{
    ASSERT_TRUE(window.waitUntil([&] { return matchedFilms() == 2; }, 60s)) << matchedFilms() << " films matched";
    // The stand-in lists The Test Pattern first, though Colour Bars Forever has the higher rating: ordered
    // by rating, the rail would show them the other way round.
    const QStringList popularOrder{QStringLiteral("The Test Pattern"), QStringLiteral("Colour Bars Forever")};
    ASSERT_TRUE(window.waitUntil([&] { return popularFilmsOfHome() == popularOrder; }, 30s))
        << popularFilmsOfHome().join(',').toStdString();

    ASSERT_TRUE(gui::pressToDestination(window, NavigationIndex::movies));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("movieCard-0")) != nullptr; }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCard-0"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(
        window.waitUntil([&] { return focusedDetail() && focusedDetail()->status() == MovieDetailModel::Loaded; }));
    const QString first = focusedDetail()->title();
    ASSERT_TRUE(pageOpened(first));

    // The demo source has two films: each is the other's one similar title.
    ASSERT_TRUE(window.waitUntil([&] { return similarTitlesOfFocusedPage().size() == 1; }))
        << similarTitlesOfFocusedPage().join(',').toStdString();
    const QString second = similarTitlesOfFocusedPage().constFirst();
    EXPECT_NE(second, first);
    // The film's cast stands between the actions and the rail.
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *cast = window.find(QStringLiteral("movieCastRow"));
        return cast && cast->isVisible();
    }));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieSimilarCard-0"));
    window.waitUntilArrived();
    window.settle(500ms);
    window.shot(QStringLiteral("similar-titles-film"));

    // Up leaves the rail for the cast, then Play; Down comes back to the card.
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieCast-0"));
    window.press(Qt::Key_Up);
    EXPECT_EQ(window.focusedName(), QStringLiteral("movieDetailPlay"));
    window.press(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_EQ(window.focusedName(), QStringLiteral("movieSimilarCard-0"));

    window.press(Qt::Key_Return);
    ASSERT_TRUE(pageOpened(second)) << window.focusedName().toStdString();
    ASSERT_TRUE(window.waitUntil([&] { return similarTitlesOfFocusedPage() == QStringList{first}; }))
        << similarTitlesOfFocusedPage().join(',').toStdString();
    window.waitUntilArrived();
    window.settle(500ms);
    window.shot(QStringLiteral("similar-titles-opened"));

    // Back closes the page opened from the rail: the first one shows again with its card focused, and Up
    // leads past its cast to its Play button.
    window.press(Qt::Key_Escape);
    ASSERT_TRUE(window.waitUntil([&] {
        return window.focusedName() == QStringLiteral("movieSimilarCard-0") && focusedDetail() &&
               focusedDetail()->title() == first;
    })) << window.focusedName().toStdString();
    window.press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_TRUE(pageOpened(first)) << window.focusedName().toStdString();
}
