/*
 * Covers setting, changing and removing the dedicated parental PIN and switching the scope locks,
 * from the controller's calls down to what is stored. open() creates a profile, starts its session
 * and waits until both PIN providers have loaded, because PIN changes made earlier are refused.
 * After a call, settled() also waits for the PINs to be read again, which the next call depends
 * on. Wrong tries are counted in one PinChecker that the controller and the PIN dialogs share,
 * with waits that follow the test clock.
 */
#include "features/settings/presentation/parental_control_settings_controller.h"

#include "core/l10n/app_texts.h"
#include "core/settings/parental_control_settings_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "features/profile/domain/pin_checker.h"
#include "features/profile/presentation/profile_pin_dialog.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers_fixture.h"

#include <QSignalSpy>

namespace {

using Scope = ParentalControlScope;

class ParentalControlSettingsControllerTest : public ProfileProvidersTest {
protected:
    // An empty profilePin means a profile without one. Each call inserts another profile and
    // replaces the controller, so a reference from an earlier call is no longer valid.
    ParentalControlSettingsController &open(const QString &profilePin = QString())
    {
        const std::optional<QString> pin = profilePin.isEmpty() ? std::nullopt : std::optional<QString>(profilePin);
        profileId = insertProfile(QStringLiteral("Kids %1").arg(++profiles), QStringLiteral("u1"), pin);
        startSession(profileId);
        controller = std::make_unique<ParentalControlSettingsController>(*container, prompt, &checker);
        EXPECT_TRUE(eventually([&] { return controller->hasProfile() && !pinLoading(); }));
        return *controller;
    }
    bool pinLoading()
    {
        return container->read(currentProfileParentalControlPinProvider)->isLoading() ||
               container->read(currentProfileDedicatedParentalPinProvider)->isLoading();
    }
    // The controller's own work can end while the providers are still reading the new PIN, and a
    // PIN change in between would be refused as still loading; so this polls them as well.
    bool settled()
    {
        ::waitFor(controller->settled());
        return eventually([&] { return !controller->busy() && !pinLoading(); });
    }
    std::optional<QString> storedDedicatedPin()
    {
        return ::waitFor(ParentalControlSettingsService::readDedicatedPin(preferences, secureStore, profileId));
    }

    qint64 profileId = 0;
    int profiles = 0;
    ScriptedPinPrompt prompt;
    // One checker for the controller and the dialogs is what makes their wrong tries add up; its
    // clock is the one the tests advance.
    PinChecker checker{clock, &preferences};
    // Declared after the prompt and the checker it is given, so it is destroyed before them.
    std::unique_ptr<ParentalControlSettingsController> controller;
};

TEST_F(ParentalControlSettingsControllerTest, ThePinInForceIsAskedBeforeItIsChangedOrRemoved)
{
    ParentalControlSettingsController &parental = open();
    QSignalSpy refused(&parental, &ParentalControlSettingsController::pinRefused);
    EXPECT_FALSE(parental.effectivePinAvailable());

    parental.saveDedicatedPin(QString(), QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(parental.dedicatedPinSet());
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468"));
    EXPECT_FALSE(preferences.containsKey(ProfileScopedSettingsService::scopedKey(QStringLiteral("parental_pin"), profileId)))
        << "kept in the secure store, never in the preferences";

    // Both calls are made before any wait, and each must be refused on its own: two refusals, and
    // the stored PIN stays as it was.
    parental.saveDedicatedPin(QStringLiteral("0000"), QStringLiteral("1357"));
    parental.removeDedicatedPin(QStringLiteral("0000"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(refused.count(), 2);
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468")) << "a wrong current PIN changes nothing";

    parental.saveDedicatedPin(QStringLiteral("2468"), QStringLiteral("1357"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("1357"));

    parental.removeDedicatedPin(QStringLiteral("1357"));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(storedDedicatedPin());
    EXPECT_FALSE(parental.effectivePinAvailable());
}

TEST_F(ParentalControlSettingsControllerTest, TheCurrentPinCannotBeGuessedPastTheWait)
{
    ParentalControlSettingsController &parental = open();
    parental.saveDedicatedPin(QString(), QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    // With a lock on, the test can also see that a refused removal leaves the locks alone.
    parental.setScope(int(Scope::settings), true);
    ASSERT_TRUE(settled());

    // The PINs 1000 to 1019 go through both calls, forty wrong tries in all, none of them equal to
    // 2468. Removing and saving must feed the same count.
    for (int guess = 0; guess < 20; ++guess) {
        const QString wrong = QStringLiteral("%1").arg(1000 + guess);
        parental.removeDedicatedPin(wrong);
        parental.saveDedicatedPin(wrong, QStringLiteral("1357"));
    }
    // Created after the loop, so the one refusal it holds belongs to the right PIN.
    QSignalSpy refused(&parental, &ParentalControlSettingsController::pinRefused);
    parental.removeDedicatedPin(QStringLiteral("2468"));
    ::waitFor(parental.settled());
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468")) << "the right PIN waits like any other after five wrong ones";
    EXPECT_TRUE(ParentalControlSettingsService::readSettings(preferences, profileId).lockSettings);
    ASSERT_EQ(refused.count(), 1);
    // The test clock has not been advanced since the wrong tries, so the text names the whole
    // first wait.
    EXPECT_EQ(refused.at(0).at(0).toString(), AppTexts::instance().table().profilePinWait(ProfilePinThrottle::kFirstWait.count() / 1000));

    // The PIN dialog asking the same PIN counts the same wrong tries.
    ProfilePinRequest dialog(QStringLiteral("2468"), QString(), QString(), PinOwner(profileId, PinOwner::Kind::dedicatedParental), &checker);
    EXPECT_TRUE(dialog.blocked());

    clock.advance(ProfilePinThrottle::kFirstWait);
    parental.removeDedicatedPin(QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(storedDedicatedPin()) << "after the wait the right PIN is taken";
}

// A PIN the user knows ends only its own wrong tries: the profile's own PIN, typed right to enter the
// profile again, leaves the count at the dedicated parental PIN as it was.
TEST_F(ParentalControlSettingsControllerTest, TheProfilesOwnPinTypedRightLeavesTheTriesAtTheParentalPinCounted)
{
    ParentalControlSettingsController &parental = open(QStringLiteral("1111"));
    // Without a dedicated PIN the profile's own PIN is the one in force, so the first save has to
    // give 1111 as the current PIN.
    parental.saveDedicatedPin(QStringLiteral("1111"), QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(parental.dedicatedPinSet());

    for (int round = 0; round < 3; ++round) {
        // Each round stops one try short of the limit. With five free attempts that is four: 1000
        // to 1003, 1010 to 1013 and 1020 to 1023, twelve in all. If typing the profile PIN cleared
        // this count, no round would reach the limit and the last removal would succeed.
        for (int guess = 0; guess + 1 < ProfilePinThrottle::kFreeAttempts; ++guess)
            parental.removeDedicatedPin(QString::number(1000 + 10 * round + guess));
        // The owner here is the bare profile id, not dedicatedParental, so a right PIN clears a
        // different count.
        ProfilePinRequest own(QStringLiteral("1111"), QString(), QString(), profileId, &checker);
        own.textEdited(QStringLiteral("1111"));
        ASSERT_TRUE(own.isFinished()) << "the profile's own PIN has a count of its own";
    }
    QSignalSpy refused(&parental, &ParentalControlSettingsController::pinRefused);
    parental.removeDedicatedPin(QStringLiteral("2468"));
    ::waitFor(parental.settled());
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468")) << "twelve wrong tries in a row wait, whatever was typed elsewhere";
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(ParentalControlSettingsControllerTest, NoPinIsTakenWhileThePinInForceIsStillBeingRead)
{
    profileId = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), std::nullopt);
    ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, QStringLiteral("2468"), profileId));
    // From here reads of the store stay pending, so open(), which waits for the PINs, cannot be
    // used.
    secureStore.holdReads();
    startSession(profileId);
    controller = std::make_unique<ParentalControlSettingsController>(*container, prompt);
    ParentalControlSettingsController &parental = *controller;
    ASSERT_TRUE(eventually([&] { return parental.hasProfile(); }));
    ASSERT_TRUE(pinLoading());
    EXPECT_FALSE(parental.pinsKnown());

    QSignalSpy refused(&parental, &ParentalControlSettingsController::pinRefused);
    // An empty current PIN is right only for a profile that has none. While the read is pending
    // the controller cannot tell, so it must refuse instead of taking the PIN as missing.
    parental.saveDedicatedPin(QString(), QStringLiteral("1357"));
    parental.removeDedicatedPin(QString());
    ::waitFor(parental.settled());
    ASSERT_EQ(refused.count(), 2);
    EXPECT_EQ(refused.at(0).at(0).toString(), AppTexts::instance().table().settingsParentalPinStillLoading());

    secureStore.releaseReads();
    ASSERT_TRUE(eventually([&] { return parental.pinsKnown(); }));
    // This helper reads the same store, so it is called only after the reads are released.
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468")) << "neither replaced nor removed without the PIN in force";
    parental.removeDedicatedPin(QString());
    ASSERT_TRUE(settled());
    EXPECT_EQ(storedDedicatedPin(), QStringLiteral("2468")) << "once read, the PIN in force is asked";
    parental.removeDedicatedPin(QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(storedDedicatedPin());
}

TEST_F(ParentalControlSettingsControllerTest, ANewPinIsFourToSixDigits)
{
    ParentalControlSettingsController &parental = open();
    for (const char *pin : {"123", "1234567", "12a4", ""})
        EXPECT_FALSE(parental.newPinError(QString::fromLatin1(pin)).isEmpty()) << pin;
    // Blanks around the digits are ignored: the second value has six digits in eight characters.
    for (const char *pin : {"1234", " 123456 "})
        EXPECT_TRUE(parental.newPinError(QString::fromLatin1(pin)).isEmpty()) << pin;

    QSignalSpy refused(&parental, &ParentalControlSettingsController::pinRefused);
    parental.saveDedicatedPin(QString(), QStringLiteral("12"));
    // Checked without a wait, so the refusal has to come from within the call.
    EXPECT_EQ(refused.count(), 1);
    EXPECT_FALSE(storedDedicatedPin());
}

TEST_F(ParentalControlSettingsControllerTest, RemovingTheOnlyPinTurnsTheLocksOffAndAProfilePinKeepsThem)
{
    // In the first round no PIN is left after the removal; in the second the profile's own 9999
    // takes over.
    for (const QString &profilePin : {QString(), QStringLiteral("9999")}) {
        SCOPED_TRACE(profilePin.toStdString());
        ParentalControlSettingsController &parental = open(profilePin);
        parental.saveDedicatedPin(profilePin, QStringLiteral("2468"));
        ASSERT_TRUE(settled());
        parental.setScope(int(Scope::settings), true);
        parental.setScope(int(Scope::sources), true);
        // The list starts with settings, sources and sensitive content, so index 1 shows that the
        // second switch has arrived.
        ASSERT_TRUE(eventually([&] { return parental.locks().at(1).toBool(); }));

        QSignalSpy notices(&parental, &ParentalControlSettingsController::notice);
        parental.removeDedicatedPin(QStringLiteral("2468"));
        ASSERT_TRUE(settled());
        const bool kept = !profilePin.isEmpty();
        // Without a profile PIN all four locks are off, as nothing could open them again; with
        // 9999 the two that were set stay on.
        EXPECT_EQ(parental.locks(), (QVariantList{kept, kept, false, false}));
        EXPECT_EQ(parental.effectivePinAvailable(), kept);
        ASSERT_FALSE(notices.isEmpty());
        const AppLocalizations &l10n = AppTexts::instance().table();
        EXPECT_EQ(notices.last().at(1).toString(), kept ? l10n.settingsParentalPinRemovedProfilePin()
                                                       : l10n.settingsParentalPinRemovedLocksOff());
    }
}

// Turning a lock on passes without a question, while turning it off asks each time. The test
// follows the count of questions: none, one, two, then three for watching and four for the last
// switch.
TEST_F(ParentalControlSettingsControllerTest, ALockInForceIsTurnedOffOnlyWithThePin)
{
    ParentalControlSettingsController &parental = open();
    parental.saveDedicatedPin(QString(), QStringLiteral("2468"));
    ASSERT_TRUE(settled());
    parental.setScope(int(Scope::sensitiveContent), true);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(prompt.asked.empty()) << "turning a lock on opens nothing";
    ASSERT_TRUE(eventually([&] { return parental.locks().at(2).toBool(); }));

    prompt.answer = false;
    parental.setScope(int(Scope::sensitiveContent), false);
    ASSERT_TRUE(settled());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked.front().expectedPin, QStringLiteral("2468"));
    EXPECT_TRUE(ParentalControlSettingsService::readSettings(preferences, profileId).lockSensitiveContent) << "no PIN, no change";

    prompt.answer = true;
    parental.setScope(int(Scope::sensitiveContent), false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_FALSE(ParentalControlSettingsService::readSettings(preferences, profileId).lockSensitiveContent);

    // The PIN typed to watch opens the content for the session, never the switch: each turn off asks.
    parental.setScope(int(Scope::sensitiveContent), true);
    ASSERT_TRUE(settled());
    // The prompt still answers true, so this opens the content for the session. That access must
    // not carry over to the switch, which is why a fourth question is expected below.
    ASSERT_TRUE(::waitFor(ensureParentalControlAccess(*container, prompt, {Scope::sensitiveContent})));
    EXPECT_EQ(prompt.asked.size(), 3u);
    prompt.answer = false;
    parental.setScope(int(Scope::sensitiveContent), false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(prompt.asked.size(), 4u) << "the lock opened to watch still asks before it is turned off";
    EXPECT_TRUE(ParentalControlSettingsService::readSettings(preferences, profileId).lockSensitiveContent);
}

TEST_F(ParentalControlSettingsControllerTest, LocksNeedAPinAndAProfile)
{
    ParentalControlSettingsController &parental = open();
    // open() without an argument gives a profile with no PIN of either kind, so the lock must not
    // reach the preferences.
    parental.setScope(int(Scope::settings), true);
    EXPECT_FALSE(ParentalControlSettingsService::readSettings(preferences, profileId).lockSettings)
        << "without a PIN a lock could never be opened";
}

} // namespace
