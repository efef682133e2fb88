// The offline home of a profile that downloaded nothing, in the real signed-in player: the empty state
// under "Go online", Down to "Switch profile", and OK on it opens the profile selector while the
// application stays offline.
#include "core/providers/provider_container.h"
#include "features/offline/providers/offline_mode_controller.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(OfflineHomeGui, WithNothingDownloadedTheHomeSaysSoAndOffersTheProfileSwitch)
{
    // Declared before the window so that it is destroyed after it: the player never outlives the
    // backend it is signed in to.
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(gui::waitForOpenHome(window));
    providerContainer().read(offlineModeControllerProvider)->forceOffline(OfflineBypassSource::splash);

    // The item may not exist yet, so a null result counts as not shown. A false answer therefore
    // covers both an absent item and a hidden one.
    const auto shown = [&](const QString &name) {
        QQuickItem *item = window.find(name);
        return item && item->isVisible();
    };
    ASSERT_TRUE(window.waitUntil([&] { return shown(QStringLiteral("offlineHomeEmpty")); }, 20s));
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("offlineModeGoOnline"); }))
        << window.focusedName().toStdString();
    // Asked only once the empty state is visible; earlier, the rails would be absent simply
    // because the page had not loaded.
    EXPECT_FALSE(shown(QStringLiteral("offlineHomeContinue")));
    EXPECT_FALSE(shown(QStringLiteral("offlineHomeMovies")));
    EXPECT_FALSE(shown(QStringLiteral("offlineHomeSeries")));
    window.settle(300ms);
    window.shot(QStringLiteral("offline-home-empty"));

    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("offlineHomeSwitchProfile"); }))
        << window.focusedName().toStdString();
    // Up and Down again prove that the two buttons lead to each other, and leave the focus on the
    // one that Return must press.
    window.press(Qt::Key_Up);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("offlineModeGoOnline"); }));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() == QLatin1String("offlineHomeSwitchProfile"); }));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return shown(QStringLiteral("profile-selector")); }, 10s));
    // The offline screen has to be gone from the window, not just hidden, although the offline
    // mode itself stays on.
    EXPECT_EQ(window.find(QStringLiteral("offlineModeScreen")), nullptr);
    EXPECT_TRUE(offlineModeActive()) << "switching profiles keeps the application offline";
    window.settle(300ms);
    window.shot(QStringLiteral("offline-home-switch-profile"));
}
