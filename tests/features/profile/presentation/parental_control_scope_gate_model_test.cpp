/*
 * Drives ParentalControlScopeGateModel against a real provider container and stored preferences. A
 * gate gets its container and scopes, is attached, then leaves "pending" for "locked" or "open".
 * The tests write a scope flag and then change the refresh trigger, after which the gates judge
 * their scopes again. Both tests run in the shared profile fixture and wait for the state, since
 * it settles asynchronously.
 */
#include "features/profile/presentation/parental_control_scope_gate_model.h"

#include "features/profile/providers/profile_providers_fixture.h"

using Scope = ParentalControlScope;

TEST_F(ProfileProvidersTest, TheScopeGateShowsTheCardUntilTheParentalPinIsTyped)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::settings, true);
    startSession(kids);
    ScriptedPinPrompt prompt;
    ParentalControlScopeGateModel gate;
    gate.setContainer(container.get());
    gate.setPrompt(&prompt);
    // Two scopes are guarded but only the settings flag is on, so the key and the message below
    // name the settings alone.
    gate.setScopes({int(Scope::settings), int(Scope::sources)});
    gate.attach();
    ASSERT_TRUE(eventually([&] { return gate.state() != QLatin1String("pending"); }));
    EXPECT_EQ(gate.state(), QStringLiteral("locked"));
    EXPECT_EQ(gate.gateKey(), QStringLiteral("parental.gate.ParentalControlScope.settings"));
    EXPECT_EQ(gate.message(), QStringLiteral("This section is protected by parental controls. Enter the parental PIN to access settings."));

    prompt.answer = false;
    EXPECT_FALSE(::waitFor(gate.unlockWithPin()));
    EXPECT_EQ(gate.state(), QStringLiteral("locked"));
    EXPECT_FALSE(gate.unlocking());
    prompt.answer = true;
    EXPECT_TRUE(::waitFor(gate.unlockWithPin()));
    EXPECT_EQ(gate.state(), QStringLiteral("open"));

    // Read again after each parental change, the guarded screen is never taken down meanwhile.
    QStringList seen;
    // Every state passed through is recorded, because a brief return to "pending" would be gone by
    // the time the final state is read.
    QObject::connect(&gate, &ParentalControlScopeGateModel::stateChanged, [&] { seen << gate.state(); });
    // The PIN typed above opened the settings, not the sources, whose flag was still off then.
    // Turning it on therefore locks the gate again.
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::sources, true);
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    ASSERT_TRUE(eventually([&] { return gate.state() == QLatin1String("locked"); }));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::sources, false);
    container->read(parentalControlRefreshTriggerProvider)->setValue(2);
    ASSERT_TRUE(eventually([&] { return gate.state() == QLatin1String("open"); })) << "a flag turned off opens at once";
    EXPECT_FALSE(seen.contains(QStringLiteral("pending"))) << seen.join(u' ').toStdString();
}

// The parental page turning a lock on stays open under the keys meant for its next switch; the screen
// opened afterwards, or this one once hidden, is locked.
TEST_F(ProfileProvidersTest, ALockTurnedOnFromTheShownScreenLeavesItOpenUntilItIsHidden)
{
    const qint64 kids = insertProfile(QStringLiteral("Kids"), QStringLiteral("u1"), QStringLiteral("1111"));
    startSession(kids);
    ParentalControlScopeGateModel shown;
    ParentalControlScopeGateModel behind;
    for (ParentalControlScopeGateModel *gate : {&shown, &behind}) {
        gate->setContainer(container.get());
        gate->setScopes({int(Scope::settings)});
        gate->attach();
    }
    behind.setShown(false);
    ASSERT_TRUE(eventually([&] { return shown.state() == QLatin1String("open") && behind.state() == QLatin1String("open"); }));

    // The note is made before the flag is written and the trigger changed, so that it is already
    // there when the gates judge the new lock.
    container->read(parentalControlUnlockStateProvider)->noteLockTurnedOn(kids, Scope::settings);
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::settings, true);
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    ASSERT_TRUE(eventually([&] { return behind.state() == QLatin1String("locked"); })) << "a hidden screen locks at once";
    EXPECT_EQ(shown.state(), QStringLiteral("open")) << "the screen where the lock was turned on stays";

    // This gate is attached after the lock came on and was never open before, so the note that
    // keeps the first one open does nothing for it.
    ParentalControlScopeGateModel next;
    next.setContainer(container.get());
    next.setScopes({int(Scope::settings)});
    next.attach();
    ASSERT_TRUE(eventually([&] { return next.state() != QLatin1String("pending"); }));
    EXPECT_EQ(next.state(), QStringLiteral("locked"));

    // The state is read at once with no wait: hiding the screen has to lock it within the call.
    shown.setShown(false);
    EXPECT_EQ(shown.state(), QStringLiteral("locked")) << "left, it locks";
}
