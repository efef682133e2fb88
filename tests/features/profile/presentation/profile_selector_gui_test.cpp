// The profile screens in the real player after a sign-in on the development backend, driven by keys:
// the first profile made in place, a second one with a PIN made in the dialog, entering each, a wrong
// and then the right PIN, a blank name refused with its reason, the editor with the avatar picker,
// logging out to the sign-in screen, and a child's locks held in its editor and through a sign-out.
#include "core/di/service_locator.h"
#include "core/navigation/navigation_index.h"
#include "core/providers/provider_container.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/storage/preferences_store.h"
#include "core/storage/secure_store.h"
#include "features/auth/providers/auth_provider.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/widgets/snack_bar_queue.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QUuid>

#include <memory>

#include <gtest/gtest.h>

namespace {

// One player per process, as the host runs it; each test signs in to an account of its own and begins
// at the profile selector of the real root view.
class ProfileScreensGui : public ::testing::Test {
protected:
    // The backend is started before the player that signs in against it, and both serve all tests
    // of the suite. A player that does not reach the signed-in views throws here, which fails the
    // suite instead of letting every test run into its own timeouts.
    static void SetUpTestSuite()
    {
        s_backend = new DevBackendProcess();
        s_window = new gui::GuiWindow();
        if (!gui::startSignedIn(*s_window, *s_backend))
            throw std::runtime_error("the player did not reach the signed-in views");
    }
    // The window goes first, so the player is gone before the backend it talks to.
    static void TearDownTestSuite()
    {
        delete s_window;
        delete s_backend;
    }

    // Signs out whatever the test before left behind and registers a fresh account, so no test
    // sees another's profiles. Problems are thrown because googletest's fatal assertions cannot be
    // used in a constructor; the throw fails the test before its body runs.
    ProfileScreensGui()
    {
        ::waitFor(auth().logout());
        // The random id, written as 32 hex digits without dashes, gives each test an address that
        // no earlier one has registered.
        const QString email = QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@example.test");
        ::waitFor(auth().registerAccount(email, QStringLiteral("Correct-Horse-9!")));
        if (!auth().isSignedIn())
            throw std::runtime_error("no account: " + auth().errorMessage().toStdString());
        if (!window.waitUntil([&] { return window.find(QStringLiteral("profile-selector")) != nullptr; }, std::chrono::seconds(30)))
            throw std::runtime_error("no profile selector after the sign-in");
    }

    AuthNotifier &auth() { return *providerContainer().read(authProvider()); }
    bool sessionActive() { return providerContainer().read(isProfileSessionActiveProvider)->value().toBool(); }
    // Empty when no profile is active, so comparing it with a name fails plainly instead of
    // reading through an absent profile.
    QString activeName()
    {
        const auto &profile = providerContainer().read(activeProfileNotifierProvider)->valueOrNull();
        return profile ? profile->name : QString();
    }
    // Back to the selector through the home's profile pill, left of Home.
    void switchProfile()
    {
        ASSERT_TRUE(waitForFocus(QStringLiteral("homeTab")));
        window.press(Qt::Key_Left);
        ASSERT_EQ(window.focusedName(), QStringLiteral("homeProfileButton"));
        window.press(Qt::Key_Return);
        // Both conditions are awaited together: the session must have ended and the selector must
        // be there before a caller looks for a card.
        ASSERT_TRUE(window.waitUntil([&] { return !sessionActive() && window.find(QStringLiteral("profile-selector")); }));
    }
    // From a card of the selector, right to Log out, confirmed in its dialog: the sign-in screen shows.
    void logOut()
    {
        // The number of cards to pass depends on the account's profiles, so Right is repeated
        // until Log out has the focus, with a bound of eight in case it cannot be reached.
        for (int i = 0; i < 8 && window.focusedName() != QStringLiteral("profile-logout"); ++i)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("profile-logout"));
        window.press(Qt::Key_Return);
        // Both buttons of the dialog begin with this prefix, so the wait holds whichever of them
        // takes the focus first; from Cancel, one Right leads to the confirming button.
        ASSERT_TRUE(window.waitUntil([&] { return window.focusedName().startsWith(QStringLiteral("logout_")); }));
        if (window.focusedName() == QStringLiteral("logout_cancel"))
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("logout_confirm"));
        window.shot(QStringLiteral("profile-logout-dialog"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("loginScreen")) != nullptr; }, std::chrono::seconds(30)));
    }
    // Focus often arrives after a page change or an animation, so it is polled for up to 30
    // seconds. On a miss the screen is saved and the item that has the focus instead is named,
    // which a bare false would not tell; the caller's ASSERT_TRUE then ends the test.
    bool waitForFocus(const QString &name)
    {
        if (window.waitUntil([&] { return window.focusedName() == name; }, std::chrono::seconds(30)))
            return true;
        window.shot(QStringLiteral("profile-focus-missed-") + name);
        ADD_FAILURE() << "focus is on \"" << window.focusedName().toStdString() << "\" instead of " << name.toStdString();
        return false;
    }
    // The rest of the gate chain (the main layout in its navigator) shows; a profile without a source gets
    // the demo source.
    bool waitForChain()
    {
        return window.waitUntil([&] { return sessionActive() && window.find(QStringLiteral("appNavigator")); }, std::chrono::seconds(30)) &&
               gui::passSourceGate(window, *s_backend);
    }
    // In the first-profile form: `name` typed, then on to its create button.
    void typeFirstProfileName(const QString &name)
    {
        ASSERT_TRUE(waitForFocus(QStringLiteral("inline_name-input")));
        window.type(name);
        window.press(Qt::Key_Return);
        window.press(Qt::Key_Down);
        ASSERT_EQ(window.focusedName(), QStringLiteral("inline_create"));
    }
    // The avatar that can be changed shows the name's initial whole, its pencil in a badge at the
    // lower right corner.
    void expectTheInitialClearOfThePencil(const QString &avatarName, const QString &initial)
    {
        QQuickItem *avatar = window.find(avatarName);
        ASSERT_NE(avatar, nullptr);
        auto *letter = avatar->findChild<QQuickItem *>(QStringLiteral("avatar-letter"));
        auto *badge = avatar->findChild<QQuickItem *>(QStringLiteral("avatar-edit-badge"));
        ASSERT_TRUE(letter && badge);
        EXPECT_EQ(letter->property("text").toString(), initial);
        const QRectF box = avatar->mapRectToScene(QRectF(0, 0, avatar->width(), avatar->height()));
        // The content size is that of the text as laid out; the item itself may be larger, and its
        // box could touch the badge where the letter does not.
        const QRectF glyph = letter->mapRectToScene(QRectF(0, 0, letter->property("contentWidth").toReal(), letter->property("contentHeight").toReal()));
        const QRectF pencil = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
        EXPECT_FALSE(glyph.intersects(pencil)) << "the badge covers the initial";
        EXPECT_TRUE(box.contains(pencil));
        // Together with the containment above this pins the badge to the lower right quarter: on
        // an avatar 100 wide and high at the origin, it has to start beyond 50 both ways and end
        // by 100.
        EXPECT_GT(pencil.left(), box.center().x());
        EXPECT_GT(pencil.top(), box.center().y());
    }
    // Every message the snack bars of `hostName` show from now on: a brief one may be gone before a
    // poll of the screen would see it.
    std::shared_ptr<QStringList> messagesShownBy(const QString &hostName)
    {
        auto shown = std::make_shared<QStringList>();
        QQuickItem *host = window.find(hostName);
        auto *bars = host ? host->findChild<SnackBarQueue *>() : nullptr;
        if (!bars) {
            ADD_FAILURE() << "no snack bars in " << hostName.toStdString();
            return shown;
        }
        // The queue itself is the context object, so the connection ends with it and the slot does
        // not reach a deleted `bars`.
        QObject::connect(bars, &SnackBarQueue::currentChanged, bars, [bars, shown] {
            // A change may also mean that no message is up any longer; only those with one showing
            // are recorded.
            if (bars->showing())
                shown->append(bars->message());
        });
        return shown;
    }
    // Looks for the whole text among the messages collected so far, so one that has left the
    // screen still counts.
    bool shows(const std::shared_ptr<QStringList> &messages, const QString &text)
    {
        return window.waitUntil([&] { return messages->contains(text); });
    }

    static inline DevBackendProcess *s_backend = nullptr;
    static inline gui::GuiWindow *s_window = nullptr;
    // Bound anew for each test: the fixture is constructed after SetUpTestSuite, when the pointer
    // is set.
    gui::GuiWindow &window = *s_window;
};

} // namespace

// Follows one account from no profile to two: Salon without a PIN, made in place, then Kids with
// 2580, made in the dialog. The later steps lean on the earlier ones, above all on Kids being the
// last profile entered when the selector returns.
TEST_F(ProfileScreensGui, CreateEnterAndUnlockProfilesWithTheKeyboardOnly)
{
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("inline-profile-creator")) != nullptr; }))
        << "an account without profiles creates its first one in place";
    ASSERT_TRUE(waitForFocus(QStringLiteral("inline_name-input")));
    window.shot(QStringLiteral("profile-selector-first-profile"));

    window.type(QStringLiteral("Salon"));
    // Checked as soon as the name is typed: the avatar takes its initial from the field, before
    // any profile exists.
    expectTheInitialClearOfThePencil(QStringLiteral("inline_avatar"), QStringLiteral("S"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("inline_pin-input")) << "Enter on the name moves to the PIN";
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("inline_create"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForChain());
    EXPECT_EQ(activeName(), QStringLiteral("Salon"));

    switchProfile();
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon"))) << "the first card takes the focus";
    window.shot(QStringLiteral("profile-selector-grid"));
    // With a single profile, the add card is the next one to the right.
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-add-card"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("dialog_name-input")));
    window.type(QStringLiteral("Kids"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("dialog_pin-input"));
    window.type(QStringLiteral("2580"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("dialog_create"));
    window.shot(QStringLiteral("profile-add-dialog"));
    // Pressed on the Create button; Return inside a field has a test of its own further down.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForChain());
    EXPECT_EQ(activeName(), QStringLiteral("Kids"));

    switchProfile();
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-card-Kids"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-pin-input"))) << "a locked profile asks its PIN";
    window.shot(QStringLiteral("profile-pin-dialog"));
    // Watching starts before the digits, because the fourth one already brings the message.
    const auto pinMessages = messagesShownBy(QStringLiteral("profile-pin-messages"));
    // No Return follows: the dialog compares by itself when the fourth digit makes the text as
    // long as the PIN.
    window.type(QStringLiteral("1111"));
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-pin-input")) << "a wrong PIN keeps the dialog open";
    EXPECT_TRUE(shows(pinMessages, QStringLiteral("Incorrect PIN code"))) << "a wrong PIN is said";
    window.settle(std::chrono::milliseconds(200));
    window.shot(QStringLiteral("profile-pin-dialog-wrong"));
    EXPECT_FALSE(sessionActive());
    // Typed without clearing anything first, so it also shows that the wrong PIN emptied the
    // field; left-over digits would spoil this one.
    window.type(QStringLiteral("2580"));
    // The logo belongs to the opening of a profile, so it is read as soon as it appears and before
    // the wait for the main layout.
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("splashBrandLogo")) != nullptr; }));
    // Going back to the selector ended the session but left Kids active, so entering Kids again is
    // no change of profile.
    EXPECT_EQ(window.find(QStringLiteral("splashBrandLogo"))->property("intro").toString(), QStringLiteral("none"))
        << "the profile already active opens without the logo's intro";
    ASSERT_TRUE(waitForChain());
    EXPECT_EQ(activeName(), QStringLiteral("Kids"));

    switchProfile();
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("splashBrandLogo")) != nullptr; }));
    // Kids was active until now, so Salon is a change of profile and the logo plays its intro.
    EXPECT_EQ(window.find(QStringLiteral("splashBrandLogo"))->property("intro").toString(), QStringLiteral("hop"))
        << "another profile opens with it";
    ASSERT_TRUE(waitForChain()) << "a profile without PIN opens at once";
    EXPECT_EQ(activeName(), QStringLiteral("Salon"));
}

TEST_F(ProfileScreensGui, ManageModeOpensTheEditorAndThePicker)
{
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("inline-profile-creator")) != nullptr; }));
    ASSERT_TRUE(waitForFocus(QStringLiteral("inline_name-input")));
    window.type(QStringLiteral("Salon"));
    window.press(Qt::Key_Return);
    // The first Return moved from the name to the PIN; this one, in the empty PIN field, creates
    // the profile.
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForChain());
    switchProfile();

    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-manage-toggle"));
    window.press(Qt::Key_Return);
    window.shot(QStringLiteral("profile-selector-manage"));
    window.press(Qt::Key_Up);
    // Up may come out on the add card instead of Salon's, depending on which lies nearer above, so
    // Left is pressed until the profile's card has the focus, twice at most.
    for (int presses = 0; presses < 2 && window.focusedName() != QLatin1String("profile-card-Salon"); ++presses)
        window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-card-Salon"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-edit")) != nullptr; }));
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-edit-back")));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile-edit-avatar"));
    window.shot(QStringLiteral("profile-edit"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("preset_cinema_projectionist"))) << "the picker opens on the first tile of the first tab";
    EXPECT_TRUE(window.focusIsInside(QStringLiteral("avatar-grid-0")));
    // One step right of the tile the picker opened on; Return then takes this avatar and leads
    // back to the editor.
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("preset_cinema_owl_critic"));
    window.shot(QStringLiteral("profile-avatar-picker"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-edit-avatar")));
    // Three presses of Down lead from the avatar past the stops between to the save action.
    window.press(Qt::Key_Down, Qt::NoModifier, 3);
    EXPECT_EQ(window.focusedName(), QStringLiteral("profile_edit_save_action"));
    window.press(Qt::Key_Return);
    // The editor has to close before the card is looked for, as the selector comes back only then.
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-edit")) == nullptr; }));
    ASSERT_TRUE(window.waitUntil([&] {
        QQuickItem *card = window.find(QStringLiteral("profile-card-Salon"));
        return card != nullptr;
    }));
    window.shot(QStringLiteral("profile-selector-after-edit"));
    // Read from the provider and not from the card, so the check is on the profile's data and does
    // not depend on how the avatar is drawn.
    const auto profiles = providerContainer().read(profilesProvider)->profiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles.front().avatar, QStringLiteral("preset_cinema_owl_critic")) << "the second tile of the first tab";
}

// No dedicated parental PIN is set here, so the gate takes the profile's own, 4711. The gate is
// shown on a small page made in the test, which keeps the check apart from the settings screen.
TEST_F(ProfileScreensGui, AParentalGateOpensWithTheParentalPin)
{
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    const QString account = auth().state().user()->id;
    // Makes Kids active without starting a session, so the selector stays up while the locks of
    // Kids apply.
    const qint64 kids = ::waitFor(profiles.createProfile(QStringLiteral("Kids"), std::nullopt, QStringLiteral("4711"), account));
    ::waitFor(providerContainer().read(activeProfileNotifierProvider)->setActiveProfile(kids));
    // Written straight into the preferences, past the providers; the raised trigger below has
    // those that watch it read the settings again. The old value plus one is enough, since any
    // change sets it off.
    ParentalControlSettingsService::writeScopeSetting(serviceLocator().get<PreferencesStore>(), kids, ParentalControlScope::settings, true);
    ValueHolder *trigger = providerContainer().read(parentalControlRefreshTriggerProvider);
    trigger->setValue(trigger->value().toInt() + 1);

    // Its object name is the test's probe: the item is not found while the gate is shut and is
    // found once the gate has created its content.
    QQmlComponent guarded(window.engine());
    guarded.setData("import QtQuick\nRectangle { objectName: \"guarded-settings\"; color: \"#203040\" }", QUrl());
    QQmlComponent page(window.engine());
    // The 0 in `scopes` is the settings scope, as the gate's object name checked below shows.
    page.setData("import QtQuick\nimport Orvik\nFocusScope { property Component guarded\n"
                 "  Rectangle { anchors.fill: parent; color: AppColors.background }\n"
                 "  ParentalControlScopeGate { anchors.fill: parent; focus: true; scopes: [0]; content: guarded } }",
                 QUrl());
    // Shown over the selector's own page stack, once the selector has settled.
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Kids")));
    QObject *navigator = window.find(QStringLiteral("profile-selector-navigator"));
    ASSERT_TRUE(navigator);
    // The content goes in at creation, so the gate does not start with an empty `guarded`. The
    // unique_ptr owns the page for the length of the test.
    std::unique_ptr<QObject> pageOwner(page.createWithInitialProperties({{QStringLiteral("guarded"), QVariant::fromValue(&guarded)}}));
    QObject *pageItem = pageOwner.get();
    ASSERT_TRUE(pageItem) << page.errorString().toStdString();
    // The page passes through script on its way to the stack; explicit C++ ownership keeps the
    // engine's garbage collector from deleting what the unique_ptr will delete.
    QQmlEngine::setObjectOwnership(pageItem, QQmlEngine::CppOwnership);
    // StackView's push is a script method: a small script object calls it, as a view would.
    QQmlComponent pusherComponent(window.engine());
    pusherComponent.setData("import QtQuick\nQtObject { function push(navigator, page) { navigator.push(page) } }", QUrl());
    std::unique_ptr<QObject> pusher(pusherComponent.create());
    ASSERT_TRUE(pusher) << pusherComponent.errorString().toStdString();
    // Untyped parameters of a QML function are QVariants to the meta-object system, so both
    // arguments have to be wrapped for the call to find it.
    ASSERT_TRUE(QMetaObject::invokeMethod(pusher.get(), "push", Q_ARG(QVariant, QVariant::fromValue(navigator)),
                                          Q_ARG(QVariant, QVariant::fromValue(pageItem))));

    // The focus is given only after the transition, so that the stack's own handling of the push
    // cannot take it away again.
    ASSERT_TRUE(window.waitUntil([&] { return !navigator->property("busy").toBool(); })) << "the push has ended";
    qobject_cast<QQuickItem *>(pageItem)->forceActiveFocus();
    ASSERT_TRUE(waitForFocus(QStringLiteral("parental-gate-unlock")));
    EXPECT_TRUE(window.find(QStringLiteral("parental.gate.ParentalControlScope.settings")));
    // While locked, the content has not merely been covered: no item with its name can be found.
    EXPECT_FALSE(window.find(QStringLiteral("guarded-settings")));
    window.shot(QStringLiteral("parental-gate-locked"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-pin-input")));
    window.shot(QStringLiteral("parental-gate-pin"));
    // The fourth digit completes the PIN, so the gate opens without Return.
    window.type(QStringLiteral("4711"));
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("guarded-settings")) != nullptr; }));
    window.shot(QStringLiteral("parental-gate-open"));
}

// Tab walks the dialog as it is laid out, top to bottom then left to right, and round again; Return in
// the name or in the PIN creates the profile, as the Create button does.
TEST_F(ProfileScreensGui, TheCreateDialogTabsInItsLayoutsOrderAndReturnInAFieldCreates)
{
    // One profile made beforehand brings up the grid with its add card; an account without any
    // would show the creator in place.
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    ::waitFor(profiles.createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, auth().state().user()->id));
    struct Case {
        QString name;
        // Typed into the PIN field, where Return is pressed; none: Return in the name field.
        QString pin;
    };
    // Kids is created by Return in the name field with no PIN, Guest by Return in the PIN field
    // after 2580.
    for (const Case &c : {Case{QStringLiteral("Kids"), QString()}, Case{QStringLiteral("Guest"), QStringLiteral("2580")}}) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
        // Each round moves the add card: one Right from Salon the first time, two the second, when
        // Kids lies between. The bound of four stops the loop if the card is not reached.
        for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("profile-add-card"); ++presses)
            window.press(Qt::Key_Right);
        ASSERT_EQ(window.focusedName(), QStringLiteral("profile-add-card"));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(waitForFocus(QStringLiteral("dialog_name-input")));

        // Starts with the stop after the name field and ends on that field again, so six presses
        // go once round the dialog.
        const QStringList order{QStringLiteral("dialog_pin-input"), QStringLiteral("dialog_pin-reveal"), QStringLiteral("dialog_cancel"),
                                QStringLiteral("dialog_create"), QStringLiteral("dialog_avatar"), QStringLiteral("dialog_name-input")};
        for (const QString &next : order) {
            window.press(Qt::Key_Tab);
            EXPECT_EQ(window.focusedName(), next);
        }
        // The same ring backwards: from the name field, entry 5, it goes to the avatar at 4 and
        // down to the PIN at 0, and -1 means the name field once more. qsizetype is signed, so the
        // loop can reach -1.
        for (qsizetype back = order.size() - 2; back >= -1; --back) {
            window.press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(window.focusedName(), back >= 0 ? order.at(back) : QStringLiteral("dialog_name-input"));
        }
        // The typing below goes to whatever has the focus, so both walks must have ended on the
        // name.
        ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_name-input"));

        window.type(c.name);
        if (!c.pin.isEmpty()) {
            window.press(Qt::Key_Tab);
            ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_pin-input"));
            window.type(c.pin);
            // The eye after it shows the PIN typed, by keys, and hides it again.
            QQuickItem *pin = window.find(QStringLiteral("dialog_pin-input"));
            // displayText is what the field paints: mask characters while the PIN is hidden, the
            // digits themselves once it is shown.
            const auto shown = [&] { return pin->property("displayText").toString() == c.pin; };
            // The hidden state comes first; without it a field that always shows its digits would
            // pass the next check.
            ASSERT_FALSE(shown());
            window.press(Qt::Key_Tab);
            ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_pin-reveal"));
            window.press(Qt::Key_Return);
            EXPECT_TRUE(shown());
            window.shot(QStringLiteral("profile-add-dialog-pin-shown"));
            window.press(Qt::Key_Return);
            EXPECT_FALSE(shown());
            // Back to the field before the last Return: on the eye, that key would show the PIN
            // again and create nothing.
            window.press(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_pin-input"));
        }
        window.shot(QStringLiteral("profile-add-dialog-return-%1").arg(c.pin.isEmpty() ? QStringLiteral("name") : QStringLiteral("pin")));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(waitForChain()) << "Return in the field created and entered the profile";
        EXPECT_EQ(activeName(), c.name);
        // The next round starts from a card of the selector, so the profile just entered is left
        // again.
        switchProfile();
    }
}

// The PIN's eye is a stop of Tab only: an arrow that comes back to the PIN field after the eye puts the
// keys in its text again, so the digits typed next are the PIN.
TEST_F(ProfileScreensGui, AnArrowBackToThePinFieldAfterItsEyeTypesIntoThePin)
{
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    ::waitFor(profiles.createProfile(QStringLiteral("Salon"), std::nullopt, std::nullopt, auth().state().user()->id));
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
    // Only Salon exists, so one Right should do; the bound covers a card that cannot be reached.
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("profile-add-card"); ++presses)
        window.press(Qt::Key_Right);
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("dialog_name-input")));
    window.type(QStringLiteral("Kids"));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_pin-input"));
    window.press(Qt::Key_Tab);
    ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_pin-reveal"));
    window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("dialog_name-input"));
    window.press(Qt::Key_Down);
    EXPECT_EQ(window.focusedName().toStdString(), "dialog_pin-input");
    window.type(QStringLiteral("2580"));
    // The focused name alone would not show where the keys go, so the field's text is read as
    // well.
    EXPECT_EQ(window.find(QStringLiteral("dialog_pin-input"))->property("text").toString().toStdString(), "2580");
    window.press(Qt::Key_Escape);
}

// The arrows move to the control that lies that way: along a row of cards, Down to the next row, and
// from the last row Down once to "Manage profiles"; never sideways for Down.
TEST_F(ProfileScreensGui, TheArrowsMoveAlongTheRowsAndDownOnceToManageProfiles)
{
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    for (const char *name : {"Salon", "Kids", "Guest"})
        ::waitFor(profiles.createProfile(QString::fromLatin1(name), std::nullopt, std::nullopt, auth().state().user()->id));
    // The middle of the focused item in scene coordinates, which lets items with different parents
    // be compared. It reads the focus at each call, so a position is kept before the key that
    // moves it.
    const auto centre = [&] {
        QQuickItem *item = window.focusedItem();
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    };
    // Two wide windows and a phone's upright one, so the same cards are walked both in one row and
    // wrapped into two.
    for (const QSize size : {gui::GuiWindow::kDesktopSize, QSize(1920, 1080), QSize(390, 844)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        // The round before ended on a card chosen by Up, and the resize laid the cards out anew,
        // so each round is put back on the first card.
        window.find(QStringLiteral("profile-card-Salon"))->forceActiveFocus();
        ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
        // Positions are compared from here on, so the layout has to come to rest first.
        window.settle();
        window.shot(QStringLiteral("profile-selector-arrows-%1").arg(size.width()));
        const QPointF first = centre();
        window.press(Qt::Key_Right);
        EXPECT_EQ(window.focusedName(), QStringLiteral("profile-card-Kids"));
        // One pixel of play allows for rounding; a card in another row would be off by far more.
        EXPECT_NEAR(centre().y(), first.y(), 1) << "Right stays on the row";
        window.press(Qt::Key_Left);
        EXPECT_EQ(window.focusedName(), QStringLiteral("profile-card-Salon"));
        // Three profiles and the add card: one row on a desktop, two on a phone.
        const int rows = size.width() < 600 ? 2 : 1;
        for (int row = 1; row < rows; ++row) {
            const QPointF before = centre();
            window.press(Qt::Key_Down);
            EXPECT_TRUE(window.focusedName().startsWith(QLatin1String("profile-"))) << window.focusedName().toStdString();
            // More than the one pixel of play, so that a move along the same row cannot pass for a
            // move down.
            EXPECT_GT(centre().y(), before.y() + 1) << "Down goes to the row below";
            EXPECT_NEAR(centre().x(), before.x(), 1) << "in the same column";
        }
        window.press(Qt::Key_Down);
        EXPECT_EQ(window.focusedName(), QStringLiteral("profile-manage-toggle"));
        window.press(Qt::Key_Up);
        // Which card lies nearest above the toggle depends on the width, so any card of the grid
        // will do, the add card included.
        EXPECT_TRUE(window.focusedName().startsWith(QLatin1String("profile-card-")) || window.focusedName() == QLatin1String("profile-add-card"))
            << window.focusedName().toStdString();
    }
    // The window is shared by the whole suite, so the next test must not inherit the phone's size.
    window.resize(gui::GuiWindow::kDesktopSize);
}

// With the colour emoji font that scripts/setup installs, an emoji in a name is drawn in colour, not as
// a box or an outline in the text's grey.
TEST_F(ProfileScreensGui, AnEmojiInAProfileNameIsDrawnInColour)
{
    const QString name = QStringLiteral("Salon \U0001F600");
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    ::waitFor(profiles.createProfile(name, std::nullopt, std::nullopt, auth().state().user()->id));
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-") + name));
    QQuickItem *label = nullptr;
    // The label is found by its text, since it is the part of the card that holds the full name,
    // emoji included. If several items carry that text, the last one is taken.
    for (QQuickItem *item : window.find(QStringLiteral("profile-card-") + name)->findChildren<QQuickItem *>()) {
        if (item->property("text").toString() == name)
            label = item;
    }
    ASSERT_NE(label, nullptr);
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("profile-emoji-name"));
    const QImage shot = window.grab();
    // toAlignedRect() widens the box to whole pixels, and the cut with the shot's own rectangle
    // keeps pixel() from being asked for a point outside the image.
    const QRect area = label->mapRectToScene(QRectF(0, 0, label->width(), label->height())).toAlignedRect() & shot.rect();
    // The smiley's yellow face, not the thin colour fringes of an outline's smoothing.
    int yellow = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            // Hue is in degrees, saturation and value run to 255. A pixel of (255, 200, 50) has a
            // hue near 44 and a saturation near 205 and counts; a grey one has no saturation and a
            // hue of -1 and does not.
            yellow += pixel.hsvHue() >= 38 && pixel.hsvHue() <= 60 && pixel.hsvSaturation() > 150 && pixel.value() > 150 ? 1 : 0;
        }
    // A label with no area, or one drawn in grey alone, gives 0 and fails as well.
    EXPECT_GT(yellow, 40) << "the smiley is not drawn in colour";
}

TEST_F(ProfileScreensGui, ABlankNameIsRefusedWithItsReason)
{
    // Two blanks are typed, so the field is not empty but holds no name; the helper stops on the
    // Create button.
    ASSERT_NO_FATAL_FAILURE(typeFirstProfileName(QStringLiteral("  ")));
    // Set up between the typing and the press, so the message cannot come before anyone listens.
    const auto windowMessages = messagesShownBy(QStringLiteral("windowSnackBars"));
    window.press(Qt::Key_Return);
    EXPECT_TRUE(shows(windowMessages, QStringLiteral("Enter a profile name.")));
    // The press was made on the Create button, so the focus has to move back by itself for the
    // user to correct the name.
    EXPECT_TRUE(waitForFocus(QStringLiteral("inline_name-input"))) << "the name field takes the focus back";
    EXPECT_FALSE(sessionActive());
    window.shot(QStringLiteral("profile-blank-name"));
}

// A profile is entered and left first, so the sign-out starts from a selector with a card and a
// past session.
TEST_F(ProfileScreensGui, LogOutReachesTheSignInScreen)
{
    ASSERT_NO_FATAL_FAILURE(typeFirstProfileName(QStringLiteral("Salon")));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForChain());
    switchProfile();
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Salon")));
    ASSERT_NO_FATAL_FAILURE(logOut());
    // The helper waits for the sign-in screen only; this checks that the account is really signed
    // out behind it.
    EXPECT_FALSE(auth().isSignedIn());
    window.shot(QStringLiteral("profile-logged-out"));
}

// A child's profile with its own PIN, a dedicated parental PIN and the four locks on, walked by keys:
// its editor's PIN field starts empty, deleting it asks the parental PIN, and a sign-out then a sign-in
// of the same account find it locked as it was.
TEST_F(ProfileScreensGui, AChildsLocksHoldInItsEditorAndThroughASignOutAndASignIn)
{
    ProfileRepository &profiles = serviceLocator().get<ProfileRepository>();
    PreferencesStore &preferences = serviceLocator().get<PreferencesStore>();
    SecureStore &secure = serviceLocator().get<SecureStore>();
    const QString email = auth().state().user()->email;
    const qint64 kids = ::waitFor(profiles.createProfile(QStringLiteral("Kids"), std::nullopt, QStringLiteral("1357"), auth().state().user()->id));
    // The profile has to be known to the backend before the sign-out, because the later sign-in
    // brings it back from the account and not from the old local id.
    ASSERT_TRUE(::waitFor(profiles.ensureBackendId(kids))) << "linked to the account";
    for (const ParentalControlScope scope : kParentalControlScopes)
        ParentalControlSettingsService::writeScopeSetting(preferences, kids, scope, true);
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secure, QStringLiteral("2468"), kids));
    // Used before and after the sign-out. It types the profile's own PIN, 1357; the parental one,
    // 2468, opens locks and is not taken here. An assertion that fails inside returns from the
    // lambda, not from the test.
    const auto enterKids = [&] {
        ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Kids")));
        window.press(Qt::Key_Return);
        ASSERT_TRUE(waitForFocus(QStringLiteral("profile-pin-input")));
        window.type(QStringLiteral("1357"));
        ASSERT_TRUE(waitForChain());
    };
    enterKids();
    // Leaving ends the session of Kids, so manage mode asks its PIN below; a profile in session
    // would be let through.
    switchProfile();

    // Manage, Kids: its PIN first, then the editor, whose PIN field holds nothing.
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-card-Kids")));
    window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("profile-manage-toggle"));
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Up);
    // Up can end on a card further right, so Left is pressed until Kids has the focus, four times
    // at most.
    for (int presses = 0; presses < 4 && window.focusedName() != QLatin1String("profile-card-Kids"); ++presses)
        window.press(Qt::Key_Left);
    ASSERT_EQ(window.focusedName(), QStringLiteral("profile-card-Kids"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-pin-input")));
    window.type(QStringLiteral("1357"));
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-edit-back")));
    EXPECT_TRUE(window.find(QStringLiteral("profile_edit_pin"))->property("text").toString().isEmpty()) << "the stored PIN is never in the field";
    window.shot(QStringLiteral("profile-edit-locked-child"));

    // Delete, confirmed: the parental PIN is asked; Back keeps the profile.
    for (int presses = 0; presses < 8 && window.focusedName() != QLatin1String("profile-edit-delete"); ++presses)
        window.press(Qt::Key_Down);
    ASSERT_EQ(window.focusedName(), QStringLiteral("profile-edit-delete"));
    window.press(Qt::Key_Return);
    // The dialog opens on Cancel, so a second Return by mistake would delete nothing; Right leads
    // to the confirming button.
    ASSERT_TRUE(waitForFocus(QStringLiteral("delete_profile_cancel")));
    window.press(Qt::Key_Right);
    ASSERT_EQ(window.focusedName(), QStringLiteral("delete_profile_confirm"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(waitForFocus(QStringLiteral("profile-pin-input"))) << "deleting a locked profile asks the parental PIN";
    window.shot(QStringLiteral("profile-delete-locked-child-pin"));
    window.press(Qt::Key_Escape);
    // The PIN dialog has to be gone before the profile is looked up, and the pause after it gives
    // a deletion wrongly begun the time to show.
    ASSERT_TRUE(window.waitUntil([&] { return window.focusedName() != QLatin1String("profile-pin-input"); }));
    window.settle(std::chrono::milliseconds(300));
    EXPECT_TRUE(::waitFor(profiles.getProfile(kids))) << "Back on the PIN deletes nothing";
    // Back may leave the confirming dialog open or have closed it too. Escape is pressed only if
    // one of its buttons has the focus; otherwise it would act on the editor, which is needed
    // next.
    if (window.focusedName() == QLatin1String("delete_profile_cancel") || window.focusedName() == QLatin1String("delete_profile_confirm")) {
        window.press(Qt::Key_Escape);
    }
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-edit")) != nullptr; }));
    for (int presses = 0; presses < 8 && window.focusedName() != QLatin1String("profile-edit-back"); ++presses)
        window.press(Qt::Key_Up);
    ASSERT_EQ(window.focusedName(), QStringLiteral("profile-edit-back"));
    window.press(Qt::Key_Return);
    // logOut() starts from a card of the selector, so the editor must have closed first.
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-edit")) == nullptr; }));

    // Log out, then in again with the same account, by keys.
    ASSERT_NO_FATAL_FAILURE(logOut());
    ASSERT_TRUE(waitForFocus(QStringLiteral("loginEmailInput")));
    // The address was kept at the start, because the user is no longer there to ask after the
    // sign-out.
    window.type(email);
    window.press(Qt::Key_Tab);
    ASSERT_EQ(window.focusedName(), QStringLiteral("loginPasswordInput"));
    window.type(QStringLiteral("Correct-Horse-9!"));
    window.press(Qt::Key_Return);
    ASSERT_TRUE(window.waitUntil([&] { return window.find(QStringLiteral("profile-selector")) != nullptr; }, std::chrono::seconds(30)));
    // Getting in with 1357 again shows that the profile's own PIN came back with it.
    enterKids();

    // The profile came back under a local id of its own, locked as it was, its parental PIN kept.
    const qint64 again = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
    // All four locks were turned on above, so each of the four flags has to be true.
    EXPECT_EQ(ParentalControlSettingsService::readSettings(preferences, again), (ParentalControlSettings{true, true, true, true}));
    EXPECT_EQ(::waitFor(ParentalControlSettingsService::readDedicatedPin(preferences, secure, again)), QStringLiteral("2468"));
    // The stored settings are right already; this waits until the providers have taken them up and
    // lock the content in use.
    ASSERT_TRUE(window.waitUntil([] { return sensitiveContentLocked(providerContainer()); }));
    ASSERT_TRUE(waitForFocus(QStringLiteral("homeTab")));
    ASSERT_TRUE(gui::pressToDestination(window, NavigationIndex::settings));
    ASSERT_TRUE(window.waitUntil([&] {
        // An item may exist on a page that is not on screen, so it has to be visible as well as
        // found.
        QQuickItem *card = window.find(QStringLiteral("parental.gate.ParentalControlScope.settings"));
        return card && card->isVisible();
    })) << "the settings ask the parental PIN again";
    window.settle(std::chrono::milliseconds(300));
    window.shot(QStringLiteral("profile-locks-after-sign-in"));
}
