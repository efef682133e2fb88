/*
 * Swaps a channel's credential-free address for the full one stored in the profile's tables. The
 * item type and duration choose the table, and a single read job looks for the row by id and then
 * by address. Without a match the channel keeps its address.
 */
#include "features/home/data/home_playable_address.h"

#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/movies_table.h"
#include "features/playlist/data/queries/catalog_address_lookup.h"

namespace {

// The address of the row that `id`, else the credential-free `address`, finds; none without one.
template <typename Table> std::optional<QString> rowAddress(DbSession &session, qint64 profileId, qint64 id, const QString &address)
{
    // An id alone is not enough: the row's address, stripped the same way, must equal the wanted
    // one. Otherwise an id that now stands for another title would play the wrong stream, so the
    // search by address follows.
    if (id > 0)
        if (auto row = session.selectOne<Table>(QStringLiteral("WHERE id = ? AND profile_id = ?"), {id, profileId});
            row && CredentialFreeAddress::of(row->streamUrl) == address)
            return row->streamUrl;
    if (auto row = CatalogAddressLookup::rowByAddress<Table>(session, profileId, address))
        return row->streamUrl;
    return std::nullopt;
}

} // namespace

QCoro::Task<Channel> withPlayableAddress(AppDatabase &db, qint64 profileId, Channel channel)
{
    const QString address = channel.streamUrl.trimmed();
    // An address that changes when stripped still holds its credentials and needs no lookup.
    if (address.isEmpty() || !channel.localPlaybackPath().isEmpty() || CredentialFreeAddress::of(address) != address)
        co_return channel;
    const QString type = channel.itemType.toUpper();
    auto job = [profileId, address, type, id = channel.id, episodeId = channel.episodeId.value_or(channel.id),
                live = channel.duration == Channel::kLiveDuration](DbSession &session) -> std::optional<QString> {
        // The episode type is tested before the live duration, so it wins over it. Every type left
        // over is looked up among the movies.
        if (type == u"EPISODE")
            return rowAddress<EpisodesTable>(session, profileId, episodeId, address);
        if (type == u"CHANNEL" || live)
            return rowAddress<ChannelsTable>(session, profileId, id, address);
        return rowAddress<MoviesTable>(session, profileId, id, address);
    };
    if (const std::optional<QString> stored = co_await db.read(std::move(job)))
        channel.streamUrl = *stored;
    co_return channel;
}
