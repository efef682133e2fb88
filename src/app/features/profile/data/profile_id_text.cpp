/*
 * Translates a profile id given as text into the local id or the backend's id, telling the two
 * apart by whether the text reads as an integer. resolveLocal throws when it finds no profile,
 * while backendOf answers none.
 */
#include "features/profile/data/profile_id_text.h"

#include "core/concurrency/background_task.h"
#include "core/database/db_session.h"
#include "core/errors/state_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/integer_text.h"

namespace ProfileIdText {

qint64 resolveLocal(DbSession &session, const QString &profileId)
{
    // Checked before any lookup, so that nothing gets stored while no profile is active.
    if (profileId == kDefault)
        throw StateError(QStringLiteral("Aucun profil actif : rien n’est enregistré."));
    // "42" gives 42 without a query, so a number is never looked up as a backend id.
    if (const std::optional<qint64> local = readIntegerText(profileId))
        return *local;
    const std::optional<SqlRow> row =
        session.queryOne(QStringLiteral("SELECT id FROM profiles WHERE backend_id = ? LIMIT 1"), {profileId});
    if (!row)
        throw StateError(QStringLiteral("Profil introuvable pour l'identifiant: ") + profileId);
    return row->at(0).integer();
}

std::optional<QString> backendOf(DbSession &session, const QString &profileId, const QString &logName)
{
    if (profileId == kDefault)
        return std::nullopt;
    const std::optional<qint64> local = readIntegerText(profileId);
    // Text that is not a number is taken to be the backend id already and returned unchecked.
    if (!local)
        return profileId;
    try {
        const std::optional<SqlRow> row =
            session.queryOne(QStringLiteral("SELECT backend_id FROM profiles WHERE id = ?"), {*local});
        // An unknown profile and one not linked yet both give none.
        if (!row || row->at(0).toText().isEmpty())
            return std::nullopt;
        return row->at(0).toText();
    } catch (...) {
        DiagnosticsLogger::developerLog(logName, QStringLiteral("Error getting backend profile ID: ") +
                                                      redactedErrorText(std::current_exception()));
        return std::nullopt;
    }
}

} // namespace ProfileIdText
