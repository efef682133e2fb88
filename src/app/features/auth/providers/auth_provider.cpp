#include "features/auth/providers/auth_provider.h"

#include "core/providers/qml_provider_registry.h"
#include "app/sync/sync_manager.h"
#include "core/di/service_locator.h"

const Provider<AuthNotifier> &authProvider()
{
    static const Provider<AuthNotifier> provider(
        [](ProviderRef &) {
            ServiceLocator &locator = serviceLocator();
            const AuthNotifier::StopCloudSync stopCloudSync = [] {
                if (serviceLocator().isRegistered<SyncManager>())
                    serviceLocator().get<SyncManager>().stopPeriodicSync();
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
