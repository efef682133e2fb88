#pragma once

// The failures of the profile store that callers tell apart by their text: a misuse or a missing state
// (no profile, no resolvable user, no token) and the profile limit of an account.
#include "core/errors/app_exception.h"

class ProfileStateError : public AppException {
public:
    using AppException::AppException;
};

namespace ProfileErrorTexts {
inline const QString kInvalidSession =
    QStringLiteral("Session utilisateur invalide: utilisateur introuvable alors que la session est authentifiee.");
inline const QString kLimitReached = QStringLiteral("Maximum de 5 profils atteint.");
inline const QString kNoProfile = QStringLiteral("Aucun profil disponible. Creez un profil manuellement.");
inline const QString kMissingSyncToken = QStringLiteral("Missing access token for profiles sync");
inline const QString kStoreClosed = QStringLiteral("The profile store was closed.");
} // namespace ProfileErrorTexts
