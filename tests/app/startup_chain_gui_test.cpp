// The road from a started player to the main layout, driven with the keyboard on a fresh home: the
// first-launch tutorial, the sign-in, the first profile, the first source, the splash, the main layout;
// then a second start of the same home opens from local content without waiting for the network. And
// a start without a connection: the offline page, then the way back to the chain.
#include "app/splash/splash_screen_model.h"
#include "core/config/api_config.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "dev_backend_process.h"
#include "features/auth/providers/auth_provider.h"
#include "features/offline/data/connectivity_service.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/active_profile_notifier.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/presentation/add_source_controller.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "gui/warm_start.h"
#include "task_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Reads the name of the root view's current branch from the first child of the window's content
// item. Before a root view is attached there is no child and the result is an empty string, so a
// wait can poll this from the very start.
QString branchOf(gui::GuiWindow &window)
{
    const QList<QQuickItem *> roots = window.window()->contentItem()->childItems();
    return roots.isEmpty() ? QString() : roots.constFirst()->property("branch").toString();
}

// The gate is looked up again on each call, because it comes and goes with the branch around it.
// No gate gives an empty string, which lets the waits below poll it and also print it as their
// failure text.
QString gateDecision(gui::GuiWindow &window)
{
    QQuickItem *gate = window.find(QStringLiteral("sourceGate"));
    return gate ? gate->property("decision").toString() : QString();
}

// Polls the focused name up to the limit. On a timeout it records a failure that names the item
// holding the focus instead, then returns false. That failure alone does not end the test, so
// callers wrap the call in ASSERT_TRUE.
bool waitForFocus(gui::GuiWindow &window, const QString &name, std::chrono::milliseconds limit = 30s)
{
    if (window.waitUntil([&] { return window.focusedName() == name; }, limit))
        return true;
    ADD_FAILURE() << "focus is on \"" << window.focusedName().toStdString() << "\" instead of " << name.toStdString();
    return false;
}

// Several items may carry this object name, so the first visible one decides, not simply the first
// found. The controller still belongs to the screen; null means that no such screen is visible at
// the moment.
AddSourceController *formOf(gui::GuiWindow &window)
{
    for (QQuickItem *item : window.window()->contentItem()->findChildren<QQuickItem *>(QStringLiteral("addSourceScreen")))
        if (item->isVisible())
            return item->property("controller").value<AddSourceController *>();
    return nullptr;
}

// Null stands for two cases: no splash in the window, or a model property that holds some other
// type. The wait for the splash relies on this and goes on only once a usable model is there.
SplashScreenModel *splashOf(gui::GuiWindow &window)
{
    QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
    return splash ? qobject_cast<SplashScreenModel *>(splash->property("model").value<QObject *>()) : nullptr;
}

// An empty string means that there is no splash item. That also differs from "open", so a caller
// comparing with "open" has to know already that the splash exists.
QString curtainOf(gui::GuiWindow &window)
{
    QQuickItem *splash = window.find(QStringLiteral("splashScreen"));
    return splash ? splash->property("curtainState").toString() : QString();
}

} // namespace

TEST(StartupChainGui, AFirstStartPassesEveryGateAndASecondStartOpensFromLocalContent)
{
    // Declared before the window, so it is destroyed after it: the backend object outlives the
    // player that talks to it.
    DevBackendProcess backend;
    gui::GuiWindow window;
    // The address and key are set before startPlayer, so that the start-up already works against
    // this test's backend.
    ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
    ASSERT_TRUE(window.startPlayer());

    // The tutorial, page after page.
    ASSERT_TRUE(window.waitUntil([&] { return branchOf(window) == QLatin1String("tutorial"); }, 30s));
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("tutorialNext")));
    window.shot(QStringLiteral("startup-chain-01-tutorial"));
    // Three presses of Return on the focused button take the tutorial to its end; the wait for
    // "signedOut" below fails if there are more pages. The pause gives a page change time to
    // settle before the next key.
    for (int page = 0; page < 3; ++page) {
        window.press(Qt::Key_Return);
        window.settle(400ms);
    }

    // The sign-in.
    ASSERT_TRUE(window.waitUntil([&] { return branchOf(window) == QLatin1String("signedOut"); }));
    // Typed text goes to whatever holds the focus, so the field must have it before the first
    // character is sent.
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("loginEmailInput")));
    window.type(backend.demoEmail());
    window.press(Qt::Key_Tab);
    // Compared without a wait: the focus has to be on the password field by the time the key press
    // returns. The later checks that use focusedName directly demand the same.
    EXPECT_EQ(window.focusedName(), QStringLiteral("loginPasswordInput"));
    window.type(backend.demoPassword());
    window.shot(QStringLiteral("startup-chain-02-sign-in"));
    window.press(Qt::Key_Return);

    // The first profile, made in place.
    ASSERT_TRUE(window.waitUntil([&] { return branchOf(window) == QLatin1String("signedIn"); }, 30s));
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("inline_name-input")));
    window.shot(QStringLiteral("startup-chain-03-profile-selector"));
    window.type(QStringLiteral("Salon"));
    window.press(Qt::Key_Return);
    // Return in the name field leads to the PIN field. Nothing is typed there, and Down goes on to
    // the create button, so the profile is made without a PIN.
    EXPECT_EQ(window.focusedName(), QStringLiteral("inline_pin-input"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("inline_create"));
    window.press(Qt::Key_Return);

    // The source gate asks for a first source: the demo playlist.
    ASSERT_TRUE(window.waitUntil([&] { return gateDecision(window) == QLatin1String("onboarding"); }, 60s))
        << gateDecision(window).toStdString();
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("sourceUrlField")));
    // Taken only after the address field has the focus, when the onboarding form is sure to be the
    // visible one. The pointer is used up to the last step of the form.
    AddSourceController *form = formOf(window);
    ASSERT_NE(form, nullptr);
    window.type(gui::demoPlaylistUrl(backend));
    // The check of the address ends some time after the typing, so the status is polled. Return is
    // pressed only once the address counts as valid.
    ASSERT_TRUE(window.waitUntil([&] { return form->validationStatus() == QLatin1String("valid"); }, 20s));
    window.shot(QStringLiteral("startup-chain-04-source-gate"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("sourceNameField"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("contentCompliance"));
    window.press(Qt::Key_Return);
    // Return on the compliance row accepts the content rights. The controller is asked rather than
    // the view, as it holds the value that the form works with.
    EXPECT_TRUE(form->contentRightsAccepted());
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("primaryAction"));
    window.press(Qt::Key_Return);

    // The splash: the start-up progress, then the curtain over the main layout.
    ASSERT_TRUE(window.waitUntil([&] { return splashOf(window) != nullptr; }, 120s)) << gateDecision(window).toStdString();
    SplashScreenModel *splash = splashOf(window);
    // Starts with the phase the model is in now, because the signal tells only of later changes.
    // The list is therefore never empty, and constLast is valid in the handler and in the checks
    // below.
    QStringList phases{splash->phase()};
    // A snapshot can change without a new phase, so repeats in a row are dropped: phases A, A, B
    // are kept as A, B. The model is also the context object, which ends the connection together
    // with it.
    QObject::connect(splash, &SplashScreenModel::snapshotChanged, splash, [&] {
        if (phases.constLast() != splash->phase())
            phases.append(splash->phase());
    });
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("splashHalo")) != nullptr; }));
    window.settle(600ms);
    QQuickItem *headline = window.find(QStringLiteral("splashHeadline"));
    ASSERT_NE(headline, nullptr);
    EXPECT_FALSE(headline->property("text").toString().isEmpty());
    // On a quick start the curtain may be open already at this point. The checks of the covered
    // state run only while it is not, so both courses pass.
    if (curtainOf(window) != QLatin1String("open")) {
        EXPECT_TRUE(window.find(QStringLiteral("splash-body"))->isVisible());
        window.shot(QStringLiteral("startup-chain-05-splash"));
        // Sends a key while the splash still covers the main layout. If the layout took keys
        // through the curtain, its home tab could get the focus here.
        window.press(Qt::Key_Right);
        EXPECT_NE(window.focusedName(), QStringLiteral("homeTab")) << "the covered main layout takes no key";
    }
    ASSERT_TRUE(gui::waitForOpenHome(window));
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("homeTab")));
    // The body is still found in the item tree after the curtain has opened, so its visibility is
    // checked and not its absence.
    EXPECT_FALSE(window.find(QStringLiteral("splash-body"))->isVisible());
    window.settle(300ms);
    window.shot(QStringLiteral("startup-chain-06-main-layout"));
    // The recorded list also shows phases that were passed quickly: an "error" that a later retry
    // covered up would still be in it, even with "ready" at the end.
    EXPECT_EQ(phases.constLast(), QStringLiteral("ready")) << phases.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(phases.contains(QStringLiteral("error"))) << phases.join(QLatin1Char(' ')).toStdString();

    // A second start of the same home, in a process of its own.
    ASSERT_TRUE(window.stopPlayer());
    // The first player has been stopped by now, so the new process is the only one working on this
    // home. It gets the same backend address and takes its own screenshot.
    const gui::SecondStart second = gui::runSecondStart(backend.apiBaseUrl(), {QStringLiteral("--warm-start-shot=startup-chain-07-second-start")});
    const QString &output = second.output;
    EXPECT_EQ(second.exitCode, 0) << output.toStdString();
    // Output without a readable warm start line gives no value. The next line then ends the test
    // and prints the whole output, since the checks after it read the parsed fields.
    const std::optional<gui::WarmStart> warm = gui::parseWarmStartLine(output);
    ASSERT_TRUE(warm) << output.toStdString();
    EXPECT_GT(warm->mainLayoutMs, 0);
    EXPECT_GT(warm->firstFrameMs, 0);
    EXPECT_TRUE(warm->fromLocalCatalog) << output.toStdString();
    EXPECT_FALSE(warm->phases.contains(QStringLiteral("syncingCloudState"))) << "the second start does not wait for the sync";
}

namespace {

// The device reports no connection until the test says otherwise, and the backend's name resolves to
// nothing: the start-up detection decides for offline mode.
class DisconnectedDevice final : public ConnectivityService {
public:
    // What the device reports right now. It starts without a connection and changes only through
    // reconnect.
    QList<ConnectionKind> kinds{ConnectionKind::none};
    // The result is a copy of the list, so an answer already given stays as it was when reconnect
    // replaces the kinds later.
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>(kinds); }
    void reconnect()
    {
        // Stored before the signal goes out, so that a listener which asks checkConnectivity from
        // its handler already gets the new kind.
        kinds = {ConnectionKind::wifi};
        emit changed(kinds);
    }
};

// Answers false at once for any host, without using up the time limit. It goes on doing so after
// reconnect, so the way back online in the test below happens with this lookup still failing.
class UnresolvedHost final : public HostLookup {
public:
    QCoro::Task<bool> resolves(QString, std::chrono::milliseconds) override { co_return false; }
};

} // namespace

TEST(StartupChainGui, OfflineAtStartShowsTheOfflinePageAndGoingOnlineReturnsToTheChainWithEverythingStored)
{
    // The test keeps its own share of the device, because it calls reconnect later on the very
    // object the player listens to.
    const auto device = std::make_shared<DisconnectedDevice>();
    // Installed before the player starts, because the start-up detection already asks these two
    // whether to go offline.
    OfflineModePlatform::overrideForTesting({device, std::make_shared<UnresolvedHost>()});
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startSignedIn(window, backend)) << "offline without local profiles, the sign-in shows";

    ProviderContainer &providers = providerContainer();
    const AuthState &state = providers.read(authProvider())->state();
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    // Profile and source are stored through the repositories, not with the keyboard, since this
    // test is about the offline page. Reading the user's id needs a signed-in account, which the
    // assertion on startSignedIn has made sure of.
    const qint64 profileId = ::waitFor(profiles.createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, state.user()->id));
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Demo");
    add.url = gui::demoPlaylistUrl(backend);
    add.profileId = profileId;
    const Playlist stored = ::waitFor(playlists.addM3UPlaylist(add));
    // The counts before the offline page appears; the end of the test compares them with those
    // after the return.
    const PlaylistContentStats before = ::waitFor(playlists.getPlaylistContentStats(stored.id));
    ::waitFor(providers.read(activeProfileNotifierProvider)->setActiveProfile(profileId));
    // Set last: when the session starts to count as active, the profile is already the active one
    // and its source is in the database.
    providers.read(isProfileSessionActiveProvider)->setValue(true);

    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) != nullptr; }, 30s));
    EXPECT_EQ(window.find(QStringLiteral("sourceGate")), nullptr) << "offline, the gate replaces the rest of the chain";
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("offlineModeGoOnline")));
    QQuickItem *bars = window.find(QStringLiteral("offlineHomeSnackBars"));
    ASSERT_NE(bars, nullptr);
    // The bar and its action exist while no notice is shown; the bar is just fully transparent.
    // That is why both can be looked up once here and why the opacity, not their presence, tells
    // whether a notice is showing.
    QQuickItem *snackBar = bars->findChild<QQuickItem *>(QStringLiteral("snackBar"));
    QQuickItem *reload = bars->findChild<QQuickItem *>(QStringLiteral("snackBarAction"));
    ASSERT_TRUE(snackBar && reload);
    EXPECT_EQ(snackBar->opacity(), 0.0);
    window.settle(300ms);
    window.shot(QStringLiteral("startup-chain-offline-page"));

    // The connection comes back: "Connection restored" offers "Reload", and the page stays until the
    // user takes it. Down past the last section reaches Reload, Up leaves it.
    device->reconnect();
    // An opacity of exactly 1.0 means that the bar has fully appeared, so the texts and the key
    // presses below do not meet it halfway.
    ASSERT_TRUE(window.waitUntil([&] { return snackBar->opacity() == 1.0 && reload->isVisible(); }));
    // Compared with the app's own text table instead of fixed words, so the check holds in
    // whatever language the player runs.
    EXPECT_EQ(bars->property("currentText").toString(), AppTexts::instance().table().offlineConnectionRestored());
    EXPECT_EQ(reload->property("text").toString(), AppTexts::instance().table().offlineReload());
    EXPECT_TRUE(window.find(QStringLiteral("offlineModeScreen"))) << "a returning connection only shows a notice";
    // The mode itself is checked beside the page, as the page could stay up for a moment after the
    // mode had already ended.
    EXPECT_TRUE(offlineModeActive());
    window.press(Qt::Key_Down);
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("offlineHomeSwitchProfile")));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("snackBarAction")));
    window.press(Qt::Key_Up);
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("offlineHomeSwitchProfile")));
    window.press(Qt::Key_Down);
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("snackBarAction")));
    window.settle(300ms);
    window.shot(QStringLiteral("startup-chain-offline-connection-back"));
    // Return on the focused Reload is the user's consent; only after it may the offline page go
    // away.
    window.press(Qt::Key_Return);

    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("offlineModeScreen")) == nullptr; }));
    ASSERT_TRUE(gui::waitForOpenHome(window));
    ASSERT_TRUE(waitForFocus(window, QStringLiteral("homeTab")));
    window.shot(QStringLiteral("startup-chain-offline-back-online"));
    const QList<Playlist> after = ::waitFor(playlists.getAllPlaylists(profileId));
    // Exactly one source rules out both a lost and a doubled one. It is an ASSERT because
    // constFirst below needs a list that is not empty.
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.constFirst().id, stored.id);
    // Back online the background TMDB scans may match titles meanwhile; the rows themselves stay.
    const PlaylistContentStats now = ::waitFor(playlists.getPlaylistContentStats(stored.id));
    EXPECT_EQ(now.channelCount, before.channelCount) << "nothing stored was touched";
    EXPECT_EQ(now.movieCount, before.movieCount) << "nothing stored was touched";
    EXPECT_EQ(now.seriesCount, before.seriesCount) << "nothing stored was touched";
}
