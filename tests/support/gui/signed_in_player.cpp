#include "gui/signed_in_player.h"

#include "core/config/api_config.h"
#include "core/providers/provider_container.h"
#include "features/auth/providers/auth_provider.h"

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
    return reach(window, "signedIn");
}

} // namespace gui
