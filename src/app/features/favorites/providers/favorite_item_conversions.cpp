/*
 * Converts stored film and series favourites into the shapes the lists show, and merges them with
 * channels into one list sorted by time. A film passes through MovieItem and then its legacy
 * channel form, while a series becomes a channel directly. Both conversions set the favourite flag
 * without checking, so only rows read from the favourites belong here.
 */
#include "features/favorites/providers/favorite_item_conversions.h"

#include "shared/utils/image_address_rules.h"

#include <algorithm>

namespace FavoriteItemConversions {

MovieItem favoriteMovieToItem(const Movie &movie)
{
    MovieItem item;
    item.id = movie.id;
    item.profileId = movie.profileId;
    item.playlistId = movie.playlistId;
    item.name = movie.name;
    item.streamUrl = movie.streamUrl;
    item.group = movie.group;
    item.logo = movie.logo;
    item.logoPath = movie.logoPath;
    item.tmdbId = movie.tmdbId;
    item.tmdbTitle = movie.tmdbTitle;
    item.rating = movie.rating;
    item.overview = movie.overview;
    item.posterPath = movie.posterPath;
    item.backdropPath = movie.backdropPath;
    item.genres = movie.genres;
    item.director = movie.director;
    item.cast = movie.cast;
    item.runtime = movie.runtime;
    item.productionCompanies = movie.productionCompanies;
    item.duration = movie.duration;
    item.addedAt = movie.addedAt;
    item.releaseDate = movie.releaseDate;
    item.isFavorite = true;
    return item;
}

Channel favoriteSeriesToChannel(const SeriesData &series)
{
    Channel channel;
    channel.id = series.id;
    channel.playlistId = series.playlistId;
    channel.name = series.name;
    channel.group = QString::fromLatin1(kVirtualSeriesGroup);
    channel.logo = resolvePosterImage(series.posterPath, series.logo, series.backdropPath).value_or(QString());
    channel.tmdbId = series.tmdbId.value_or(QString());
    // The type and this duration each mark a series for itemKindOf, so the two have to agree.
    channel.duration = kSeriesRowDuration;
    channel.isFavorite = true;
    // The time the series was added becomes its sort key in unifiedList.
    channel.createdAt = series.addedAt;
    channel.itemType = QStringLiteral("SERIES");
    return channel;
}

QList<Channel> unifiedList(const QList<Channel> &channels, const std::vector<Movie> &movies, const std::vector<SeriesData> &series)
{
    QList<Channel> all = channels;
    for (const Movie &movie : movies)
        all.append(favoriteMovieToItem(movie).toLegacyChannel());
    for (const SeriesData &row : series)
        all.append(favoriteSeriesToChannel(row));
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0);
    const auto timeOf = [&epoch](const Channel &channel) { return channel.createdAt.isValid() ? channel.createdAt : epoch; };
    // Equal times keep the append order: channels, then films, then series. A channel row of
    // 10:00, a film row of 12:00 and a series without a time, which counts as 1970, come out as
    // film, channel, series.
    std::stable_sort(all.begin(), all.end(), [&timeOf](const Channel &a, const Channel &b) { return timeOf(a) > timeOf(b); });
    return all;
}

} // namespace FavoriteItemConversions
