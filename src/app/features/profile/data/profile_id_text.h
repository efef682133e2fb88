#pragma once

// How the per-profile stores read the profile id they are given as text: "default" (no profile is
// active), a local profile id in decimal, or the backend's id of a profile.
#include <QString>

#include <optional>

class DbSession;

namespace ProfileIdText {

inline const QString kDefault = QStringLiteral("default");

// The local profile id. "default" and a backend id that no local profile carries fail with a StateError;
// a number is taken as it stands, without looking at the profiles.
qint64 resolveLocal(DbSession &session, const QString &profileId);
// The backend's id of the profile, or none; never fails (a failed lookup is logged as `logName`).
std::optional<QString> backendOf(DbSession &session, const QString &profileId, const QString &logName);

} // namespace ProfileIdText
