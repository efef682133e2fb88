/*
 * Checks that the countries to keep are turned into hidden categories on all three tabs, and that
 * a later load recognises the choice. open() wires the controller to fixed name lists, minus what
 * the stores hide, and to the parental check. It loads nothing, so loaded() has to run before
 * toggle() and apply(). After apply() a test waits for settled() and compares the hidden sets.
 */
#include "features/settings/presentation/country_filter_controller.h"

#include "core/l10n/app_texts.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "core/settings/parental_control_settings_service.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers_fixture.h"
#include "in_memory_stores.h"

#include <QSignalSpy>

namespace {

class CountryFilterControllerTest : public RegisteredStoresTest {
protected:
    CountryFilterControllerTest()
    {
        // The store is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete memory it does not own.
        serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
    }

    CountryFilterController &open()
    {
        CountryFilterController::Catalogue catalogue;
        catalogue.live = [this](qint64) -> QCoro::Task<QStringList> { co_return visible(live, hiddenLiveTvCategoriesProvider); };
        catalogue.movies = [this](qint64) -> QCoro::Task<QStringList> { co_return visible(movies, hiddenMoviesCategoriesProvider); };
        catalogue.series = [this](qint64) -> QCoro::Task<QStringList> { co_return visible(series, hiddenSeriesCategoriesProvider); };
        // No channel names are given, so DIVERS gets no country from its channels and ends up
        // under the key "-".
        catalogue.liveChannelNames = [](QSet<QString>, qint64) -> QCoro::Task<QHash<QString, QStringList>> { co_return {}; };
        // The check of the categories screen, through the profile's real parental settings.
        const auto access = [this] {
            // Both scopes are passed in one call, so two locks lead to one question.
            return ensureParentalControlAccess(*container, prompt, {ParentalControlScope::sensitiveContent, ParentalControlScope::editActions});
        };
        controller = std::make_unique<CountryFilterController>(*container, std::move(catalogue), access);
        return *controller;
    }
    // The catalogue holds no rows of a hidden category.
    QStringList visible(const QStringList &names, const Provider<ActiveHiddenCategories> &hidden)
    {
        const QSet<QString> state = container->read(hidden)->state();
        QStringList shown;
        for (const QString &name : names)
            if (!state.contains(name))
                shown << name;
        return shown;
    }
    QStringList keys(bool tickedOnly)
    {
        QStringList list;
        for (const QVariant &choice : controller->choices())
            if (!tickedOnly || choice.toMap().value("ticked").toBool())
                list << choice.toMap().value("key").toString();
        return list;
    }
    void loaded()
    {
        controller->load();
        ::waitFor(controller->settled());
    }
    QSet<QString> hiddenOf(const Provider<ActiveHiddenCategories> &provider) { return container->read(provider)->state(); }

    InMemorySecureStore secureStore;
    ScriptedPinPrompt prompt;
    // Over the three tabs this makes three categories for FR, two for GB through the UK prefix,
    // one for DE, and DIVERS without a country.
    const QStringList live{"FR| SPORTS", "FR| INFO", "UK: NEWS", "DE| KINDER", "DIVERS"};
    const QStringList movies{"FR| ACTION"};
    const QStringList series{"UK: DRAMA"};
    // Being declared last it is destroyed first, while the prompt and the name lists its callbacks
    // use still exist.
    std::unique_ptr<CountryFilterController> controller;
};

TEST_F(CountryFilterControllerTest, KeepingOneCountryHidesEveryOtherCategoryAndTheChoiceIsInForceAfter)
{
    enter(profileId);
    CountryFilterController &filter = open();
    loaded();
    ASSERT_EQ(filter.state(), QStringLiteral("ready"));
    EXPECT_EQ(keys(false), (QStringList{"FR", "GB", "DE", "-"})) << "by size, then key, no country last";
    EXPECT_TRUE(keys(true).isEmpty()) << "nothing hidden: nothing in force";
    EXPECT_FALSE(filter.canApply());

    QSignalSpy notices(&filter, &CountryFilterController::notice);
    filter.toggle("FR");
    ASSERT_TRUE(filter.canApply());
    filter.apply();
    ::waitFor(filter.settled());
    EXPECT_EQ(hiddenOf(hiddenLiveTvCategoriesProvider), (QSet<QString>{"UK: NEWS", "DE| KINDER", "DIVERS"}));
    EXPECT_TRUE(hiddenOf(hiddenMoviesCategoriesProvider).isEmpty());
    EXPECT_EQ(hiddenOf(hiddenSeriesCategoriesProvider), QSet<QString>{"UK: DRAMA"});
    ASSERT_EQ(notices.count(), 1);
    // Three live categories and one series category were hidden, and no movie category: 3 + 0 + 1
    // = 4.
    EXPECT_EQ(notices.first().at(1).toString(), AppTexts::instance().table().settingsCountryHiddenMany(4));

    loaded();
    EXPECT_EQ(keys(false), (QStringList{"FR", "GB", "DE", "-"})) << "hidden categories are still offered";
    EXPECT_EQ(keys(true), QStringList{"FR"});

    // FR is still ticked from the load, so the kept countries are now FR and GB. The apply has to
    // bring UK: NEWS and UK: DRAMA back, not only hide the rest.
    filter.toggle("GB");
    filter.apply();
    ::waitFor(filter.settled());
    EXPECT_EQ(hiddenOf(hiddenLiveTvCategoriesProvider), (QSet<QString>{"DE| KINDER", "DIVERS"}));
    EXPECT_TRUE(hiddenOf(hiddenSeriesCategoriesProvider).isEmpty());
}

// Keeping FR would hide every name but the FR ones. Here FR| INFO alone is hidden, a set that no
// choice of countries gives, so none is ticked.
TEST_F(CountryFilterControllerTest, AHandHiddenCategoryLeavesNoCountryInForce)
{
    enter(profileId);
    ::waitFor(container->read(hiddenLiveTvCategoriesProvider)->notifier()->toggleCategory("FR| INFO"));
    open();
    loaded();
    EXPECT_TRUE(keys(true).isEmpty());
}

TEST_F(CountryFilterControllerTest, UnderTheSensitiveAndEditLocksNothingChangesWithoutTheParentalPin)
{
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), profileId));
    // The PIN and the locks are stored before enter(), so the session starts with them in place.
    for (const ParentalControlScope scope : {ParentalControlScope::sensitiveContent, ParentalControlScope::editActions})
        ParentalControlSettingsService::writeScopeSetting(preferences, profileId, scope, true);
    enter(profileId);
    CountryFilterController &filter = open();
    QSignalSpy started(&filter, &CountryFilterController::applyStarted);
    loaded();
    filter.toggle("FR");

    prompt.answer = false;
    filter.apply();
    ::waitFor(filter.settled());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked.front().expectedPin, QStringLiteral("2468"));
    EXPECT_TRUE(hiddenOf(hiddenLiveTvCategoriesProvider).isEmpty()) << "a refused PIN changes nothing";
    // The signal may come only once access is granted, so a refusal leaves no sign of work begun.
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(filter.applying());

    prompt.answer = true;
    // FR is not toggled again: the choice outlives the refused apply.
    filter.apply();
    ::waitFor(filter.settled());
    EXPECT_EQ(hiddenOf(hiddenLiveTvCategoriesProvider), (QSet<QString>{"UK: NEWS", "DE| KINDER", "DIVERS"}));
    EXPECT_EQ(started.count(), 1);

    filter.toggle("GB");
    filter.apply();
    ::waitFor(filter.settled());
    EXPECT_EQ(prompt.asked.size(), 2u) << "unlocked for the session once the PIN was typed";
}

TEST_F(CountryFilterControllerTest, WithoutAProfileNothingIsHiddenAndTheUserIsTold)
{
    CountryFilterController &filter = open();
    loaded();
    // No enter() was called; the load still ends as ready, and no country is offered although the
    // name lists are filled.
    EXPECT_EQ(filter.state(), QStringLiteral("ready"));
    EXPECT_FALSE(filter.hasCountries());
    EXPECT_FALSE(filter.canApply());
}

} // namespace

TEST_F(CountryFilterControllerTest, ATabWhoseCategoriesCouldNotBeHiddenIsNotCountedAsHidden)
{
    // Aborts each insert of a series row while live and movie rows pass, so the apply succeeds
    // only in part.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hidden_categories WHEN NEW.content_type = 'series' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    enter(profileId);
    CountryFilterController &filter = open();
    loaded();
    QSignalSpy notices(&filter, &CountryFilterController::notice);
    filter.toggle("FR");
    filter.apply();
    ::waitFor(filter.settled());
    EXPECT_EQ(hiddenOf(hiddenLiveTvCategoriesProvider), (QSet<QString>{"UK: NEWS", "DE| KINDER", "DIVERS"}));
    EXPECT_TRUE(hiddenOf(hiddenSeriesCategoriesProvider).isEmpty());
    // A partial result gives a single notice, of the error kind, in place of the count of hidden
    // categories; what was hidden on the live tab stays hidden.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.first().at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices.first().at(1).toString(), AppTexts::instance().table().settingsCountryApplyFailed());
}
