/*
 * Resolves backend profile and source ids to local row ids for the mirrors, throwing when one has
 * no local counterpart, and holds the small text helpers their queries and messages use.
 */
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

QString orNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

// A count of 3 gives "?,?,?", one mark for each bound value.
QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

LocalProfile localProfile(DbSession &s, const QString &backendProfileId)
{
    const std::optional<Profile> profile = s.selectOne<ProfilesTable>(QStringLiteral("WHERE backend_id = ? LIMIT 1"), {backendProfileId});
    if (!profile)
        throw std::invalid_argument(("Catalog V2 mirror could not resolve local profile backendId=" + backendProfileId).toStdString());
    LocalProfile local{profile->id, {}};
    // Playlists with a blank backend id are left out, as no catalogue source can name them. If two
    // share an id, the first one read wins.
    for (const PlaylistRecord &playlist : s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ?"), {profile->id}))
        if (const std::optional<QString> backendId = trimmedOrNone(playlist.backendId); backendId && !local.playlistsBySource.contains(*backendId))
            local.playlistsBySource.insert(*backendId, playlist.id);
    return local;
}

qint64 playlistForSource(const std::optional<QString> &sourceId, const LocalProfile *local)
{
    // Without an id or a profile this is only a default iterator; the condition below tests both
    // first, so it is never compared or dereferenced.
    const auto playlist = sourceId && local ? local->playlistsBySource.constFind(*sourceId) : QHash<QString, qint64>::const_iterator();
    if (!sourceId || !local || playlist == local->playlistsBySource.cend())
        throw std::invalid_argument(QStringLiteral("Catalog V2 mirror has no local source for sourceId=%1").arg(orNull(sourceId)).toStdString());
    return *playlist;
}

} // namespace CatalogMirrorRows
