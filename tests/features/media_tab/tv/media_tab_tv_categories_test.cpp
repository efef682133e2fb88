// An on-demand tab's television category names over the real category-order store: sensitive names
// last until the profile keeps its own order for that tab, one locked entry while sensitive content is
// locked, and the parental check behind that entry.
#include "features/media_tab/tv/media_tab_tv_categories.h"

#include "core/settings/parental_control_settings_service.h"
#include "core/utils/sensitive_category_policy.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers_fixture.h"
#include "in_memory_stores.h"

#include <QSignalSpy>

// Puts the category names on top of the registered stores, with a scripted PIN prompt and a film
// tab. Members are destroyed in reverse order, so the categories go before the prompt they point
// to.
class MediaTabTvCategoriesTest : public RegisteredStoresTest {
protected:
    MediaTabTvCategoriesTest()
    {
        // The empty deleters make these shared pointers non-owning: the fixture keeps both stores,
        // and a real delete through the locator would free them twice.
        serviceLocator().registerSingleton<CategoryOrdersRepository>(
            std::shared_ptr<CategoryOrdersRepository>(orders.get(), [](CategoryOrdersRepository *) {}));
        serviceLocator().registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
        backendServer.respond("POST", "/api/category-orders/sync", 200, "[]");
        enter(profileId);
        categories.setContainer(container.get());
        categories.setPrompt(&prompt);
        categories.setContentType(QStringLiteral("MOVIE"));
        categories.attach();
        categories.setGroups(source);
    }
    // Pushes still under way are awaited here, while the members and the base fixture's stores
    // still exist.
    ~MediaTabTvCategoriesTest() override { ::waitFor(orders->drainPushes()); }

    // Order and lock state arrive asynchronously, so the names are polled for up to 10 seconds
    // instead of being compared once.
    bool namesBecome(const QStringList &expected)
    {
        return QTest::qWaitFor([&] { return categories.names() == expected; }, 10000);
    }

    // The sensitive name stands in the middle, so moving it last and leaving it in place give
    // different lists.
    const QStringList source{QStringLiteral("Drama"), QStringLiteral("XXX"), QStringLiteral("Kids")};
    InMemorySecureStore secureStore;
    ScriptedPinPrompt prompt;
    MediaTabTvCategories categories;
};

TEST_F(MediaTabTvCategoriesTest, SensitiveNamesGoLastUntilTheProfileKeepsItsOwnOrderAndHideBehindTheLock)
{
    EXPECT_TRUE(namesBecome({QStringLiteral("Drama"), QStringLiteral("Kids"), QStringLiteral("XXX")}));

    const QList<QPair<QString, qint64>> ownOrder{{QStringLiteral("XXX"), 0}, {QStringLiteral("Drama"), 1}};
    // The spy is in place before the series order is saved. Waiting for its signal proves the film
    // orders were read again; without it the unchanged names could be compared before anything had
    // reacted.
    QSignalSpy filmOrdersRead(container->read(activeCategoryOrdersProvider, QStringLiteral("MOVIE")), &CategoryOrdersView::loadedChanged);
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("SERIES"), ownOrder, profileId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !filmOrdersRead.isEmpty(); }, 10000));
    EXPECT_EQ(categories.names(), (QStringList{QStringLiteral("Drama"), QStringLiteral("Kids"), QStringLiteral("XXX")}))
        << "another tab's order does not count";
    ::waitFor(orders->saveCategoryOrders(QStringLiteral("MOVIE"), ownOrder, profileId));
    // Names return to the source order, not to the saved one with XXX first: an own order only
    // stops the sensitive names from being moved.
    EXPECT_TRUE(namesBecome(source)) << "the sidebar applies the profile's own order itself";

    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("1234"), profileId));
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return categories.sensitiveLocked(); }, 10000)) << "the profile's setting locks them";
    // The profile now has its own order, so the locked entry takes the place of XXX instead of
    // going last.
    EXPECT_EQ(categories.names(), (QStringList{QStringLiteral("Drama"), kLockedSensitiveCategory, QStringLiteral("Kids")}));
}

TEST_F(MediaTabTvCategoriesTest, ChoosingTheLockedEntryReportsTheAccessOnlyOnceThePinIsGiven)
{
    QSignalSpy granted(&categories, &MediaTabTvCategories::accessGranted);
    EXPECT_TRUE(::waitFor(categories.requestSensitiveAccessNow())) << "a profile without a PIN locks nothing";
    EXPECT_EQ(granted.count(), 1);
    EXPECT_TRUE(prompt.asked.empty());

    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("1234"), profileId));
    // The refresh trigger is left alone here, yet the next request already asks for the PIN.
    ParentalControlSettingsService::writeScopeSetting(preferences, profileId, ParentalControlScope::sensitiveContent, true);
    prompt.answer = false;
    EXPECT_FALSE(::waitFor(categories.requestSensitiveAccessNow()));
    EXPECT_EQ(granted.count(), 1);
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(categories.requestSensitiveAccessNow()));
    EXPECT_EQ(granted.count(), 2);
    // One question for the refusal and one for the accepted PIN; the first request, made without a
    // PIN, added none.
    EXPECT_EQ(prompt.asked.size(), 2u);
}
