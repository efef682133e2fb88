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
    QObject::connect(&gate, &ParentalControlScopeGateModel::stateChanged, [&] { seen << gate.state(); });
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::sources, true);
    container->read(parentalControlRefreshTriggerProvider)->setValue(1);
    ASSERT_TRUE(eventually([&] { return gate.state() == QLatin1String("locked"); }));
    ParentalControlSettingsService::writeScopeSetting(preferences, kids, Scope::sources, false);
    container->read(parentalControlRefreshTriggerProvider)->setValue(2);
    ASSERT_TRUE(eventually([&] { return gate.state() == QLatin1String("open"); })) << "a flag turned off opens at once";
    EXPECT_FALSE(seen.contains(QStringLiteral("pending"))) << seen.join(u' ').toStdString();
}
