/*
 * Builds the continue-watching cards from progress rows, taking catalogue details from an index
 * that was filled beforehand, so nothing here queries the database. A history row can yield no
 * card when nothing can play it, whereas an episode progress row yields one unconditionally.
 * Position, time and history ids come from the progress row; names, pictures and addresses come
 * from the catalogue where a match exists, with the row as fallback.
 */
#include "features/home/data/continue_watching/continue_watching_cards.h"

#include "domain/series/localized_text.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/continue_watching/episode_history_lookup.h"
#include "features/home/domain/continue_watching/history_lookup_ids.h"
#include "shared/utils/image_address_rules.h"

#include <algorithm>

namespace {

const QString kMovieType = QStringLiteral("MOVIE");
const QString kEpisodeType = QStringLiteral("EPISODE");

// A missing, zero or negative duration gives 0 instead of a division by zero. Position 30 of 120
// gives 0.25, and 130 of 120 is held at 1.0.
double progressOf(qint64 position, std::optional<qint64> duration)
{
    if (!duration || *duration < 1)
        return 0;
    return std::clamp(double(position) / double(*duration), 0.0, 1.0);
}

// Artwork with nothing in it becomes none, so callers need to test only the optional.
std::optional<HomeCardArtwork> nonEmpty(HomeCardArtwork artwork)
{
    return artwork.hasAny() ? std::optional(std::move(artwork)) : std::nullopt;
}

// The series' own source wins over the one stored in the row; -1 stands for no known source.
qint64 sourceOf(const std::optional<SeriesData> &series, const PlaybackProgressData &row)
{
    if (series)
        return series->playlistId;
    return row.playlistId.value_or(-1);
}

} // namespace

namespace ContinueWatchingCards {

std::optional<HomeCardArtwork> seriesRowArtwork(const std::optional<SeriesData> &series)
{
    if (!series)
        return std::nullopt;
    HomeCardArtwork artwork;
    artwork.backdropPath = series->backdropPath;
    artwork.posterPath = series->posterPath;
    artwork.logoPath = series->logoPath;
    artwork.tmdbTitle = series->tmdbTitle;
    artwork.overview = resolvedPlot(*series, QStringLiteral("en"));
    artwork.rating = series->rating;
    return nonEmpty(std::move(artwork));
}

std::optional<HomeCardArtwork> movieRowArtwork(const Movie &movie)
{
    HomeCardArtwork artwork;
    artwork.backdropPath = movie.backdropPath;
    artwork.posterPath = movie.posterPath;
    artwork.logoPath = movie.logoPath;
    artwork.overview = movie.overview;
    artwork.releaseDate = movie.releaseDate;
    artwork.genres = movie.genres;
    artwork.rating = movie.rating;
    // A film that has a catalogue item id but no usable TMDB id does not pass on its TMDB title;
    // its other artwork fields are still filled.
    const bool unmatchedMirror = movie.catalogV2ItemId && !movie.catalogV2ItemId->trimmed().isEmpty() && !HistoryLookupIds::tmdbIdKey(movie.tmdbId);
    if (!unmatchedMirror)
        artwork.tmdbTitle = movie.tmdbTitle;
    return nonEmpty(std::move(artwork));
}

// Two versions of a film may be involved: the played one supplies the source and the address, the
// described one supplies the id, group, rating and artwork. They are the same when the index knows
// no other described version.
std::optional<ContinueWatchingMovieCandidate> movieCandidate(const PlaybackProgressData &row, const ContinueWatchingCatalogIndex &index)
{
    const QString id = HistoryLookupIds::normalize(row.itemId);
    const bool isCatalogStream = CatalogV2Ids::catalogV2StreamIdFromUrl(id).has_value();
    const bool playable = HistoryLookupIds::looksLikePlayableUrl(id);
    const std::optional<Movie> played = index.movieFor(row);
    // The card plays the version played and shows, and opens, the one every screen describes.
    const std::optional<Movie> movie = played ? std::optional(index.describedVersionOf(*played)) : std::nullopt;
    HistoryItem item;
    Channel &channel = item.channel;
    // The source has to match the address set below, so it is taken from the played version and
    // not from the described one, which may belong to another source.
    channel.playlistId = played ? played->playlistId : row.playlistId.value_or(-1);
    channel.name = row.itemName;
    channel.duration = row.duration.value_or(0);
    channel.itemType = kMovieType;
    if (!movie) {
        // A film no source of the profile lists any more (its source was deleted, or it was played on
        // another device from a source this one lacks) cannot be played: its entry stays in the history,
        // off the rail. A film of the server catalogue is no source's: the catalogue plays it.
        if (!isCatalogStream)
            return std::nullopt;
        channel.id = HistoryLookupIds::unresolvedLocalMovieId(id);
        channel.streamUrl = id;
        channel.group = QStringLiteral("On demand");
        channel.logo = row.imageUrl.value_or(QString());
    } else {
        // A history id that is itself an address is played as it stands. A row matched by another
        // key, such as a TMDB id or a name, takes the address of the film found, and the row is
        // dropped if that is not playable either.
        channel.streamUrl = playable ? id : played->streamUrl;
        if (!HistoryLookupIds::looksLikePlayableUrl(channel.streamUrl))
            return std::nullopt;
        // The index records posters by episode address only, so this finds one just when an
        // episode shares the film's address; otherwise the film's logo takes its place. The
        // picture stored in the row is the last resort.
        const std::optional<QString> poster = index.posterForStream(movie->streamUrl);
        channel.logo = resolvePosterImage(movie->posterPath, poster ? poster : movie->logo, movie->backdropPath)
                           .value_or(row.imageUrl.value_or(QString()).trimmed());
        channel.id = movie->id;
        channel.group = movie->group;
        channel.tmdbId = movie->tmdbId.value_or(QString());
        channel.rating = movie->rating;
        item.artwork = movieRowArtwork(*movie);
    }
    item.progress = progressOf(row.position, row.duration);
    item.lastPlayedAt = row.lastPlayedAt;
    // The id is kept exactly as stored, not normalized, so that it still names its history row.
    item.historyItemIds = {row.itemId};
    ContinueWatchingMovieCandidate candidate;
    candidate.isWatched = row.isWatched;
    // Only a stream of the server catalogue hands its picture and name to the key builder; other
    // films are keyed from the channel alone.
    candidate.movieKeys = continueWatchingMovieKeys(channel, isCatalogStream ? row.imageUrl : std::nullopt,
                                                    isCatalogStream ? std::optional(row.itemName) : std::nullopt);
    // Both the name in the history and the catalogue's name are given, so a film that was renamed
    // since it was played can still be matched by either.
    candidate.titleKeys = continueWatchingTitleKeys({row.itemName, movie ? std::optional(movie->name) : std::nullopt});
    candidate.item = std::move(item);
    return candidate;
}

std::optional<HistoryItem> episodeHistoryCard(const PlaybackProgressData &row, const ContinueWatchingCatalogIndex &index,
                                              const std::optional<SeriesData> &parentSeries)
{
    const EpisodeHistoryLookup lookup = EpisodeHistoryLookup::parse(row.itemId);
    const QString streamCandidate = lookup.streamUrl.value_or(HistoryLookupIds::normalize(row.itemId));
    const EpisodeDisplayInfo display = EpisodeDisplayInfo::fromHistoryName(row.itemName);
    // The label is read from the history name first, then from the item id, and is plain "Episode"
    // when neither has one. A catalogue match with a season number above 0 replaces it further
    // down.
    QString label = display.episodeLabel.value_or(lookup.episodeInfo().value_or(QStringLiteral("Episode")));
    const std::optional<EpisodesData> episode = index.episodeFor(row.itemId);
    HistoryItem item;
    Channel &channel = item.channel;
    std::optional<SeriesData> series;
    channel.itemType = kEpisodeType;
    if (!episode) {
        // Neither the episode nor its series is in a source of the profile: nothing plays it.
        if (!HistoryLookupIds::looksLikePlayableUrl(streamCandidate) || !parentSeries)
            return std::nullopt;
        series = parentSeries;
        std::optional<QString> logo = series ? resolvePosterImage(series->posterPath, series->logo, series->backdropPath) : std::nullopt;
        // There is no episode row to take an id from, so one is derived from the address. The
        // channel's episodeId is not set in this branch, and seriesId only when the parent has a
        // positive id.
        channel.id = HistoryLookupIds::stableStringId(streamCandidate);
        channel.streamUrl = streamCandidate;
        channel.logo = logo.value_or(row.imageUrl.value_or(QString()));
        channel.duration = row.duration.value_or(0);
        if (series && series->id > 0)
            channel.seriesId = series->id;
        item.progress = progressOf(row.position, row.duration);
    } else {
        const std::optional<SeasonsData> season = index.seasonById(episode->seasonId);
        series = index.seriesById(episode->seriesId);
        // An episode without a known season, or in season 0, keeps the label worked out above.
        if (season && season->seasonNumber > 0)
            label = seasonEpisodeLabel(static_cast<int>(season->seasonNumber), static_cast<int>(episode->episodeNumber));
        // The catalogue's duration fills in when the row has none, and progress uses the same
        // value: position 600 with no row duration and a catalogue duration of 2400 gives 0.25.
        const qint64 duration = row.duration.value_or(episode->duration);
        QString logo = series ? series->posterPath.value_or(QString()).trimmed() : QString();
        if (logo.isEmpty() && series)
            logo = series->logo.value_or(QString());
        // After the series poster and logo comes the row's picture, then the episode cover. The
        // row's picture is tested for presence only, so an empty but present text still keeps the
        // cover from being used.
        if (logo.trimmed().isEmpty())
            logo = row.imageUrl ? *row.imageUrl : episode->cover.value_or(QString());
        channel.id = episode->id;
        channel.streamUrl = episode->streamUrl;
        channel.logo = logo;
        channel.duration = duration;
        channel.episodeId = episode->id;
        channel.seriesId = episode->seriesId;
        item.progress = progressOf(row.position, duration);
    }
    channel.playlistId = sourceOf(series, row);
    // A matched episode may still lack its series in the index; the series name parsed from the
    // history name then stands in.
    channel.name = series ? series->name : display.seriesName;
    channel.group = label;
    channel.tmdbId = series ? series->tmdbId.value_or(QString()) : QString();
    item.lastPlayedAt = row.lastPlayedAt;
    item.artwork = seriesRowArtwork(series);
    item.historyItemIds = {row.itemId};
    return item;
}

// Needs no catalogue match, because the progress row already carries the names, numbers and
// address; the index adds only artwork. historyItemIds stays empty, as the card does not come from
// a history row.
HistoryItem episodeProgressCard(const EpisodeContinueWatchingData &row, const ContinueWatchingCatalogIndex &index)
{
    const auto present = [](const std::optional<QString> &text) { return text && !text->isEmpty(); };
    HistoryItem item;
    Channel &channel = item.channel;
    channel.id = row.episodeId;
    // The progress row is not asked for a source here, so the card carries -1.
    channel.playlistId = -1;
    channel.name = row.seriesName;
    channel.streamUrl = row.streamUrl;
    channel.group = seasonEpisodeLabel(static_cast<int>(row.seasonNumber), static_cast<int>(row.episodeNumber));
    // Unlike the history card, an empty series poster or cover counts as missing, and the episode
    // cover is the last choice.
    channel.logo = present(row.seriesPosterPath) ? *row.seriesPosterPath
                 : present(row.seriesCover)      ? *row.seriesCover
                                                 : row.episodeCover.value_or(QString());
    channel.tmdbId = row.seriesTmdbId ? QString::number(*row.seriesTmdbId) : QString();
    channel.duration = row.duration.value_or(0);
    channel.itemType = kEpisodeType;
    channel.episodeId = row.episodeId;
    channel.seriesId = row.seriesId;
    item.progress = row.progress();
    item.lastPlayedAt = row.lastPlayedAt;
    item.artwork = seriesRowArtwork(index.seriesById(row.seriesId));
    return item;
}

} // namespace ContinueWatchingCards
