/*
 * Works out which requested scopes are still locked and turns that list into the texts and the key
 * of the parental gate. lockedScopes combines the settings with the unlock state of one profile;
 * its result is the input of gateKey, accessMessage and gateMessage. Nothing is stored here:
 * unlocking returns a new state.
 */
#include "features/profile/domain/parental_control_rules.h"

#include "l10n/app_localizations.h"

ParentalControlUnlockState ParentalControlUnlockState::unlockScopes(qint64 id, const QList<ParentalControlScope> &unlocked) const
{
    ParentalControlUnlockState next{id, {}};
    // Unlocks do not carry over between profiles: a state for profile 1 with settings, asked to
    // unlock sources for profile 2, becomes profile 2 with sources only.
    if (id == profileId)
        next.scopes = scopes;
    for (const ParentalControlScope scope : unlocked)
        next.scopes.insert(scope);
    return next;
}

namespace ParentalControlRules {

QList<ParentalControlScope> lockedScopes(const QList<ParentalControlScope> &requested, const ParentalControlSettings &settings,
                                         const ParentalControlUnlockState &unlocks, qint64 profileId)
{
    QList<ParentalControlScope> locked;
    for (const ParentalControlScope scope : requested) {
        // The last test drops scopes requested twice, which keeps the size checks in the message
        // functions right.
        if (settings.isLocked(scope) && !unlocks.isUnlocked(profileId, scope) && !locked.contains(scope))
            locked.append(scope);
    }
    return locked;
}

QString scopeLabel(const AppLocalizations &texts, ParentalControlScope scope)
{
    switch (scope) {
    case ParentalControlScope::settings:
        return texts.parentalControlsScopeSettings();
    case ParentalControlScope::sources:
        return texts.parentalControlsScopeSources();
    case ParentalControlScope::sensitiveContent:
        return texts.parentalControlsScopeSensitiveContent();
    case ParentalControlScope::editActions:
        return texts.parentalControlsScopeEditActions();
    }
    // Reached only by a value outside the enum, which gets an empty label.
    return {};
}

QString qualifiedName(ParentalControlScope scope)
{
    switch (scope) {
    case ParentalControlScope::settings:
        return QStringLiteral("ParentalControlScope.settings");
    case ParentalControlScope::sources:
        return QStringLiteral("ParentalControlScope.sources");
    case ParentalControlScope::sensitiveContent:
        return QStringLiteral("ParentalControlScope.sensitiveContent");
    case ParentalControlScope::editActions:
        return QStringLiteral("ParentalControlScope.editActions");
    }
    return {};
}

// The order of the scopes is part of the key, so the same scopes in another order give another
// key. An empty list gives just "parental.gate.".
QString gateKey(const QList<ParentalControlScope> &locked)
{
    QStringList names;
    for (const ParentalControlScope scope : locked)
        names << qualifiedName(scope);
    return QStringLiteral("parental.gate.") + names.join(QLatin1Char('.'));
}

QString accessMessage(const AppLocalizations &texts, const QList<ParentalControlScope> &locked)
{
    // One scope is named in the sentence; several, or none, get the general wording.
    if (locked.size() == 1)
        return texts.parentalPinAccessScope(scopeLabel(texts, locked.front()));
    return texts.parentalPinAccessArea();
}

QString gateMessage(const AppLocalizations &texts, const QList<ParentalControlScope> &locked)
{
    return texts.parentalGateMessage(locked.size() == 1 ? scopeLabel(texts, locked.front()) : texts.parentalGateThisArea());
}

} // namespace ParentalControlRules
