#include "core/database/schema/upgrade_steps.h"

#include "core/database/tables/playlists_table.h"
#include "shared/utils/credential_free_address.h"

namespace {
using Context = const MigrationContext &;

void step60(Context context)
{
    for (const char *column : {"refresh_pending", "content_etag", "content_last_modified", "content_hash", "validators_in_preferences"})
        context.addColumnIfMissing(PlaylistsTable::description(), column);
    // The validators of the sources stored so far are in the preferences; the next import of each
    // carries them over to its row.
    context.db.execute(QStringLiteral("UPDATE playlists SET validators_in_preferences = 1"));
}

qint64 playedAt(const SqlValue &value)
{
    return value.isInteger() ? value.integer() : 0;
}

// History ids made of Xtream addresses held the portal's credentials. Each such row moves to the id
// without them; where two rows of one profile and type meet under it, the one played last stays.
void step61(Context context)
{
    const SqlRows rows = context.db.query(QStringLiteral(
        "SELECT id, profile_id, item_type, item_id, last_played_at FROM playback_progress WHERE item_id LIKE '%://%'"));
    for (const SqlRow &row : rows) {
        const QString itemId = row.at(3).toText();
        const QString clean = CredentialFreeAddress::ofItemId(itemId);
        if (clean == itemId)
            continue;
        const std::optional<SqlRow> other = context.db.queryOne(
            QStringLiteral("SELECT id, last_played_at FROM playback_progress WHERE profile_id = ? AND item_type = ? AND item_id = ?"),
            {row.at(1), row.at(2), clean});
        if (other && playedAt(other->at(1)) >= playedAt(row.at(4))) {
            context.db.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {row.at(0)});
            continue;
        }
        if (other)
            context.db.execute(QStringLiteral("DELETE FROM playback_progress WHERE id = ?"), {other->at(0)});
        context.db.execute(QStringLiteral("UPDATE playback_progress SET item_id = ? WHERE id = ?"), {clean, row.at(0)});
    }
    if (!rows.empty())
        context.log(QStringLiteral("[OK] History ids checked for source credentials: %1 rows").arg(rows.size()));
}

const UpgradeStep kSteps[] = {
    {60, step60},
    {61, step61},
};
} // namespace

namespace UpgradeSteps {
std::span<const UpgradeStep> fromVersion60()
{
    return kSteps;
}
} // namespace UpgradeSteps
