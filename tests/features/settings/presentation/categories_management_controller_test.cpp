/*
 * Drives the categories controller against the registered hidden-category stores and a scripted
 * catalogue. open() waits for the stored sets, then builds a controller whose name source leaves
 * out what the stores currently hide. The controller's changes land in those same stores, so a
 * test makes a change, waits, and compares the rows with the stored set. Loading a tab and leaving
 * are awaited with settled(), the stores' own writes with hiddenBecomes().
 */
#include "features/settings/presentation/categories_management_controller.h"

#include "core/l10n/app_texts.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/categories/providers/registered_stores_fixture.h"

#include <QSignalSpy>

namespace {

class CategoriesManagementControllerTest : public RegisteredStoresTest {
protected:
    // Call enter() first when the test needs a profile. With the default empty access function,
    // changes go through without a question.
    CategoriesManagementController &open(CategoriesManagementController::Access access = {})
    {
        // A change made while a holder still reads its stored set would race that read.
        for (const auto *provider : {&hiddenLiveTvCategoriesProvider, &hiddenMoviesCategoriesProvider, &hiddenSeriesCategoriesProvider})
            ::waitFor(container->read(*provider)->notifier()->firstLoad().task());
        // The catalogue holds no rows of a hidden category.
        auto namesOf = [this](int tab, qint64) -> QCoro::Task<QStringList> {
            const QStringList &names = tab == 0 ? live : tab == 1 ? movies : series;
            // The set is read on each call, so a reload after a change returns fewer names: with
            // UK: NEWS hidden, tab 0 yields the two FR names.
            const QSet<QString> state = hiddenOf(tab == 0 ? hiddenLiveTvCategoriesProvider : tab == 1 ? hiddenMoviesCategoriesProvider
                                                                                                         : hiddenSeriesCategoriesProvider);
            QStringList shown;
            for (const QString &name : names)
                if (!state.contains(name))
                    shown << name;
            co_return shown;
        };
        controller = std::make_unique<CategoriesManagementController>(*container, namesOf, recordWarmUp(), std::move(access));
        ::waitFor(controller->settled());
        return *controller;
    }
    QStringList rowNames(bool hiddenOnly = false) const
    {
        QStringList names;
        for (const QVariant &row : controller->rows())
            if (!hiddenOnly || row.toMap().value("hidden").toBool())
                names << row.toMap().value("name").toString();
        return names;
    }
    // The holders' writes run detached: wait for the set they end with.
    bool hiddenBecomes(const Provider<ActiveHiddenCategories> &provider, const QSet<QString> &expected) const
    {
        // Runs the event loop while it polls, which gives the detached writes their turn, and
        // returns false after five seconds.
        return QTest::qWaitFor([&] { return hiddenOf(provider) == expected; }, 5000);
    }
    QSet<QString> hiddenOf(const Provider<ActiveHiddenCategories> &provider) const { return container->read(provider)->state(); }
    CategoriesManagementController::WarmUp recordWarmUp()
    {
        // Records its arguments and warms nothing, so an empty list shows that no warm-up was
        // asked for.
        return [this](const QSet<QString> &hiddenMovies, const QSet<QString> &hiddenSeries, qint64 profile) {
            warmUps.append({hiddenMovies, hiddenSeries, profile});
        };
    }

    struct WarmUpCall {
        QSet<QString> hiddenMovies;
        QSet<QString> hiddenSeries;
        qint64 profileId;
    };
    QList<WarmUpCall> warmUps;

    const QStringList live{"FR| SPORTS", "FR| INFO", "UK: NEWS"};
    // The two blanks before POLICIER keep the raw name from matching a query typed with one blank.
    const QStringList movies{"VOD - ACTION", "VOD - DRAME  POLICIER"};
    const QStringList series{};
    // Declared last so that it is destroyed first: its callbacks reach the name lists and the
    // warm-up record through this.
    std::unique_ptr<CategoriesManagementController> controller;
};

TEST_F(CategoriesManagementControllerTest, TogglesSearchesAndHidesOnlyTheShownNamesOfTheTab)
{
    enter(profileId);
    CategoriesManagementController &manager = open();
    ASSERT_EQ(manager.state(), QStringLiteral("ready"));
    EXPECT_EQ(rowNames(), live);

    manager.toggle("UK: NEWS");
    // The rows are compared only once the store holds the new set, as the write may still be
    // running when toggle() returns.
    ASSERT_TRUE(hiddenBecomes(hiddenLiveTvCategoriesProvider, {"UK: NEWS"}));
    EXPECT_EQ(rowNames(true), QStringList{"UK: NEWS"});
    EXPECT_EQ(manager.hiddenCount(), 1);

    // Blanks are no search; a query matches the repaired or the cleaned name, case ignored.
    manager.setSearch("   ");
    EXPECT_FALSE(manager.searching());
    EXPECT_EQ(rowNames().size(), 3);
    manager.setSearch(" sports ");
    EXPECT_TRUE(manager.searching());
    EXPECT_EQ(rowNames(), QStringList{"FR| SPORTS"});
    // Only FR| SPORTS is listed under this search, so it joins UK: NEWS in the hidden set and FR|
    // INFO stays visible.
    manager.hideShown();
    EXPECT_TRUE(hiddenBecomes(hiddenLiveTvCategoriesProvider, {"UK: NEWS", "FR| SPORTS"}));
    EXPECT_EQ(manager.total(), 3) << "the counters count the whole tab";

    // Another tab starts without a search and has its own hidden set.
    manager.setTab(1);
    ::waitFor(manager.settled());
    EXPECT_FALSE(manager.searching());
    manager.setSearch("drame policier");
    EXPECT_EQ(rowNames(), QStringList{"VOD - DRAME  POLICIER"}) << "matched through the cleaned name";
    // With the search left in place, hideShown() would take only the one matching category.
    manager.setSearch("");
    manager.hideShown();
    EXPECT_TRUE(hiddenBecomes(hiddenMoviesCategoriesProvider, {"VOD - ACTION", "VOD - DRAME  POLICIER"}));

    // Hidden names are still listed after the catalogue lost their rows; show all empties the tab's set only.
    manager.setTab(0);
    ::waitFor(manager.settled());
    // The catalogue now returns FR| INFO alone; the other two names have to come from the hidden
    // set to make three.
    EXPECT_EQ(manager.total(), 3);
    manager.showAll();
    EXPECT_TRUE(hiddenBecomes(hiddenLiveTvCategoriesProvider, {}));
    EXPECT_EQ(hiddenOf(hiddenMoviesCategoriesProvider).size(), 2);

    manager.setTab(2);
    ::waitFor(manager.settled());
    EXPECT_EQ(manager.state(), QStringLiteral("ready"));
    EXPECT_EQ(manager.total(), 0);
}

TEST_F(CategoriesManagementControllerTest, EveryChangeWaitsForTheLocksOfCategoryEdits)
{
    enter(profileId);
    bool allowed = false;
    int asked = 0;
    // Both locals are captured by reference, so the later change of allowed takes effect without a
    // new controller.
    CategoriesManagementController &manager = open([&]() -> QCoro::Task<bool> {
        ++asked;
        co_return allowed;
    });
    manager.toggle("UK: NEWS");
    manager.hideShown();
    manager.showAll();
    ::waitFor(manager.settled());
    // A write that should not happen cannot be waited for, so a short pause gives one time to show
    // up before the set is checked.
    QTest::qWait(50);
    // Each of the three calls asks, even showAll() with nothing hidden.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(hiddenOf(hiddenLiveTvCategoriesProvider).isEmpty()) << "no PIN, no change";

    allowed = true;
    manager.toggle("UK: NEWS");
    EXPECT_TRUE(hiddenBecomes(hiddenLiveTvCategoriesProvider, {"UK: NEWS"}));
}

TEST_F(CategoriesManagementControllerTest, LeavingClosesAtOnceWithoutAChangeAndAppliesFirstAfterOne)
{
    enter(profileId);
    CategoriesManagementController &manager = open();
    QSignalSpy closes(&manager, &CategoriesManagementController::closeRequested);
    QSignalSpy notices(&manager, &CategoriesManagementController::notice);
    // Nothing has changed yet, so the close must arrive within the call itself; no wait stands
    // before the check.
    manager.leave();
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(notices.count(), 0);

    manager.toggle("FR| INFO");
    ASSERT_TRUE(hiddenBecomes(hiddenLiveTvCategoriesProvider, {"FR| INFO"}));
    manager.setTab(1);
    ::waitFor(manager.settled());
    // Left at once after a toggle: leaving waits for its write, so the warm-up reads it.
    manager.toggle("VOD - ACTION");
    manager.leave();
    // On a quick database the whole leave can end at once; while it runs, a second leave does nothing.
    if (manager.leaving())
        manager.leave();
    ::waitFor(manager.settled());
    EXPECT_FALSE(manager.leaving());
    EXPECT_TRUE(hiddenBecomes(hiddenMoviesCategoriesProvider, {"VOD - ACTION"}));
    EXPECT_EQ(closes.count(), 2) << "a second leave while one runs does nothing";
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), QStringLiteral("success"));
    EXPECT_EQ(notices.first().at(1).toString(), AppTexts::instance().table().settingsCategoriesUpdated());
    // The warm-up skips the hidden categories of its own type only.
    ASSERT_EQ(warmUps.size(), 1);
    // The hidden live category FR| INFO is in neither set, as the warm-up is given movies and
    // series only.
    EXPECT_EQ(warmUps.first().hiddenMovies, QSet<QString>{"VOD - ACTION"});
    EXPECT_EQ(warmUps.first().hiddenSeries, QSet<QString>{});
    EXPECT_EQ(warmUps.first().profileId, profileId);
}

// No enter() here, so there is no profile to warm for; the toggle still counts as a change and
// leaving reports success.
TEST_F(CategoriesManagementControllerTest, LeavingAfterAChangeWithoutAProfileReloadsTheViewsButWarmsNothing)
{
    CategoriesManagementController &manager = open();
    QSignalSpy closes(&manager, &CategoriesManagementController::closeRequested);
    QSignalSpy notices(&manager, &CategoriesManagementController::notice);
    manager.toggle("FR| INFO");
    manager.leave();
    ::waitFor(manager.settled());
    EXPECT_EQ(closes.count(), 1);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), QStringLiteral("success"));
    EXPECT_TRUE(warmUps.isEmpty());
}

TEST_F(CategoriesManagementControllerTest, AFailedReadShowsTheTabsErrorWithItsText)
{
    enter(profileId);
    // Built directly, as open() supplies a catalogue that works. The co_return after the throw
    // makes the lambda a coroutine, so the exception travels in the task to whoever awaits it
    // instead of leaving the call itself.
    controller = std::make_unique<CategoriesManagementController>(
        *container, [](int, qint64) -> QCoro::Task<QStringList> { throw std::runtime_error("disk gone"); co_return {}; }, recordWarmUp());
    ::waitFor(controller->settled());
    EXPECT_EQ(controller->state(), QStringLiteral("failed"));
    EXPECT_EQ(controller->errorText(), QStringLiteral("disk gone"));
}

} // namespace
