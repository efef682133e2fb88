#include "features/catalog_v2/data/catalog_mirror_rows.h"

#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/utils/text_spaces.h"

#include <stdexcept>

namespace CatalogMirrorRows {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = TextSpaces::trimmed(*text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

LocalProfile localProfile(DbSession &s, const QString &backendProfileId)
{
    const std::optional<Profile> profile = s.selectOne<ProfilesTable>(QStringLiteral("WHERE backend_id = ? LIMIT 1"), {backendProfileId});
    if (!profile)
        throw std::invalid_argument(("Catalog V2 mirror could not resolve local profile backendId=" + backendProfileId).toStdString());
    LocalProfile local{profile->id, {}};
    for (const PlaylistRecord &playlist : s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ?"), {profile->id}))
        if (const std::optional<QString> backendId = trimmedOrNone(playlist.backendId); backendId && !local.playlistsBySource.contains(*backendId))
            local.playlistsBySource.insert(*backendId, playlist.id);
    return local;
}

} // namespace CatalogMirrorRows
