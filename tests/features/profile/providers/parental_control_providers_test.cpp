/*
 * Checks when a parental-control lock asks for a PIN, which PIN it expects and how long an unlock
 * lasts. Locks and dedicated PINs are written straight to the preferences and the secure store, a
 * session is started for a profile, and then either the access check runs against a scripted
 * prompt or the providers that expose the lock are read. Unlocked scopes live in a shared state
 * that belongs to the current session, and switching profile or ending the session empties it.
 * PINs load asynchronously, so tests that read the PIN providers wait for them first.
 */
#include "features/profile/providers/parental_control_providers.h"

#include "features/profile/providers/profile_providers_fixture.h"

using Scope = ParentalControlScope;

// Adds a scripted prompt and shortcuts for writing locks and PINs to the profile fixture. The
// writers take any profile id, active or not, and do not move the refresh trigger, so providers
// already read may still show the older settings.
class ParentalControlTest : public ProfileProvidersTest {
protected:
    // Runs the access check to its end and returns whether access was granted. Prompts raised on
    // the way are appended to prompt.asked.
    bool ensure(QList<Scope> scopes) { return ::waitFor(ensureParentalControlAccess(*container, prompt, scopes)); }
    void lock(qint64 profileId, Scope scope) { ParentalControlSettingsService::writeScopeSetting(preferences, profileId, scope, true); }
    void setDedicatedPin(qint64 profileId, const QString &pin)
    {
        ::waitFor(ParentalControlSettingsService::writeDedicatedPin(preferences, secureStore, pin, profileId));
    }

    // Accepts by default. Its list of prompts grows over the whole test unless cleared, so the
    // expected sizes are running totals.
    ScriptedPinPrompt prompt;
};

TEST_F(ParentalControlTest, AProfileWithoutAnyPinLocksNothing)
{
    const qint64 open = insertProfile(QStringLiteral("Open"));
    startSession(open);
    // Every scope is locked, so only the lack of a PIN can explain why the check passes without a
    // prompt.
    for (const Scope scope : {Scope::settings, Scope::sources, Scope::sensitiveContent, Scope::editActions})
        lock(open, scope);
    EXPECT_TRUE(ensure({Scope::settings, Scope::sources}));
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ParentalControlTest, TheDedicatedPinComesBeforeTheProfilePinAndABlankOneCountsAsNone)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    startSession(kids);
    lock(kids, Scope::settings);
    // A refusal leaves the scope locked, so each later check in this test has to prompt again and
    // reveals the PIN it expects.
    prompt.answer = false;

    EXPECT_FALSE(ensure({Scope::settings}));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1111"));
    EXPECT_EQ(prompt.asked.back().title, QStringLiteral("Parental PIN required"));
    EXPECT_EQ(prompt.asked.back().message, QStringLiteral("Enter the parental PIN to access settings."));

    // The surrounding spaces are not part of the PIN: the prompt expects "2222". The new PIN
    // counts at the next check, without the refresh trigger.
    setDedicatedPin(kids, QStringLiteral(" 2222 "));
    ensure({Scope::settings});
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("2222"));

    // Only spaces remain, which counts as no dedicated PIN, so the profile's own "1111" is
    // expected again.
    setDedicatedPin(kids, QStringLiteral("   "));
    ensure({Scope::settings});
    EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1111"));
}

TEST_F(ParentalControlTest, OnlyTheLockedScopesAreAskedForAndTheyStayUnlockedForTheSession)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    const qint64 other = insertProfile(QStringLiteral("Other"), QStringLiteral("u1"), QStringLiteral("3333"));
    startSession(kids);
    lock(kids, Scope::editActions);

    // Two scopes are requested but only one is locked. The message names that one alone, and only
    // that one is recorded as unlocked.
    EXPECT_TRUE(ensure({Scope::sources, Scope::editActions}));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked.back().message, QStringLiteral("Enter the parental PIN to access edit, hide, and delete actions."));
    EXPECT_EQ(container->read(parentalControlUnlockStateProvider)->state().scopes, QSet<Scope>{Scope::editActions});

    lock(kids, Scope::sources);
    EXPECT_TRUE(ensure({Scope::editActions}));
    EXPECT_EQ(prompt.asked.size(), 1u) << "an unlocked scope is not asked for again";
    // Now sources is locked and editActions is already unlocked, so the same request as before
    // asks for the other scope.
    EXPECT_TRUE(ensure({Scope::sources, Scope::editActions}));
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked.back().message, QStringLiteral("Enter the parental PIN to access sources and playlists."));

    // Going to another profile and back ends on the same profile with the same locks, so the third
    // prompt can only come from the discarded unlocks.
    startSession(other);
    startSession(kids);
    settle();
    EXPECT_TRUE(container->read(parentalControlUnlockStateProvider)->state().scopes.isEmpty());
    EXPECT_TRUE(ensure({Scope::sources}));
    EXPECT_EQ(prompt.asked.size(), 3u) << "a profile switch discards every unlock";

    // Sources was unlocked again just above, so there is something to discard when the session
    // flag goes down.
    container->read(isProfileSessionActiveProvider)->setValue(false);
    EXPECT_TRUE(container->read(parentalControlUnlockStateProvider)->state().scopes.isEmpty()) << "ending the session discards them too";
}

TEST_F(ParentalControlTest, ACheckDuringAProfileLoadWaitsForTheProfile)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    lock(kids, Scope::sources);
    // The active id is stored directly instead of through setActiveProfile, which the helper would
    // wait for. Reading the notifier next then leaves a load in flight.
    preferences.setInt(QStringLiteral("active_profile_id"), kids);
    container->read(activeProfileNotifierProvider);
    ASSERT_TRUE(active().isLoading());
    prompt.answer = false;
    EXPECT_FALSE(ensure({Scope::sources})) << "a profile still loading lets nothing through";
    // The prompt was reached, so the refusal comes from the scripted answer after the profile had
    // loaded and not from giving up during the load.
    EXPECT_EQ(prompt.asked.size(), 1u);
}

TEST_F(ParentalControlTest, TheReadersFollowTheRefreshTriggerAndTheActiveProfile)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    startSession(kids);
    // The three pointers are kept across the trigger change below, so the test also shows that the
    // same holders are updated in place.
    ParentalControlSettingsState *settings = container->read(currentProfileParentalControlSettingsProvider);
    ParentalPinState *pin = container->read(currentProfileParentalControlPinProvider);
    ParentalPinState *dedicated = container->read(currentProfileDedicatedParentalPinProvider);
    // Only the two PINs need waiting for; the lock settings can be read at once.
    ASSERT_TRUE(eventually([&] { return !pin->isLoading() && !dedicated->isLoading(); }));
    EXPECT_FALSE(settings->settings().lockSettings);
    EXPECT_EQ(pin->pin(), QStringLiteral("1111"));
    EXPECT_FALSE(dedicated->pin());

    lock(kids, Scope::settings);
    setDedicatedPin(kids, QStringLiteral("2222"));
    EXPECT_FALSE(settings->settings().lockSettings) << "nothing is read before the trigger moves";
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    // Checking isLoading alone could pass on the old "1111" before the reload has begun, so the
    // new value is part of the condition.
    ASSERT_TRUE(eventually([&] { return !pin->isLoading() && pin->pin() == QStringLiteral("2222"); }));
    // The dedicated PIN has also taken the place of the profile PIN in the effective one.
    EXPECT_TRUE(settings->settings().lockSettings);
    EXPECT_EQ(dedicated->pin(), QStringLiteral("2222"));
}

TEST_F(ParentalControlTest, SensitiveContentIsLockedByTheProfilesSettingWithAPinUntilUnlockedForTheSession)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    const qint64 open = insertProfile(QStringLiteral("Open"));
    const qint64 other = insertProfile(QStringLiteral("Other"), QStringLiteral("u1"), QStringLiteral("3333"));
    // All three profiles carry the same lock, so the differences below come from their PINs and
    // from the session's unlocks.
    for (const qint64 profile : {kids, open, other})
        lock(profile, Scope::sensitiveContent);
    const auto locked = [&] { return valueOf(currentProfileTvSensitiveContentLockedProvider).toBool(); };
    // Raises the trigger by one from its current value, so that each call is a real change for the
    // providers watching it.
    const auto bump = [&] {
        ValueHolder *trigger = container->read(parentalControlRefreshTriggerProvider);
        trigger->setValue(trigger->value().toInt() + 1);
    };

    startSession(kids);
    // The lock depends on a PIN being known, so its value is checked only after the PIN has
    // loaded.
    ASSERT_TRUE(eventually([&] { return !container->read(currentProfileParentalControlPinProvider)->isLoading(); }));
    EXPECT_TRUE(locked());

    prompt.answer = false;
    EXPECT_FALSE(ensure({Scope::sensitiveContent}));
    EXPECT_TRUE(locked()) << "a refused PIN keeps it locked";
    prompt.answer = true;
    EXPECT_TRUE(ensure({Scope::sensitiveContent}));
    EXPECT_FALSE(locked()) << "the right PIN opens it for the session";
    // The trigger makes settings and PINs be read again, but the unlock belongs to the session and
    // must survive that.
    bump();
    EXPECT_FALSE(locked()) << "re-reading the settings keeps the unlock";

    startSession(other);
    ASSERT_TRUE(eventually([&] { return !container->read(currentProfileParentalControlPinProvider)->isLoading(); }));
    EXPECT_TRUE(locked()) << "another profile has its own lock";
    startSession(kids);
    ASSERT_TRUE(eventually([&] { return !container->read(currentProfileParentalControlPinProvider)->isLoading(); }));
    EXPECT_TRUE(locked()) << "coming back asks again";

    // The PIN stays in place and the session has no unlock at this point, so the flag alone
    // decides.
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::sensitiveContent, false);
    bump();
    EXPECT_FALSE(locked()) << "the flag off shows everything";

    // This profile still has its flag set. Without a PIN there would be nothing to enter, so the
    // flag has no effect.
    startSession(open);
    ASSERT_TRUE(eventually([&] { return !container->read(currentProfileParentalControlPinProvider)->isLoading(); }));
    EXPECT_FALSE(locked()) << "without a PIN nothing is locked";
}

// A PIN set on another device reaches this one by the profile sync, and locks at once the profile in use.
TEST_F(ParentalControlTest, APinThatTheSyncBringsLocksTheActiveProfileAtOnce)
{
    account.signIn(QStringLiteral("u1"));
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), std::nullopt, QStringLiteral("bp-kids"));
    lock(kids, Scope::sensitiveContent);
    startSession(kids);
    const auto locked = [&] { return valueOf(currentProfileTvSensitiveContentLockedProvider).toBool(); };
    ASSERT_TRUE(eventually([&] { return !container->read(currentProfileParentalControlPinProvider)->isLoading(); }));
    EXPECT_FALSE(locked()) << "no PIN, nothing locked";

    // The server's row carries the same backend id as the local one, so the sync writes its PIN to
    // that profile instead of adding another.
    backendServer.respond("GET", "/api/profiles/sync", 200, R"([{"id":"bp-kids","name":"Kids","pin":"1357","version":2}])");
    ASSERT_TRUE(::waitFor(repository->syncProfiles()));
    ASSERT_EQ(row(kids)->pin, QStringLiteral("1357"));
    // Neither the refresh trigger nor the session is touched after the sync, so the lock must
    // follow the changed row by itself.
    EXPECT_TRUE(eventually(locked)) << "the synced PIN locks the open profile";
    EXPECT_EQ(active().valueOrNull()->pin, QStringLiteral("1357"));
    EXPECT_EQ(container->read(currentProfileParentalControlPinProvider)->pin(), QStringLiteral("1357"));
}

// A PIN dialog answers for the profile that was active when it opened: made active behind it, another
// profile's locks are neither opened nor passed, whether the check guards a locked screen or a change
// of the profile list.
TEST_F(ParentalControlTest, AnAnswerGivenAfterAnotherProfileBecameActiveOpensNothing)
{
    const qint64 parent = insertProfile(QStringLiteral("Parent"), QStringLiteral("u1"), QStringLiteral("1111"));
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("2222"));
    for (const qint64 profile : {parent, kids})
        lock(profile, Scope::sources);
    struct Case {
        const char *name;
        std::function<bool()> check;
    };
    // Both entries run a complete access check. The second goes through the check for changes of
    // the profile list, which takes no list of scopes.
    const Case cases[] = {
        {"a locked screen", [&] { return ensure({Scope::sources}); }},
        {"a change of the profile list", [&] { return ::waitFor(ensureProfileListChangeAccess(*container, prompt, std::nullopt)); }},
    };
    for (const Case &c : cases) {
        // The previous case ends with the other profile active, so each case has to start the
        // parent's session again and clear the record of prompts.
        startSession(parent);
        prompt.asked.clear();
        // The hook is used up by the prompt that runs it, so it is set again for each case. It
        // switches profile before the prompt answers.
        prompt.whileAsked = [&] { startSession(kids); };
        // The prompt still accepts, so the refusal is due to the profile having changed and not to
        // a wrong PIN.
        EXPECT_FALSE(c.check()) << c.name;
        ASSERT_EQ(prompt.asked.size(), 1u) << c.name;
        EXPECT_EQ(prompt.asked.back().expectedPin, QStringLiteral("1111")) << c.name;
        EXPECT_FALSE(container->read(parentalControlUnlockStateProvider)->state().isUnlocked(kids, Scope::sources)) << c.name;
    }
}
