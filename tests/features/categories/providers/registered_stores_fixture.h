/*
 * Registers the category, preference, profile and hidden-category stores in the shared service
 * locator before each test and clears it again afterwards. The locator only borrows the stores;
 * the fixture and its base own them. Teardown runs from the readers down: the container first,
 * then the locator, then the profile store's pending work, and the database last.
 */
#pragma once

// The stores of CategoryStoresTest registered in the service locator as the application registers them,
// beside a profile store over the same database, and a provider container whose active profile the test
// enters.
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/categories/data/category_stores_fixture.h"
#include "features/profile/profile_fixture.h"
#include "features/profile/providers/profile_providers.h"

#include <QTest>

class RegisteredStoresTest : public CategoryStoresTest {
protected:
    RegisteredStoresTest()
    {
        account.signIn(QStringLiteral("u1"));
        ServiceLocator &locator = serviceLocator();
        ::waitFor(locator.reset());
        // The empty deleter leaves ownership with the fixture. With the default one, the locator's
        // reset would delete an object that its owner deletes again.
        locator.registerSingleton<PlaylistRepository>(std::shared_ptr<PlaylistRepository>(repository.get(), [](PlaylistRepository *) {}));
        locator.registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
        locator.registerSingleton<ProfileRepository>(std::shared_ptr<ProfileRepository>(profiles.get(), [](ProfileRepository *) {}));
        locator.registerSingleton<HiddenCategoriesRepository>(
            std::shared_ptr<HiddenCategoriesRepository>(hidden.get(), [](HiddenCategoriesRepository *) {}));
    }
    ~RegisteredStoresTest() override
    {
        container.reset();
        ::waitFor(serviceLocator().reset());
        ::waitFor(profiles->drainBackgroundWork());
        settleDatabase();
    }

    void enter(qint64 profile) { ::waitFor(container->read(activeProfileNotifierProvider)->setActiveProfile(profile)); }

    TestAccount account;
    // Built from the account, so it stands below it: members initialize in the order of their
    // declaration.
    std::unique_ptr<ProfileRepository> profiles = std::make_unique<ProfileRepository>(ProfileRepository::Dependencies{
        .account = account, .db = *db, .backend = backendClient, .preferences = preferences, .clock = clock, .cancelTmdbScans = [](const QString &) {}});
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(clock);
};
