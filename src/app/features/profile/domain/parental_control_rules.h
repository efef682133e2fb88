#pragma once

// What parental control locks for a profile: the scopes of a request that are locked and not yet
// unlocked in this profile session, and the sentences that name them.
#include "core/settings/parental_control_settings_service.h"

#include <QList>
#include <QSet>
#include <QString>

class AppLocalizations;

// The scopes unlocked in the current profile session, for one local profile id.
struct ParentalControlUnlockState {
    qint64 profileId = 0;
    QSet<ParentalControlScope> scopes;

    bool isUnlocked(qint64 id, ParentalControlScope scope) const { return id == profileId && scopes.contains(scope); }
    // The union with `unlocked` for the same profile; `unlocked` alone for another one.
    ParentalControlUnlockState unlockScopes(qint64 id, const QList<ParentalControlScope> &unlocked) const;

    bool operator==(const ParentalControlUnlockState &) const = default;
};

namespace ParentalControlRules {

// The requested scopes, in their order, that are locked and not unlocked for `profileId`.
QList<ParentalControlScope> lockedScopes(const QList<ParentalControlScope> &requested, const ParentalControlSettings &settings,
                                         const ParentalControlUnlockState &unlocks, qint64 profileId);

QString scopeLabel(const AppLocalizations &texts, ParentalControlScope scope);
// "ParentalControlScope.sources" and the like.
QString qualifiedName(ParentalControlScope scope);
// "parental.gate." and the locked scopes' qualified names joined by ".".
QString gateKey(const QList<ParentalControlScope> &locked);

// The sentence of the PIN dialog for these locked scopes.
QString accessMessage(const AppLocalizations &texts, const QList<ParentalControlScope> &locked);
// The sentence of the locked card for these locked scopes.
QString gateMessage(const AppLocalizations &texts, const QList<ParentalControlScope> &locked);

} // namespace ParentalControlRules
