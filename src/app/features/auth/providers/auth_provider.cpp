#include "features/auth/providers/auth_provider.h"

#include "core/providers/qml_provider_registry.h"
#include "di/service_locator.h"

const Provider<AuthNotifier> &authProvider()
{
    static const Provider<AuthNotifier> provider(
        [](ProviderRef &) {
            ServiceLocator &locator = serviceLocator();
            // The sync manager that a sign-out stops does not exist yet: nothing to stop.
            return std::make_unique<AuthNotifier>(locator.get<AuthRepository>(), &locator.get<PreferencesStore>());
        },
        ProviderLifetime::keepForProcess);
    return provider;
}

void registerAuthProviders()
{
    QmlProviderRegistry::instance().add(QStringLiteral("auth"), authProvider());
}
