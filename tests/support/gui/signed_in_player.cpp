/*
 * Takes the real player past its account and source screens, mixing keys sent to the window with
 * direct calls into the app's providers and repositories. The start functions build on one
 * another: signed out, signed in, in a profile, past the source gate; a step that returns false
 * stops those after it. Progress is read from the QML items by object name or property and polled
 * with a timeout, as the screens change some time after the call that causes it. The navigation
 * helpers expect a player that is already open.
 */
#include "gui/signed_in_player.h"

#include <QQuickItem>

#include "app/main_layout/top_navigation_items.h"
#include "core/config/api_config.h"
#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "features/auth/providers/auth_provider.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/profile_providers.h"

#include "task_wait.h"

#include <QQuickItem>

#include <cstdio>
#include <cstdlib>

namespace gui {
namespace {

// Reads the "branch" property of the first item in the window; empty while the window has no
// content, which matches no branch name waited for.
QString branchOf(GuiWindow &window)
{
    const QList<QQuickItem *> roots = window.window()->contentItem()->childItems();
    return roots.isEmpty() ? QString() : roots.constFirst()->property("branch").toString();
}

bool reach(GuiWindow &window, const char *branch)
{
    if (window.waitUntil([&] { return branchOf(window) == QLatin1String(branch); }, std::chrono::seconds(20)))
        return true;
    // The branch is read again here, so the log names where the player stands after the timeout.
    std::fprintf(stderr, "the player stayed on \"%s\" instead of reaching \"%s\"\n", qPrintable(branchOf(window)), branch);
    return false;
}

// Empty while no gate is in the window, so callers take a missing gate as one that has not decided
// yet.
QString gateDecision(GuiWindow &window)
{
    QQuickItem *gate = window.find(QStringLiteral("sourceGate"));
    return gate ? gate->property("decision").toString() : QString();
}

} // namespace

bool pressToDestination(GuiWindow &window, int destination)
{
    const auto items = TopNavigationItems::items(FeatureFlags::catalogV2VodEnabled());
    // The index of the item is also the number of Right presses: the third item has index 2 and
    // takes two. This holds only when the focus starts on the header's first item.
    int position = 0;
    while (position < items.size() && items.at(position).destination != destination)
        ++position;
    if (position == items.size())
        return false;
    window.press(Qt::Key_Right, Qt::NoModifier, position);
    window.press(Qt::Key_Return);
    // Read without a wait, so the index has to have changed by the time the press returns.
    return NavigationIndex::instance().currentIndex() == destination;
}

bool pressToLiveTv(GuiWindow &window)
{
    return pressToDestination(window, NavigationIndex::liveTv);
}

bool backToHomeTab(GuiWindow &window)
{
    const auto onHomeTab = [&] { return window.focusedName() == QLatin1String("homeTab"); };
    // The focus is checked again before another Back, and each press gets up to two seconds to
    // act, so a slow page change does not draw one Back too many.
    for (int presses = 0; presses < 4 && !onHomeTab(); ++presses) {
        window.press(Qt::Key_Escape);
        window.waitUntil(onHomeTab, std::chrono::seconds(2));
    }
    return window.waitUntil(onHomeTab, std::chrono::seconds(10));
}

bool focusPhoneProfileButton(GuiWindow &window, QSize size)
{
    window.resize(size);
    const QString button = QStringLiteral("homePhoneProfileButton");
    // The resize changes the home's form, so the button must exist, be visible and have a width
    // before the first Up is sent.
    if (!window.waitUntil([&] {
            QQuickItem *item = window.find(button);
            return item && item->isVisible() && item->width() > 0;
        }, std::chrono::seconds(20)))
        return false;
    // At most twelve presses with 300 ms each, about 3.6 seconds; the longer wait below is for
    // focus that arrives late.
    for (int presses = 0; presses < 12 && window.focusedName() != button; ++presses) {
        window.press(Qt::Key_Up);
        window.waitUntil([&] { return window.focusedName() == button; }, std::chrono::milliseconds(300));
    }
    if (window.waitUntil([&] { return window.focusedName() == button; }, std::chrono::seconds(10)))
        return true;
    std::fprintf(stderr, "the focus is on \"%s\" instead of \"%s\"\n", qPrintable(window.focusedName()), qPrintable(button));
    return false;
}

bool openFromMySpace(GuiWindow &window, const QString &entry)
{
    // The order matters: an entry's index is the number of Down presses from the first one, so
    // "watched" at index 2 takes two. The names also form the object names waited for, such as
    // "homeMySpace-watchedFocus".
    const QStringList entries = {QStringLiteral("switchProfile"), QStringLiteral("myList"), QStringLiteral("watched"),
                                 QStringLiteral("downloads"), QStringLiteral("settings")};
    const auto focusedOn = [&](const QString &name) {
        if (window.waitUntil([&] { return window.focusedName() == name; }, std::chrono::seconds(10)))
            return true;
        std::fprintf(stderr, "the focus is on \"%s\" instead of \"%s\"\n", qPrintable(window.focusedName()), qPrintable(name));
        return false;
    };
    // An unknown entry is turned down before any key is sent; its index would be -1.
    if (!entries.contains(entry))
        return false;
    if (entry == entries.front()) {
        // The desktop top bar's profile pill does it itself.
        if (window.focusedName() != QLatin1String("homeProfileButton")) {
            // Left leads to the pill only from home's tab, so that focus is confirmed first.
            if (!focusedOn(QStringLiteral("homeTab")))
                return false;
            window.press(Qt::Key_Left);
            if (!focusedOn(QStringLiteral("homeProfileButton")))
                return false;
        }
        window.press(Qt::Key_Return);
        return true;
    }
    // My space belongs to the phone and tablet forms of the home: the window takes a tablet's size while
    // it is used, then gets its own back.
    const QSize size = window.window()->size();
    if (!focusPhoneProfileButton(window, kMySpaceWindowSize))
        return false;
    window.press(Qt::Key_Return);
    if (!focusedOn(QStringLiteral("homeMySpace-switchProfileFocus")))
        return false;
    window.press(Qt::Key_Down, Qt::NoModifier, int(entries.indexOf(entry)));
    if (!focusedOn(QStringLiteral("homeMySpace-") + entry + QStringLiteral("Focus")))
        return false;
    window.press(Qt::Key_Return);
    window.resize(size);
    return true;
}

QString demoPlaylistUrl(const DevBackendProcess &backend)
{
    return backend.origin() + QStringLiteral("/demo/playlist.m3u");
}

bool startSignedOut(GuiWindow &window, const DevBackendProcess &backend)
{
    // Both overrides come before startPlayer, so the player already starts with the backend's
    // addresses.
    ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
    ApiConfig::overrideTmdbForTesting(backend.tmdbApiBaseUrl(), backend.tmdbImageBaseUrl());
    if (!window.startPlayer() || !reach(window, "tutorial"))
        return false;
    // Escape skips the tutorial, which is why that branch must be reached first.
    window.press(Qt::Key_Escape);
    return reach(window, "signedOut");
}

bool startSignedIn(GuiWindow &window, const DevBackendProcess &backend)
{
    if (!startSignedOut(window, backend))
        return false;
    ::waitFor(providerContainer().read(authProvider())->login(backend.demoEmail(), backend.demoPassword()));
    if (!reach(window, "signedIn"))
        return false;
    // The branch can change before the selector is built, so reaching "signedIn" alone is not
    // enough.
    if (window.waitUntil([&] { return window.find(QStringLiteral("profile-selector")) != nullptr; }, std::chrono::seconds(20)))
        return true;
    std::fprintf(stderr, "the profile selector did not show after the sign-in\n");
    return false;
}

bool enterProfile(GuiWindow &window, const QString &name)
{
    ProviderContainer &providers = providerContainer();
    const AuthState &state = providers.read(authProvider())->state();
    // The profile is created for the signed-in user's id, so nothing is written without one.
    if (!state.isAuthenticated())
        return false;
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    const qint64 id = ::waitFor(profiles.createProfile(name, std::nullopt, std::nullopt, state.user()->id));
    ::waitFor(providers.read(activeProfileNotifierProvider)->setActiveProfile(id));
    // Set only after the active profile has been stored, so the session does not open on the
    // former profile or on none.
    providers.read(isProfileSessionActiveProvider)->setValue(true);
    if (window.waitUntil([&] { return window.find(QStringLiteral("appNavigator")) != nullptr; }, std::chrono::seconds(20)))
        return true;
    std::fprintf(stderr, "the gate chain did not show after entering the profile\n");
    return false;
}

bool startInProfileWithoutSources(GuiWindow &window, const DevBackendProcess &backend)
{
    return startSignedIn(window, backend) && enterProfile(window);
}

bool passSourceGate(GuiWindow &window, const DevBackendProcess &backend)
{
    // Only these two decisions end the wait: "child" lets the content through, "onboarding" asks
    // for a first source. Any other value, the empty one included, counts as undecided.
    const auto settled = [&] {
        const QString decision = gateDecision(window);
        return decision == QLatin1String("child") || decision == QLatin1String("onboarding");
    };
    if (!window.waitUntil(settled, std::chrono::seconds(30))) {
        std::fprintf(stderr, "the source gate stayed on \"%s\"\n", qPrintable(gateDecision(window)));
        return false;
    }
    if (gateDecision(window) == QLatin1String("child"))
        return waitForOpenHome(window);
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Demo");
    add.url = demoPlaylistUrl(backend);
    // The source must belong to the entered profile, as it is that profile's gate which has to
    // change from "onboarding" to "child".
    add.profileId = providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
    ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add));
    if (window.waitUntil([&] { return gateDecision(window) == QLatin1String("child"); }, std::chrono::seconds(20)))
        return waitForOpenHome(window);
    std::fprintf(stderr, "the source gate stayed on \"%s\" after the demo source was added\n", qPrintable(gateDecision(window)));
    return false;
}

bool waitForOpenHome(GuiWindow &window)
{
    // A splash that is not found gives an empty state, so it does not pass for an open curtain.
    const auto curtain = [&] {
        QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
        return splash ? splash->property("curtainState").toString() : QString();
    };
    // Both are needed: the curtain open and the main layout present beneath it.
    if (window.waitUntil([&] { return curtain() == QLatin1String("open") && window.find(QStringLiteral("mainLayout")); },
                         std::chrono::seconds(60)))
        return true;
    std::fprintf(stderr, "the splash stayed \"%s\" over the main layout\n", qPrintable(curtain()));
    return false;
}

bool startInProfile(GuiWindow &window, const DevBackendProcess &backend)
{
    // The && keeps the order: the gate is looked at only once the profile has been entered.
    return startInProfileWithoutSources(window, backend) && passSourceGate(window, backend);
}

} // namespace gui
