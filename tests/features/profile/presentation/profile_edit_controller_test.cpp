#include "core/l10n/app_texts.h"
#include "core/settings/parental_control_settings_service.h"
#include "features/profile/presentation/profile_edit_controller.h"
#include "features/profile/providers/parental_control_providers.h"

#include "features/profile/providers/profile_providers_fixture.h"

#include <QSignalSpy>

namespace {

class ProfileEditTest : public ProfileProvidersTest {
protected:
    ProfileEditTest()
    {
        controller.setContainer(container.get());
        controller.setPrompt(&prompt);
    }

    void open(qint64 id)
    {
        controller.setProfileId(id);
        ASSERT_TRUE(eventually([&] { return controller.loaded(); }));
    }
    const AppLocalizations &texts() { return AppTexts::instance().table(); }

    ScriptedPinPrompt prompt;
    ProfileEditController controller;
};

} // namespace

TEST_F(ProfileEditTest, APinIsRemovedOnlyOnTheConnectedProfileButChangedOnAnyProfile)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"));
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    startSession(mine);
    open(kids);
    EXPECT_FALSE(controller.connected());
    EXPECT_TRUE(controller.pinActionsShown());
    EXPECT_FALSE(controller.pinRevealable()) << "a stored PIN is never revealed";
    QSignalSpy errors(&controller, &ProfileEditController::errorMessage);
    QSignalSpy cleared(&controller, &ProfileEditController::pinFieldCleared);

    controller.pinEdited(QString());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(controller.pinRevealable()) << "emptied, the field may be revealed";
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("Kids"), QString())));
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profilePinRemovalSecurity());
    EXPECT_EQ(row(kids)->pin, QStringLiteral("1234"));

    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral("Kids"), QStringLiteral("5678"))));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("5678"));

    controller.requestPinRemoval();
    EXPECT_EQ(errors.takeFirst().at(0).toString(), texts().profilePinRemovalSecurity());
}

TEST_F(ProfileEditTest, TheConnectedProfileRemovesItsPinAndAKeptOddPinPassesTheRule)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"), QStringLiteral("u1"), QStringLiteral("ab12"));
    startSession(mine);
    open(mine);
    EXPECT_TRUE(controller.connected());
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral(" Mine "), QStringLiteral("ab12")))) << "the stored PIN may stay as it is";
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("Mine"), QStringLiteral("cd34"))));
    EXPECT_TRUE(controller.pinError());
    controller.pinEdited(QStringLiteral("cd3"));
    EXPECT_FALSE(controller.pinError()) << "the next change clears the error";

    ASSERT_TRUE(eventually([&] { return controller.connected(); })) << "connected again once the saved profile is loaded";
    QSignalSpy confirm(&controller, &ProfileEditController::pinRemovalConfirmationRequested);
    controller.requestPinRemoval();
    EXPECT_EQ(confirm.count(), 1);
    EXPECT_TRUE(::waitFor(controller.removeStoredPin()));
    EXPECT_FALSE(row(mine)->pin.has_value());
    EXPECT_TRUE(controller.pinRevealable());
}

// Without a dedicated parental PIN the profile's own PIN is the one its locks ask for.
TEST_F(ProfileEditTest, ThePinThatGuardsTheConnectedProfilesLocksChangesOnlyOnceTheParentalPinIsTyped)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1234"));
    startSession(kids);
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, ParentalControlScope::sensitiveContent, true);
    open(kids);
    ASSERT_TRUE(controller.connected());
    struct Change {
        const char *name;
        std::function<bool()> run;
    };
    const std::vector<Change> changes{
        {"saved empty", [&] { return ::waitFor(controller.saveProfile(QStringLiteral("Kids"), QString())); }},
        {"saved as another PIN", [&] { return ::waitFor(controller.saveProfile(QStringLiteral("Kids"), QStringLiteral("9999"))); }},
        {"removed", [&] { return ::waitFor(controller.removeStoredPin()); }},
    };
    prompt.answer = false;
    for (const Change &change : changes) {
        const std::size_t asked = prompt.asked.size();
        EXPECT_FALSE(change.run()) << change.name;
        ASSERT_EQ(prompt.asked.size(), asked + 1) << change.name << " asks for the parental PIN";
        EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1234"));
        EXPECT_EQ(row(kids)->pin, QStringLiteral("1234")) << change.name;
    }
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral("Kidz"), QStringLiteral("1234"))));
    EXPECT_EQ(prompt.asked.size(), changes.size()) << "a PIN kept as it is asks nothing";

    prompt.answer = true;
    ASSERT_TRUE(eventually([&] { return controller.connected(); }));
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral("Kidz"), QStringLiteral("9999"))));
    EXPECT_EQ(row(kids)->pin, QStringLiteral("9999"));

    // A dedicated parental PIN guards the locks: the profile's own PIN changes freely.
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), kids));
    // The session's unlock ends with a switch.
    startSession(insertProfile(QStringLiteral("Other")));
    startSession(kids);
    const std::size_t asked = prompt.asked.size();
    ASSERT_TRUE(eventually([&] { return controller.connected(); }));
    EXPECT_TRUE(::waitFor(controller.removeStoredPin()));
    EXPECT_FALSE(row(kids)->pin.has_value());
    EXPECT_EQ(prompt.asked.size(), asked);
}

TEST_F(ProfileEditTest, SavingWritesNameAndAvatarAndABlankNameDoesNothing)
{
    const qint64 id = insertProfile(QStringLiteral("Salon"));
    open(id);
    QSignalSpy closed(&controller, &ProfileEditController::closeRequested);
    EXPECT_FALSE(::waitFor(controller.saveProfile(QStringLiteral("   "), QString())));
    EXPECT_EQ(closed.count(), 0);
    controller.setSelectedAvatar(QStringLiteral("preset_nature_05"));
    EXPECT_TRUE(::waitFor(controller.saveProfile(QStringLiteral(" Living room "), QString())));
    EXPECT_EQ(row(id)->name, QStringLiteral("Living room"));
    EXPECT_EQ(row(id)->avatar, QStringLiteral("preset_nature_05"));
    EXPECT_EQ(closed.count(), 1);

    QSignalSpy errors(&controller, &ProfileEditController::errorMessage);
    EXPECT_FALSE(::waitFor(controller.saveProfile(QString(101, QLatin1Char('x')), QString())));
    EXPECT_EQ(errors.count(), 1) << "a refused name is said, and the screen stays";
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(ProfileEditTest, DeletingTheConnectedProfileEndsTheSession)
{
    const qint64 mine = insertProfile(QStringLiteral("Mine"));
    const qint64 other = insertProfile(QStringLiteral("Other"));
    startSession(mine);
    open(other);
    EXPECT_TRUE(::waitFor(controller.deleteEditedProfile()));
    EXPECT_FALSE(row(other));
    EXPECT_TRUE(valueOf(isProfileSessionActiveProvider).toBool()) << "another profile's deletion keeps the session";

    ProfileEditController own;
    own.setContainer(container.get());
    own.setProfileId(mine);
    ASSERT_TRUE(eventually([&] { return own.loaded(); }));
    EXPECT_TRUE(::waitFor(own.deleteEditedProfile()));
    EXPECT_FALSE(valueOf(isProfileSessionActiveProvider).toBool());
}
