// The series grid's state over a real database: with "hide watched" on, pages keep loading until a
// series is left to show, and a grid left empty by the watched filter says so only once none is left.
#include "features/series/presentation/series_screen_model.h"

#include "core/l10n/app_texts.h"
#include "core/models/channel_sort_option.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/watched_ids_providers.h"
#include "features/series/providers/series_tab_providers_fixture.h"
#include "features/movies/providers/movies_providers.h"

// Puts the watched history beside the tab fixture's database, so a test can mark series as watched
// and then look at the cards of one screen model.
class SeriesScreenModelTest : public SeriesTabProvidersTest {
protected:
    SeriesScreenModelTest()
    {
        // The deleter does nothing because the fixture owns the repository as a member; a deleting
        // one would free it a second time.
        serviceLocator().registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
    }
    // Ends the model in the destructor body, while the history and the container it was given
    // still exist.
    ~SeriesScreenModelTest() override { model.reset(); }

    SeriesScreenModel &open()
    {
        model = std::make_unique<SeriesScreenModel>();
        model->setContainer(container.get());
        model->attach();
        return *model;
    }
    // Every series row with a listed name is toggled, whatever its playlist, and a name without a
    // row is skipped silently.
    void markWatched(const QStringList &names)
    {
        for (const SqlRow &row : rows(QStringLiteral("SELECT id, name FROM series")))
            if (names.contains(row.at(1).text()))
                ::waitFor(history.toggleWatched(QString::number(row.at(0).integer()), QStringLiteral("SERIES"), row.at(1).text(), QString(),
                                                QString::number(profileId)));
    }

    HistoryRepository history{HistoryRepository::Dependencies{.db = *db, .preferences = preferences, .clock = clock}};
    std::unique_ptr<SeriesScreenModel> model;
};

TEST_F(SeriesScreenModelTest, HideWatchedLoadsFurtherPagesUntilASeriesIsLeftOrTheListEnds)
{
    const qint64 playlist = addPlaylist();
    // The 65 watched series sort before Zorro, so in alphabetical order the one card to show
    // stands last, at place 66.
    const QList<Show> seen = numbered(QStringLiteral("Seen"), 65);
    addSeries(playlist, seen);
    addSeries(playlist, {{QStringLiteral("Zorro"), QStringLiteral("Zzz")}});
    QStringList seenNames;
    for (const Show &show : seen)
        seenNames << show.name;
    markWatched(seenNames);
    enter(profileId);
    set(hideWatchedItemsProvider, true);
    set(seriesSortProvider, int(ChannelSortOption::alphabetical));

    SeriesScreenModel &screen = open();
    // The first page may show unfiltered until the watched set has come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == SeriesScreenModel::Items && screen.cards()->count() == 1; }, 30000))
        << screen.cards()->count();
    EXPECT_EQ(screen.cards()->data(screen.cards()->index(0), MediaCardListModel::TitleRole).toString(), QStringLiteral("Zorro"));
    // The provider counts all 66 series while the grid shows 1 card: watched ones are left out of
    // the cards, not of the loaded list.
    EXPECT_EQ(container->read(seriesProvider)->itemCount(), 66);

    markWatched({QStringLiteral("Zorro")});
    // Has the watched ids built again, now with Zorro among them.
    container->invalidate(watchedSeriesIdsProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.status() == SeriesScreenModel::Empty; }, 30000));
    EXPECT_TRUE(screen.hidingWatched());
}
