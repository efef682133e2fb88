#pragma once

// The profile state holders in a container of their own, over the store of ProfileStoreTest, with the
// repository and both stores registered in the service locator as the application registers them.
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/profile/presentation/profile_pin_prompt.h"
#include "features/profile/providers/profile_providers.h"

#include "features/profile/profile_fixture.h"

#include <QTest>

#include <functional>
#include <utility>

// Answers PIN prompts as the test scripts them and records what it was asked.
class ScriptedPinPrompt final : public ProfilePinPrompt {
public:
    struct Asked {
        QString expectedPin;
        QString message;
        QString title;
        PinOwner owner;
    };

    QCoro::Task<bool> showProfilePinDialog(PinOwner owner, QString expectedPin, QString message, QString title) override
    {
        asked.push_back({expectedPin, message, title, owner});
        if (whileAsked)
            std::exchange(whileAsked, {})();
        co_return answer;
    }

    bool answer = true;
    // Runs once while the next prompt is open, before it answers: what happens behind the dialog.
    std::function<void()> whileAsked;
    std::vector<Asked> asked;
};

class ProfileProvidersTest : public ProfileStoreTest {
protected:
    ProfileProvidersTest()
    {
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
        account.user = User{QStringLiteral("u1"), QStringLiteral("u1@example.test"), QDateTime::currentDateTimeUtc()};
        ServiceLocator &locator = serviceLocator();
        ::waitFor(locator.reset());
        locator.registerSingleton<ProfileRepository>(std::shared_ptr<ProfileRepository>(repository.get(), [](ProfileRepository *) {}));
        locator.registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
        locator.registerSingleton<SecureStore>(std::shared_ptr<SecureStore>(&secureStore, [](SecureStore *) {}));
    }
    ~ProfileProvidersTest() override
    {
        container.reset();
        ::waitFor(serviceLocator().reset());
    }

    ActiveProfileNotifier &active() { return *container->read(activeProfileNotifierProvider); }
    QVariant valueOf(const Provider<ValueHolder> &provider) { return container->read(provider)->value(); }
    void settle() { QTest::qWait(20); }
    void startSession(qint64 profileId)
    {
        ::waitFor(active().setActiveProfile(profileId));
        container->read(isProfileSessionActiveProvider)->setValue(true);
    }

    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(clock);
};
