/*
 * Drives a SearchScreenModel without a window, on the catalogue fixture's database and repository
 * and a fake search environment. The fixture seeds a small catalogue, puts the shared objects into
 * the service locator and attaches the model to a provider container that runs on the test clock.
 * The tests feed it text as the search field would, move the clock past the debounce and wait for
 * loading to end, then read the rails, the view kind or the emitted signals.
 */
#include "features/search/presentation/search_screen_model.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/search/providers/search_providers.h"

#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/search/providers/search_fakes.h"

#include <QSignalSpy>
#include <QTest>

namespace {

template<typename T>
std::shared_ptr<T> borrowed(T &object)
{
    // The empty deleter leaves ownership with the fixture. With the default one, resetting the
    // locator would delete an object that the fixture still owns and destroys itself.
    return std::shared_ptr<T>(&object, [](T *) {});
}

class SearchScreenModelTest : public CatalogTest {
protected:
    SearchScreenModelTest()
    {
        environment.profileId = profileId;
        const qint64 a = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        live(a, {.name = "Arte HD", .group = "Culture"});
        live(a, {.name = "Arte Sport", .group = "Sport"});
        movie(a, {.name = "Arte Documentary", .rating = 7.5});
        movie(a, {.name = "Artemis", .tmdbTitle = "Artemis (TMDB)"});
        series(a, {.name = "Arte Stories"});
        ServiceLocator &locator = serviceLocator();
        ::waitFor(locator.reset());
        locator.registerSingleton<PlaylistRepository>(borrowed(*repository));
        locator.registerSingleton<SearchEnvironment>(borrowed<SearchEnvironment>(environment));
        locator.registerSingleton<AppDatabase>(borrowed(*db));
        // Built last, so that the catalogue rows and the three registrations are in place before
        // the model attaches.
        model = show();
    }
    ~SearchScreenModelTest() override
    {
        // The model was handed a raw pointer to the container, so it has to go first. The locator
        // is emptied last, while the borrowed objects are still alive.
        model.reset();
        container.reset();
        ::waitFor(serviceLocator().reset());
    }

    // Each call attaches a new model to the same container, so search state kept there carries
    // over from one model to the next.
    std::unique_ptr<SearchScreenModel> show()
    {
        auto shown = std::make_unique<SearchScreenModel>();
        shown->setContainer(container.get());
        shown->attach();
        return shown;
    }
    // Only the debounce runs on the test clock; the search itself finishes through the event loop,
    // hence the real wait of up to 20 seconds. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void type(const QString &text)
    {
        model->textEdited(text);
        model->setQuery(text);
        clock.advance(SearchNotifier::kDebounce);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->viewKind() != SearchScreenModel::Loading && !model->isLoading(); }, 20000));
    }
    static QString titleOf(SearchResultListModel *rail, int row)
    {
        return rail->data(rail->index(row), SearchResultListModel::TitleRole).toString();
    }

    FakeSearchEnvironment environment;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(clock);
    std::unique_ptr<SearchScreenModel> model;
};

} // namespace

TEST_F(SearchScreenModelTest, TypedQueriesFillTheThreeRailsWithShownTitles)
{
    EXPECT_EQ(model->viewKind(), SearchScreenModel::Landing);
    type(QStringLiteral(" arte "));
    EXPECT_EQ(model->query(), QStringLiteral("arte"));
    EXPECT_EQ(model->viewKind(), SearchScreenModel::Results);
    ASSERT_EQ(model->channels()->count(), 2);
    // The cards show cleaned names, "Arte HD" as "Arte", the exact match first.
    EXPECT_EQ(titleOf(model->channels(), 0), QStringLiteral("Arte"));
    EXPECT_EQ(titleOf(model->channels(), 1), QStringLiteral("Arte Sport"));
    ASSERT_EQ(model->movies()->count(), 2);
    EXPECT_EQ(model->series()->count(), 1);
    EXPECT_EQ(model->sectionTitle(QStringLiteral("Movies"), model->movies()->count(), false), QStringLiteral("Movies (2)"));
    // The movie cards take the TMDB titles of the title map once it has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Either row may carry the title, so the check does not depend on how the two movies are
        // ranked.
        return titleOf(model->movies(), 0) == QStringLiteral("Artemis (TMDB)") || titleOf(model->movies(), 1) == QStringLiteral("Artemis (TMDB)");
    }, 20000));

    // Clearing the field shows the landing view before the search has run again.
    model->textEdited(QString());
    model->setQuery(QString());
    EXPECT_EQ(model->viewKind(), SearchScreenModel::Landing);
}

TEST_F(SearchScreenModelTest, SubmittedQueriesAreRecordedTrimmedAndBlankOnesNot)
{
    QSignalSpy history(model.get(), &SearchScreenModel::historyChanged);
    model->submitted(QStringLiteral("  arte  "));
    model->submitted(QStringLiteral("   "));
    // The blank text adds no entry and emits no historyChanged, yet it still replaces the last
    // query text, with its three spaces kept.
    EXPECT_EQ(model->history(), (QStringList{"arte"}));
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(model->lastQueryText(), QStringLiteral("   "));
}

TEST_F(SearchScreenModelTest, APageBuiltAgainStartsWithTheLastTypedText)
{
    type(QStringLiteral("arte "));
    // The new model attaches before the assignment destroys the old one. The clock is not moved
    // again, so the results must come from what the container already holds.
    model = show();
    EXPECT_EQ(model->lastQueryText(), QStringLiteral("arte "));
    EXPECT_EQ(model->viewKind(), SearchScreenModel::Results);
    EXPECT_EQ(model->channels()->count(), 2);
}

TEST_F(SearchScreenModelTest, ChosenResultsAskToOpenThem)
{
    type(QStringLiteral("arte"));
    QSignalSpy channels(model.get(), &SearchScreenModel::openChannelRequested);
    model->openChannel(0);
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(channels.at(0).at(1).toString(), QStringLiteral("Arte"));
    EXPECT_TRUE(channels.at(0).at(2).toBool());
    // The third signal argument follows this setting at the moment of the call: true for the first
    // request, false for the second, with the same model and row.
    environment.smartGrouping = false;
    model->openChannel(0);
    EXPECT_FALSE(channels.at(1).at(2).toBool());

    QSignalSpy movies(model.get(), &SearchScreenModel::openMovieRequested);
    model->openMovie(0);
    // Unlike the channel and series requests, which are checked right after the call, the movie
    // request may arrive later, so the event loop has to run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return movies.size() == 1; }, 20000));
    QSignalSpy series(model.get(), &SearchScreenModel::openSeriesRequested);
    model->openSeries(0);
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series.at(0).at(1).toString(), QStringLiteral("Arte Stories"));
    // Rows that no longer exist open nothing.
    model->openSeries(5);
    EXPECT_EQ(series.size(), 1);
}

TEST_F(SearchScreenModelTest, TheBackgroundLoadingNoticeFollowsTheEnvironment)
{
    QSignalSpy changes(model.get(), &SearchScreenModel::backgroundLoadingChanged);
    EXPECT_FALSE(model->backgroundLoading());
    environment.backgroundLoading = true;
    // Setting the field alone tells nobody, so the test emits the signal itself.
    emit environment.backgroundLoadingChanged();
    EXPECT_TRUE(model->backgroundLoading());
    EXPECT_EQ(changes.size(), 1);
}
