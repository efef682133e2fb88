// The movies grid's state over a real database: with "hide watched" on, pages keep loading until a
// film is left to show; the count of each view; a double activation asks for one detail page.
#include "features/movies/presentation/movies_screen_model.h"

#include "core/l10n/app_texts.h"
#include "domain/movies/movie_category_rules.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/movies/providers/movies_providers_fixture.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

class MoviesScreenModelTest : public MoviesProvidersTest {
protected:
    MoviesScreenModelTest()
    {
        serviceLocator().registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
    }
    ~MoviesScreenModelTest() override
    {
        // The card warm-ups of the shown page run on past the view: they must end before the database does.
        if (model)
            EXPECT_TRUE(QTest::qWaitFor([this] { return !container->read(moviesProvider)->isWarmingCards(); }, 30000));
        model.reset();
    }

    MoviesScreenModel &open()
    {
        model = std::make_unique<MoviesScreenModel>();
        model->setContainer(container.get());
        model->attach();
        return *model;
    }
    bool waitForStatus(int status)
    {
        return QTest::qWaitFor([&] { return model->status() == status; }, 30000);
    }
    void markWatched(const QStringList &names)
    {
        for (const SqlRow &row : rows(QStringLiteral("SELECT id, name FROM movies")))
            if (names.contains(row.at(1).text()))
                ::waitFor(history.toggleWatched(QString::number(row.at(0).integer()), QStringLiteral("MOVIE"), row.at(1).text(), QString(),
                                                QString::number(profileId)));
    }

    HistoryRepository history{HistoryRepository::Dependencies{.db = *db, .preferences = preferences, .clock = clock}};
    std::unique_ptr<MoviesScreenModel> model;
};

TEST_F(MoviesScreenModelTest, HideWatchedLoadsFurtherPagesUntilAFilmIsLeftOrTheListEnds)
{
    const qint64 playlist = addPlaylist();
    const QList<Film> seen = numbered(QStringLiteral("Seen"), 65);
    addMovies(playlist, seen);
    addMovies(playlist, {{QStringLiteral("Zorro"), QStringLiteral("Zzz")}});
    QStringList seenNames;
    for (const Film &film : seen)
        seenNames << film.name;
    markWatched(seenNames);
    enter(profileId);
    set(hideWatchedItemsProvider, true);
    set(moviesSortProvider, int(ChannelSortOption::alphabetical));

    MoviesScreenModel &screen = open();
    // The first page may show unfiltered until the watched set has come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == MoviesScreenModel::Items && screen.cards()->count() == 1; }, 30000))
        << screen.cards()->count();
    EXPECT_EQ(screen.cards()->data(screen.cards()->index(0), MediaCardListModel::TitleRole).toString(), QStringLiteral("Zorro"));
    EXPECT_EQ(container->read(moviesProvider)->itemCount(), 66);

    // Every film watched: the list ends on the empty view that says so.
    markWatched({QStringLiteral("Zorro")});
    container->invalidate(watchedMovieIdsProvider);
    ASSERT_TRUE(waitForStatus(MoviesScreenModel::Empty));
    EXPECT_EQ(screen.emptyMessage(), AppTexts::instance().table().moviesAllWatched());

    set(hideWatchedItemsProvider, false);
    ASSERT_TRUE(waitForStatus(MoviesScreenModel::Items));
    EXPECT_EQ(screen.cards()->count(), 66);
    EXPECT_TRUE(screen.cards()->data(screen.cards()->index(0), MediaCardListModel::WatchedRole).toBool());
}

TEST_F(MoviesScreenModelTest, TheCountFollowsTheViewAndADoubleActivationOpensOnePage)
{
    const qint64 playlist = addPlaylist();
    addMovies(playlist, numbered(QStringLiteral("Drama"), 35));
    addMovies(playlist, numbered(QStringLiteral("Comedy"), 5));
    enter(profileId);
    MoviesScreenModel &screen = open();
    ASSERT_TRUE(waitForStatus(MoviesScreenModel::Items));
    // The total follows the shown page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.activeCount() == 40; }, 30000)) << screen.activeCount();

    // A search counts all it found, not the one page loaded so far.
    screen.setSearchText(QStringLiteral("drama"));
    clock.advance(300ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.activeCount() == 35; }, 30000)) << screen.activeCount();
    EXPECT_EQ(screen.cards()->count(), 30);
    screen.setSearchText(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.activeCount() == 40; }, 30000)) << screen.activeCount();

    // Typing in "My list" returns to all films.
    screen.setSelectedGroup(kMoviesFavoritesGroup);
    ASSERT_TRUE(waitForStatus(MoviesScreenModel::Empty));
    EXPECT_EQ(screen.activeCount(), 0);
    screen.setSearchText(QStringLiteral("drama 01"));
    EXPECT_TRUE(screen.selectedGroup().isEmpty());

    QSignalSpy opened(&screen, &MoviesScreenModel::openMovieRequested);
    screen.setSearchText(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.cards()->count() == 30; }, 30000));
    screen.activate(0);
    screen.activate(0);
    EXPECT_EQ(opened.size(), 1);
    screen.detailClosed();
    screen.activate(1);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(qint64(opened.at(1).at(0).toDouble()), screen.shownItems().at(1).id);
}
