/*
 * Checks the parental control rules on plain values, with no store, network or event loop.
 * Settings, an unlock state and a profile id decide which requested scopes are still locked; an
 * unlock state grows or is replaced; and a list of scopes becomes a message or a key. The tests
 * share no state, so their order does not matter.
 */
#include "features/profile/domain/parental_control_rules.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

using Scope = ParentalControlScope;

TEST(ParentalControlRules, LockedScopesAreTheRequestedLockedOnesNotUnlockedForTheProfile)
{
    const ParentalControlSettings settings{.lockSettings = true, .lockSources = false, .lockSensitiveContent = true, .lockEditActions = true};
    // The unlock belongs to profile 3. Asked for 3, sensitive content drops out; asked for 4, it
    // stays locked. Sources is missing from both results because its lock is off, and the results
    // keep the order of the request.
    const ParentalControlUnlockState unlocked{.profileId = 3, .scopes = {Scope::sensitiveContent}};
    const QList<Scope> all{Scope::editActions, Scope::sources, Scope::sensitiveContent, Scope::settings};

    EXPECT_EQ(ParentalControlRules::lockedScopes(all, settings, unlocked, 3), (QList<Scope>{Scope::editActions, Scope::settings}));
    EXPECT_EQ(ParentalControlRules::lockedScopes(all, settings, unlocked, 4),
              (QList<Scope>{Scope::editActions, Scope::sensitiveContent, Scope::settings}))
        << "an unlock holds for its own profile only";
    EXPECT_TRUE(ParentalControlRules::lockedScopes({Scope::sources}, settings, {}, 3).isEmpty());
}

TEST(ParentalControlRules, UnlockingForAnotherProfileReplacesTheSet)
{
    // unlockScopes returns a new state and leaves its own unchanged, so first can serve as the
    // start of both cases.
    const ParentalControlUnlockState first = ParentalControlUnlockState{3, {}}.unlockScopes(3, {Scope::sources});
    EXPECT_EQ(first.unlockScopes(3, {Scope::settings}).scopes, (QSet<Scope>{Scope::sources, Scope::settings}));
    const ParentalControlUnlockState other = first.unlockScopes(4, {Scope::settings});
    EXPECT_EQ(other.profileId, 4);
    EXPECT_EQ(other.scopes, QSet<Scope>{Scope::settings});
}

TEST(ParentalControlRules, MessagesNameTheScopeWhenOnlyOneIsLocked)
{
    const AppLocalizationsEn english;
    const AppLocalizationsFr french;
    EXPECT_EQ(ParentalControlRules::accessMessage(english, {Scope::editActions}),
              QStringLiteral("Enter the parental PIN to access edit, hide, and delete actions."));
    EXPECT_EQ(ParentalControlRules::accessMessage(french, {Scope::sources, Scope::settings}),
              QStringLiteral("Saisissez le PIN parental pour continuer dans cette zone protégée."));
    EXPECT_EQ(ParentalControlRules::gateMessage(english, {Scope::settings, Scope::sources}),
              QStringLiteral("This section is protected by parental controls. Enter the parental PIN to access this protected area."));
    EXPECT_EQ(ParentalControlRules::gateMessage(french, {Scope::settings}),
              QStringLiteral("Cette section est protégée par le contrôle parental. Saisissez le PIN parental pour accéder à l'espace Réglages."));
    // The key joins the scopes in the order given, so the same scopes in another order would give
    // another key.
    EXPECT_EQ(ParentalControlRules::gateKey({Scope::sources, Scope::editActions}),
              QStringLiteral("parental.gate.ParentalControlScope.sources.ParentalControlScope.editActions"));
}
