// The Series tab's television category names over the real category-order store: sensitive names last
// until the profile keeps its own order, one locked entry while sensitive content is locked, and the
// parental check behind that entry.
#include "features/series/presentation/series_tv_categories.h"

#include "core/utils/sensitive_category_policy.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "core/settings/parental_control_settings_service.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers_fixture.h"
#include "in_memory_stores.h"

#include <QSignalSpy>

class SeriesTvCategoriesTest : public RegisteredStoresTest {
protected:
    // The registrations come first, then the profile; the model gets its container and prompt
    // before attach() and its groups last. The locator's deleters do nothing, since the fixture
    // owns both stores.
    SeriesTvCategoriesTest()
    {
        serviceLocator().registerSingleton<CategoryOrdersRepository>(
            std::shared_ptr<CategoryOrdersRepository>(orders.get(), [](CategoryOrdersRepository *) {}));
        serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
        backendServer.respond("POST", "/api/category-orders/sync", 200, "[]");
        enter(profileId);
        categories.setContainer(container.get());
        categories.setPrompt(&prompt);
        categories.attach();
        categories.setGroups(source);
    }
    // Runs before any member is destroyed, so the pushes are drained while the order store and the
    // backend still exist.
    ~SeriesTvCategoriesTest() override { ::waitFor(orders->drainPushes()); }

    // Gives false after 10 seconds instead of failing, so the caller's EXPECT reports its own line
    // and message.
    bool namesBecome(const QStringList &expected)
    {
        return QTest::qWaitFor([&] { return categories.names() == expected; }, 10000);
    }

    // XXX stands in the middle so that each rule gives another list: moved last by default, back
    // in second place with an own order, replaced there by the locked entry.
    const QStringList source{QStringLiteral("Drama"), QStringLiteral("XXX"), QStringLiteral("Kids")};
    InMemorySecureStore secureStore;
    ScriptedPinPrompt prompt;
    SeriesTvCategories categories;
};

TEST_F(SeriesTvCategoriesTest, SensitiveNamesGoLastUntilTheProfileKeepsItsOwnOrderAndHideBehindTheLock)
{
    EXPECT_TRUE(namesBecome({QStringLiteral("Drama"), QStringLiteral("Kids"), QStringLiteral("XXX")}));

    ::waitFor(orders->saveCategoryOrders(QStringLiteral("SERIES"), {{QStringLiteral("XXX"), 0}, {QStringLiteral("Drama"), 1}}, profileId));
    // The saved order was XXX, Drama, without Kids, yet the names return in the order of the
    // source: a saved order only ends the moving of sensitive names.
    EXPECT_TRUE(namesBecome(source)) << "the sidebar applies the profile's own order itself";

    container->read(currentProfileTvSensitiveContentLockedProvider)->setValue(true);
    EXPECT_TRUE(categories.sensitiveLocked());
    // Checked without waiting, so the lock has to show as soon as setValue() returns. The entry
    // takes the place of XXX, second of three.
    EXPECT_EQ(categories.names(), (QStringList{QStringLiteral("Drama"), kLockedSensitiveCategory, QStringLiteral("Kids")}));
}

TEST_F(SeriesTvCategoriesTest, ChoosingTheLockedEntryReportsTheAccessOnlyOnceThePinIsGiven)
{
    QSignalSpy granted(&categories, &SeriesTvCategories::accessGranted);
    EXPECT_TRUE(::waitFor(categories.requestSensitiveAccessNow())) << "a profile without a PIN locks nothing";
    EXPECT_EQ(granted.count(), 1);
    EXPECT_TRUE(prompt.asked.empty());

    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("1234"), profileId));
    // With a PIN stored and the sensitive scope switched on, the same request now goes through the
    // prompt.
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    prompt.answer = false;
    EXPECT_FALSE(::waitFor(categories.requestSensitiveAccessNow()));
    // A refused PIN adds no signal: the count is still the 1 from the request made without a PIN.
    EXPECT_EQ(granted.count(), 1);
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(categories.requestSensitiveAccessNow()));
    EXPECT_EQ(granted.count(), 2);
    // One prompt was refused and one accepted; the request before the PIN existed asked nothing.
    EXPECT_EQ(prompt.asked.size(), 2u);
}
