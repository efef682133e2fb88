/*
 * Finds credentials stored with the enc:v1: prefix and keeps the load error of sources in step
 * with whether their password can be read. It relies on two views of the same column: the raw SQL
 * sees the text as stored, while the typed record has no password when deciphering fails.
 * Comparing the two is what reveals a lost key.
 */
#include "features/playlist/data/playlist_password_audit.h"

#include "core/database/tables/playlists_table.h"
#include "core/services/diagnostics_service.h"
#include "features/playlist/data/playlist_load_error.h"

namespace PlaylistPasswordAudit {

QCoro::Task<bool> encipheredTextsExist(AppDatabase &db)
{
    auto job = [](DbSession &s) {
        // The LIMIT covers the whole union, so one match in any of the three tables is enough;
        // only the presence of a row counts.
        return s.queryOne(QStringLiteral("SELECT 1 FROM playlists WHERE password LIKE 'enc:v1:%' UNION ALL "
                                         "SELECT 1 FROM profiles WHERE pin LIKE 'enc:v1:%' UNION ALL "
                                         "SELECT 1 FROM playback_stream_cache_entries WHERE headers_json LIKE 'enc:v1:%' LIMIT 1"))
            .has_value();
    };
    co_return co_await db.read(std::move(job));
}

QCoro::Task<int> markSourcesNeedingPassword(AppDatabase &db)
{
    auto job = [](DbSession &s) {
        const QString needed = PlaylistLoadErrors::code(PlaylistLoadError::passwordNeeded);
        int marked = 0;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM playlists WHERE password LIKE 'enc:v1:%'"))) {
            const qint64 id = row.at(0).integer();
            const std::optional<PlaylistRecord> source = s.selectOne<PlaylistsTable>(QStringLiteral("WHERE id = ?"), {id});
            if (!source)
                continue;
            // A key that came back makes the password readable again.
            const bool lost = !source->password;
            // Skips rows whose mark already fits, so a repeated run writes and counts nothing. A
            // readable password with another load error, such as notFound, gives false on both
            // sides, and that error is kept.
            if (lost == (source->loadError == needed))
                continue;
            PlaylistsCompanion values;
            values.loadError = lost ? std::optional<QString>(needed) : std::optional<QString>();
            s.update(values, QStringLiteral("id = ?"), {id});
            marked += lost ? 1 : 0;
        }
        return marked;
    };
    const int marked = co_await db.write(std::move(job));
    if (marked > 0)
        diagnostics().warning(QStringLiteral("SECURITY"),
                              QStringLiteral("%1 source password(s) cannot be deciphered; those sources ask for them again.").arg(marked));
    co_return marked;
}

} // namespace PlaylistPasswordAudit
