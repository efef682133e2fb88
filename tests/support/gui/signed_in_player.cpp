#include "gui/signed_in_player.h"

#include "core/config/api_config.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/auth/providers/auth_provider.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/profile_providers.h"

#include "task_wait.h"

#include <QQuickItem>

#include <cstdio>

namespace gui {
namespace {

QString branchOf(GuiWindow &window)
{
    const QList<QQuickItem *> roots = window.window()->contentItem()->childItems();
    return roots.isEmpty() ? QString() : roots.constFirst()->property("branch").toString();
}

bool reach(GuiWindow &window, const char *branch)
{
    if (window.waitUntil([&] { return branchOf(window) == QLatin1String(branch); }, std::chrono::seconds(20)))
        return true;
    std::fprintf(stderr, "the player stayed on \"%s\" instead of reaching \"%s\"\n", qPrintable(branchOf(window)), branch);
    return false;
}

} // namespace

bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend)
{
    ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
    if (!window.startPlayer() || !reach(window, "tutorial"))
        return false;
    window.press(Qt::Key_Escape);
    if (!reach(window, "signedOut"))
        return false;
    ::waitFor(providerContainer().read(authProvider())->login(backend.demoEmail(), backend.demoPassword()));
    if (!reach(window, "signedIn"))
        return false;
    if (window.waitUntil([&] { return window.find(QStringLiteral("profile-selector")) != nullptr; }, std::chrono::seconds(20)))
        return true;
    std::fprintf(stderr, "the profile selector did not show after the sign-in\n");
    return false;
}

bool enterProfile(GuiWindow &window, const QString &name)
{
    ProviderContainer &providers = providerContainer();
    const AuthState &state = providers.read(authProvider())->state();
    if (!state.isAuthenticated())
        return false;
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    const qint64 id = ::waitFor(profiles.createProfile(name, std::nullopt, std::nullopt, state.user()->id));
    ::waitFor(providers.read(activeProfileNotifierProvider)->setActiveProfile(id));
    providers.read(isProfileSessionActiveProvider)->setValue(true);
    if (window.waitUntil([&] { return window.find(QStringLiteral("appNavigator")) != nullptr; }, std::chrono::seconds(20)))
        return true;
    std::fprintf(stderr, "the gate chain did not show after entering the profile\n");
    return false;
}

bool startInProfile(GuiWindow &window, const DevBackendProcess &backend)
{
    return startSignedIn(window, backend) && enterProfile(window);
}

} // namespace gui
