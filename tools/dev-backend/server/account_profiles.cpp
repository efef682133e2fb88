/*
 * Confirms with one query that a profile belongs to the account and is not deleted; a blank id is
 * refused before the database is asked.
 */
#include "server/account_profiles.h"

#include "server/api_error.h"

namespace AccountProfiles {

QString requireOwned(BackendDatabase::Session &db, const QString &accountId, const QString &profileId)
{
    // Callers should go on with the returned id, since their own text may still carry spaces.
    const QString id = profileId.trimmed();
    if (id.isEmpty())
        throw ApiError::invalidFields({QStringLiteral("profileId must not be empty")});
    if (!db.queryOne(QStringLiteral("SELECT 1 FROM profiles WHERE id = ? AND account_id = ? AND deleted_at IS NULL"), {id, accountId}))
        throw ApiError::notFound(QStringLiteral("Profile not found"));
    return id;
}

} // namespace AccountProfiles
