/*
 * Builds the sign-in state holder from the service locator's repository and preferences and
 * registers it for QML.
 */
#include "features/auth/providers/auth_provider.h"

#include "core/di/service_locator.h"
#include "core/providers/qml_provider_registry.h"
#include "core/sync/account_sync.h"

const Provider<AuthNotifier> &authProvider()
{
    static const Provider<AuthNotifier> provider(
        [](ProviderRef &) {
            ServiceLocator &locator = serviceLocator();
            const AuthNotifier::StopCloudSync stopCloudSync = [] {
                // Looked up at sign-out, not when the notifier is built, so a sync registered
                // later is still stopped and a missing one is skipped.
                if (AccountSync *sync = serviceLocator().tryGet<AccountSync>())
                    sync->stopPeriodicSync();
            };
            return std::make_unique<AuthNotifier>(locator.get<AuthRepository>(), &locator.get<PreferencesStore>(), stopCloudSync);
        },
        ProviderLifetime::keepForProcess);
    return provider;
}

void registerAuthProviders()
{
    QmlProviderRegistry::instance().add(QStringLiteral("auth"), authProvider());
}
