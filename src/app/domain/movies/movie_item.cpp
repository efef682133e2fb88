/*
 * Converts movies to and from the playable channel record and derives their poster and history
 * key. The channel has room for only part of a movie, so a round trip drops fields such as the
 * overview, the genres and the catalogue ids. Absent optional texts travel as null strings and an
 * absent date as an invalid one, which the way back reads as none.
 */
#include "domain/movies/movie_item.h"

#include "core/utils/history_stable_id.h"
#include "core/utils/text_spaces.h"
#include "domain/catalog/catalog_keys.h"

namespace {

bool holdsText(const std::optional<QString> &value)
{
    return value && !TextSpaces::trimmedView(*value).isEmpty();
}

} // namespace

std::optional<QString> MovieItem::titleIdentity() const
{
    // The source item id and the name are left empty so that they cannot supply the key; an id
    // with any other prefix is discarded below.
    const QString id = HistoryStableId::ofMovie(
        {.streamUrl = streamUrl, .tmdbId = CatalogKeys::normalizeTmdbId(tmdbId.value_or(QString())), .sourceItemId = {}, .name = {}});
    return id.startsWith(u"tmdb:") || id.startsWith(u"url:") ? std::optional<QString>(id) : std::nullopt;
}

std::optional<QString> MovieItem::preferredPoster() const
{
    if (holdsText(posterPath))
        return posterPath;
    if (holdsText(logo))
        return logo;
    return std::nullopt;
}

Channel MovieItem::toLegacyChannel() const
{
    Channel channel;
    channel.id = id;
    channel.playlistId = playlistId;
    channel.name = name;
    channel.streamUrl = streamUrl;
    channel.group = group;
    // The channel has one picture field, so a poster path takes the logo's place and comes back as
    // `logo`, not as `posterPath`.
    channel.logo = preferredPoster().value_or(QString());
    channel.tmdbId = tmdbId.value_or(QString());
    channel.duration = duration;
    channel.rating = rating;
    channel.isFavorite = isFavorite;
    channel.createdAt = addedAt.value_or(QDateTime());
    channel.itemType = kMovieItemType();
    return channel;
}

MovieItem MovieItem::fromLegacyChannel(const Channel &channel, qint64 profileId)
{
    MovieItem item;
    item.id = channel.id;
    // Supplied by the caller, as the profile is not read from the channel.
    item.profileId = profileId;
    item.playlistId = channel.playlistId;
    item.name = channel.name;
    item.streamUrl = channel.streamUrl;
    item.group = channel.group;
    // Tests for null, not for empty: an empty but non-null string is kept as a present value.
    if (!channel.logo.isNull())
        item.logo = channel.logo;
    if (!channel.tmdbId.isNull())
        item.tmdbId = channel.tmdbId;
    item.rating = channel.rating;
    item.duration = channel.duration;
    item.isFavorite = channel.isFavorite;
    // An invalid date stands for an unknown one and must not become a present `addedAt`.
    if (channel.createdAt.isValid())
        item.addedAt = channel.createdAt;
    return item;
}

MovieItem MovieItem::copyWith(const Changes &changes) const
{
    MovieItem copy = *this;
    copy.id = changes.id.value_or(id);
    copy.profileId = changes.profileId.value_or(profileId);
    copy.playlistId = changes.playlistId.value_or(playlistId);
    copy.streamUrl = changes.streamUrl.value_or(streamUrl);
    copy.group = changes.group.value_or(group);
    // The field is itself optional, so assigning without this test would clear it whenever the
    // change is absent.
    if (changes.catalogV2StreamId)
        copy.catalogV2StreamId = changes.catalogV2StreamId;
    if (changes.catalogV2SourceId)
        copy.catalogV2SourceId = changes.catalogV2SourceId;
    return copy;
}
