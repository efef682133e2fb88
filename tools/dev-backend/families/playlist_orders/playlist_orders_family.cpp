/*
 * Describes the playlist-orders list to ProfileSetFamily through its options alone: a
 * playlistBackendId text, an integer position and an updatedAt time. Unlike position, the id has
 * both flags set; updatedAt has neither and is named as newerWinsBy.
 */
#include "families/playlist_orders/playlist_orders_family.h"

using Kind = ProfileSetField::Kind;

PlaylistOrdersFamily::PlaylistOrdersFamily()
    : ProfileSetFamily({.familyName = QStringLiteral("playlist-orders"),
                        .path = QStringLiteral("/playlist-orders"),
                        .listKey = QStringLiteral("orders"),
                        .table = QStringLiteral("playlist_orders"),
                        .fields = {{QStringLiteral("playlistBackendId"), Kind::text, true, true},
                                   {QStringLiteral("position"), Kind::integer, true, false},
                                   {QStringLiteral("updatedAt"), Kind::timeText, false, false}},
                        .newerWinsBy = QStringLiteral("updatedAt")})
{
}
