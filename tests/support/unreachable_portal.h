#pragma once

// A provider that refuses every connection: nothing listens on the port of a server that is gone.
#include "core/database/tables/playlists_table.h"
#include "fake_http_server.h"

inline QString refusingAddress()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer().port());
}

// An Xtream source row of that provider, with credentials, so that its portal is asked.
inline PlaylistsCompanion unreachableXtreamRow(qint64 profileId)
{
    PlaylistsCompanion row = PlaylistsCompanion::insert(profileId, QStringLiteral("Gone"), refusingAddress(), QStringLiteral("XTREAM"));
    row.username = std::optional<QString>(QStringLiteral("user"));
    row.password = std::optional<QString>(QStringLiteral("secret"));
    return row;
}
