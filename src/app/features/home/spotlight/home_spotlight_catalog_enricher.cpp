/*
 * Gathers what the database, TMDB and the server catalogue know of a card's title and merges it
 * into one set of details. The card's row id picks the path: a film's sources are collected
 * separately first and merged field by field at the end, while a series is first warmed up and
 * then read from its row alone. Lookups that are not configured count as having no answer, and a
 * card with neither row id gets no details.
 */
#include "features/home/spotlight/home_spotlight_catalog_enricher.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "core/sync/one_shot.h"
#include "core/utils/string_cleaner.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/data/home_local_rails.h"
#include "features/home/spotlight/home_spotlight_texts.h"

#include "domain/series/localized_text.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/series/data/series_lookups.h"
#include "features/tmdb/data/tmdb_details_loader.h"

namespace {

const QString kReason = QStringLiteral("home_spotlight");

std::optional<double> positive(std::optional<double> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

// A rating of 0 counts as unknown and does not hide a later source: {0, 7.1, 6} gives 7.1.
std::optional<double> firstPositive(std::initializer_list<std::optional<double>> values)
{
    for (const std::optional<double> &value : values)
        if (positive(value))
            return value;
    return std::nullopt;
}

// What is known of a film, each source in its own field.
struct MovieSources {
    // Each of these three stays none when its source was not asked or had no answer. The name is
    // the row's, or the card's title when there is no row; the group is then empty.
    std::optional<TmdbMetadata> metadata;
    std::optional<Movie> detailed;
    std::optional<HomeCardArtwork> fetched;
    QString name;
    QString group;
};

// TMDB's record first, then the detailed row, then the server catalogue's artwork; the rating and the
// facts of the row come before the record's, and a title is given only when one of them knows it, so
// that the card's own stays otherwise.
HomeSpotlightDetails movieDetailsOf(const MovieSources &known, const QString &languageCode)
{
    // These three readers take a pointer to a field and give none when their source is missing, so
    // the lists below can name the sources in order of preference without testing each one.
    const auto record = [&known](QString TmdbMetadata::*field) -> std::optional<QString> {
        return known.metadata ? std::optional(known.metadata.value().*field) : std::nullopt;
    };
    const auto row = [&known](std::optional<QString> Movie::*field) -> std::optional<QString> {
        return known.detailed ? known.detailed.value().*field : std::nullopt;
    };
    const auto artwork = [&known](std::optional<QString> HomeCardArtwork::*field) -> std::optional<QString> {
        return known.fetched ? known.fetched.value().*field : std::nullopt;
    };
    // The overview is resolved from the whole row for the given language, so it cannot go through
    // the plain field reader.
    const std::optional<QString> overview = known.detailed ? resolvedOverview(*known.detailed, languageCode) : std::nullopt;
    const std::optional<QString> shownTitle = homeSpotlightMovieTitleCandidate(
        {record(&TmdbMetadata::title), row(&Movie::tmdbTitle), artwork(&HomeCardArtwork::tmdbTitle)}, known.name, known.group);
    // The order differs by field. Texts and pictures prefer the TMDB record, but the logo and
    // genres come from the row or the catalogue artwork only. With a detailed row, the release
    // date is the row's, and a blank one falls to the artwork, not to the record. A row rated 0
    // with a TMDB vote of 6.8 gives 6.8.
    return HomeSpotlightDetails{
        .title = shownTitle ? std::optional(StringCleaner::resolveTitle(known.group, known.name, {.tmdbTitle = shownTitle}))
                            : std::nullopt,
        .tmdbTitle = firstNonEmpty({record(&TmdbMetadata::title), row(&Movie::tmdbTitle), artwork(&HomeCardArtwork::tmdbTitle)}),
        .overview = firstNonEmpty({record(&TmdbMetadata::overview), overview, artwork(&HomeCardArtwork::overview)}),
        .backdropUrl = firstNonEmpty(
            {record(&TmdbMetadata::backdropPath), row(&Movie::backdropPath), artwork(&HomeCardArtwork::backdropPath)}),
        .posterUrl =
            firstNonEmpty({record(&TmdbMetadata::posterPath), row(&Movie::posterPath), artwork(&HomeCardArtwork::posterPath)}),
        .logoUrl = firstNonEmpty({row(&Movie::logoPath), artwork(&HomeCardArtwork::logoPath)}),
        .releaseDate = firstNonEmpty(
            {known.detailed ? row(&Movie::releaseDate) : record(&TmdbMetadata::releaseDate), artwork(&HomeCardArtwork::releaseDate)}),
        .genres = firstNonEmpty({row(&Movie::genres), artwork(&HomeCardArtwork::genres)}),
        .rating = firstPositive({known.detailed ? known.detailed->rating : std::nullopt,
                                 known.metadata ? known.metadata->voteAverage : std::nullopt,
                                 known.fetched ? known.fetched->rating : std::nullopt}),
        .runningTime = known.detailed ? homeMovieRunningTime(*known.detailed) : std::nullopt,
        .trailerKey = std::nullopt,
    };
}

// The film as the server catalogue is asked about it: its row, else what the card knows.
Channel catalogueQuery(const std::optional<Movie> &row, const HomeSpotlightCard &card, qint64 movieId)
{
    if (row)
        return homeMovieChannel(*row);
    // Without a row there is no stream address or group to pass on; the id, title, TMDB id and
    // item type are all the catalogue gets.
    Channel channel;
    channel.id = movieId;
    channel.name = card.title;
    channel.tmdbId = card.tmdbId;
    channel.itemType = QStringLiteral("MOVIE");
    return channel;
}

// The provider's information of the series, then what TMDB's details add to its row (none: TMDB is not
// asked). It may run on after the enrichment stopped waiting, so it holds only process-wide services.
// A failure costs only what it would have added; always true, once done.
QCoro::Task<bool> warmUpSeries(PlaylistRepository *playlists, TmdbDetailsLoader *tmdb, qint64 seriesId)
{
    // The order matters: the provider's information is loaded before TMDB is asked to add to the
    // row. A failure is logged and not passed on, so whoever waits for this task goes on to read
    // the row as it stands.
    try {
        if (playlists)
            co_await playlists->xtream().details().ensureSeriesInfoLoaded(seriesId);
        if (tmdb)
            co_await tmdb->ensureSeriesDetailsLoaded(seriesId, kReason);
    } catch (const std::exception &error) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("Series spotlight warm-up failed"),
                              QStringLiteral("seriesId=") + QString::number(seriesId), ErrorDescription(error));
    }
    co_return true;
}

// Stands in for the TMDB lookup when it is off or not configured, so that the caller can start and
// await one type of task in either case.
QCoro::Task<std::optional<TmdbMetadata>> noMetadata()
{
    co_return std::nullopt;
}

} // namespace

HomeSpotlightCatalogEnricher::HomeSpotlightCatalogEnricher(Sources sources)
    : m_sources(std::move(sources))
{
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::details(HomeSpotlightCard card)
{
    // A film or series whose id is not a positive number falls through both tests and ends with
    // none, like a channel.
    if (const auto id = card.movieId())
        co_return co_await movieDetails(card, *id);
    if (const auto id = card.seriesRowId())
        co_return co_await seriesDetails(*id);
    co_return std::nullopt;
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::movieDetails(HomeSpotlightCard card, qint64 movieId)
{
    PlaylistRepository *playlists = m_sources.playlists;
    // The row decides the path: its stream address tells whether the film belongs to the server
    // catalogue. With no repository or no such row, the film is not taken for a catalogue one, and
    // the card's own facts make up the query.
    const std::optional<Movie> row = playlists ? co_await playlists->getFullMovieById(movieId) : std::nullopt;
    const bool ofCatalogue = row && CatalogV2Ids::catalogV2StreamIdFromUrl(row->streamUrl);
    MovieSources known{.name = row ? row->name : card.title, .group = row ? row->group : QString()};
    if (row && !ofCatalogue) {
        // The TMDB lookup is started before the detailed row is awaited, so the two overlap and
        // the film waits for the slower one, not for their sum. The switch is read at this moment.
        const SharedTask<std::optional<TmdbMetadata>> metadata = SharedTask<std::optional<TmdbMetadata>>::start(
            tmdbOn() && m_sources.metadata ? m_sources.metadata(movieId) : noMetadata());
        // Without a provider of detailed rows, the plain row serves as the detailed one. A
        // provider that answers none leaves the field empty, and the catalogue is asked below.
        known.detailed = m_sources.detailedMovie ? co_await m_sources.detailedMovie(movieId) : row;
        known.metadata = co_await metadata;
    }
    // Three cases come here: a server-catalogue film, a film without a row, and one whose detailed
    // row was not found. The last may already hold a TMDB record, which is merged with the
    // artwork.
    if (!known.detailed) {
        Channel query = catalogueQuery(row, card, movieId);
        known.fetched = co_await catalogueArtwork(std::move(query));
    }
    // A server-catalogue film comes with the server's details: TMDB is never asked about it, and its
    // mirrored row serves when the catalogue gives nothing.
    if (ofCatalogue && !known.fetched)
        known.detailed = row;
    // None, not an empty set of details, tells the caller that no source knew the film.
    if (!known.detailed && !known.metadata && !known.fetched)
        co_return std::nullopt;
    co_return movieDetailsOf(known, m_sources.languageCode ? m_sources.languageCode() : QString());
}

QCoro::Task<std::optional<HomeCardArtwork>> HomeSpotlightCatalogEnricher::catalogueArtwork(Channel movie)
{
    if (!m_sources.catalogueArtwork)
        co_return std::nullopt;
    // The id is copied first because the film is moved into the lookup and the log line still
    // needs it.
    const qint64 id = movie.id;
    try {
        // Awaited inside the try, so that a lookup failing midway is logged and counts as no
        // artwork; the film's other sources still serve.
        co_return co_await m_sources.catalogueArtwork(std::move(movie));
    } catch (const std::exception &error) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("Movie spotlight catalogue artwork failed"),
                              QStringLiteral("movieId=") + QString::number(id), ErrorDescription(error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<HomeSpotlightDetails>> HomeSpotlightCatalogEnricher::seriesDetails(qint64 seriesId)
{
    if (!m_sources.database)
        co_return std::nullopt;
    // The warm-up is a shared task, so giving up the wait does not end it. It gets plain service
    // pointers and the id, nothing of this enricher, which may be gone before it finishes. With
    // TMDB off it gets a null loader and skips that step.
    const SharedTask<bool> warmup =
        SharedTask<bool>::start(warmUpSeries(m_sources.playlists, tmdbOn() ? m_sources.tmdb : nullptr, seriesId));
    // The outcome of the wait is ignored: finished or timed out, the row is read next. What the
    // warm-up stores after the limit is missing from these details.
    co_await waitAtMost(warmup, clock(), kSeriesWarmupWait);
    SeriesLookups lookups(*m_sources.database);
    const std::optional<SeriesData> row = co_await lookups.getSeriesById(seriesId);
    if (!row)
        co_return std::nullopt;
    // A blank TMDB title becomes none here, so that no title is built from it and the card keeps
    // its own.
    const std::optional<QString> tmdbTitle = firstNonEmpty({row->tmdbTitle});
    // Unlike a film, a series has one source, its row, so most fields pass through unmerged and
    // may be blank. A rating of 0 becomes none, and the trailer key is given here while a film's
    // details leave it out.
    co_return HomeSpotlightDetails{
        .title = tmdbTitle ? std::optional(StringCleaner::resolveTitle(row->groupTitle, row->name, {.tmdbTitle = tmdbTitle}))
                           : std::nullopt,
        .tmdbTitle = tmdbTitle,
        .overview = resolvedPlot(*row, m_sources.languageCode ? m_sources.languageCode() : QString()),
        .backdropUrl = row->backdropPath,
        .posterUrl = row->posterPath,
        .logoUrl = row->logoPath,
        .releaseDate = row->releaseDate ? std::optional(row->releaseDate->toString(Qt::ISODate)) : std::nullopt,
        .genres = row->genres,
        .rating = positive(row->rating),
        .runningTime = std::nullopt,
        .trailerKey = row->trailerKey,
    };
}

bool HomeSpotlightCatalogEnricher::tmdbOn() const
{
    // Read anew for each enrichment, so a changed switch takes effect with the next card.
    return !m_sources.tmdbEnabled || m_sources.tmdbEnabled();
}

Clock &HomeSpotlightCatalogEnricher::clock() const
{
    return m_sources.clock ? *m_sources.clock : Clock::system();
}
