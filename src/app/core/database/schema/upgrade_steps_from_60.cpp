#include "core/database/schema/upgrade_steps.h"

#include "core/database/tables/playlists_table.h"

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

const UpgradeStep kSteps[] = {
    {60, step60},
};
} // namespace

namespace UpgradeSteps {
std::span<const UpgradeStep> fromVersion60()
{
    return kSteps;
}
} // namespace UpgradeSteps
