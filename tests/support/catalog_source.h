#pragma once

// One profile and one source in a fresh database, for tests and benchmarks that write catalogue rows.
#include "core/database/db_session.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"

#include <utility>

// Gives the ids of the profile and of the source.
inline std::pair<qint64, qint64> insertProfileAndSource(DbSession &s, const QString &type = QStringLiteral("M3U"))
{
    const qint64 profileId = s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main")));
    PlaylistsCompanion source;
    source.profileId = profileId;
    source.name = QStringLiteral("Source");
    source.url = QStringLiteral("http://provider.test/list.m3u");
    source.type = type;
    return {profileId, s.insert(source)};
}
