/*
 * Copies stored rows field by field into the models used outside the database layer, and tidies
 * lists of group names. Live rows pass their optional columns through one helper that turns an
 * absent value into a null string, while movie columns are assigned as they are. The functions
 * share no state and run no statement.
 */
#include "features/playlist/data/queries/catalog_row_conversions.h"

#include "core/utils/text_spaces.h"

#include <QSet>

namespace {

// An absent value and an empty one both answer true to isEmpty(), so code using the channel needs
// no separate test for absence.
QString textOrNull(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

namespace CatalogRowConversions {

Channel channelFromDb(const ChannelRecord &row)
{
    Channel channel;
    channel.id = row.id;
    channel.playlistId = row.playlistId;
    channel.name = row.name;
    channel.streamUrl = row.streamUrl;
    channel.group = row.group;
    channel.logo = textOrNull(row.logo);
    channel.tvgId = textOrNull(row.tvgId);
    channel.epgChannelId = textOrNull(row.epgChannelId);
    channel.tmdbId = textOrNull(row.tmdbId);
    channel.catchupType = textOrNull(row.catchupType);
    channel.catchupDays = row.catchupDays;
    channel.catchupSource = textOrNull(row.catchupSource);
    channel.duration = row.duration;
    channel.isFavorite = row.isFavorite;
    channel.createdAt = row.createdAt;
    channel.originalName = textOrNull(row.originalName);
    channel.itemType = Channel::kChannelItemType();
    return channel;
}

MovieItem movieItemFromDb(const Movie &row)
{
    MovieItem item;
    item.id = row.id;
    item.profileId = row.profileId;
    item.playlistId = row.playlistId;
    item.name = row.name;
    item.streamUrl = row.streamUrl;
    item.group = row.group;
    item.logo = row.logo;
    item.logoPath = row.logoPath;
    item.sourceItemId = row.sourceItemId;
    item.tmdbId = row.tmdbId;
    item.tmdbTitle = row.tmdbTitle;
    item.rating = row.rating;
    item.overview = row.overview;
    item.posterPath = row.posterPath;
    item.backdropPath = row.backdropPath;
    item.genres = row.genres;
    item.director = row.director;
    item.cast = row.cast;
    item.runtime = row.runtime;
    item.productionCompanies = row.productionCompanies;
    item.resolution = row.resolution;
    item.duration = row.duration;
    item.isFavorite = row.isFavorite;
    item.addedAt = row.addedAt;
    item.releaseDate = row.releaseDate;
    return item;
}

// The set only answers whether a name was seen; the list keeps the input order. " News ", "",
// "News", "Sport" gives "News", "Sport". Names differing in case both stay.
QStringList normalizeLiveTvGroupsIn(const QStringList &groupsIn)
{
    QStringList normalized;
    QSet<QString> seen;
    for (const QString &name : groupsIn) {
        const QString trimmed = TextSpaces::trimmed(name);
        // Both tests use the trimmed name, so padded repeats count as repeats. Input of blanks
        // alone gives an empty list, which CatalogSql::andGroupRule treats as no list at all.
        if (trimmed.isEmpty() || seen.contains(trimmed))
            continue;
        seen.insert(trimmed);
        normalized.append(trimmed);
    }
    return normalized;
}

} // namespace CatalogRowConversions
