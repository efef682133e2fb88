/*
 * Stores what a lookup learned about a card under its film or series id in one profile's resolved
 * artwork, together with the artwork the card itself carries. The last function wraps this in a
 * callback bound to the container and the active profile, which a caller can keep and invoke once
 * details arrive.
 */
#include "features/home/spotlight/home_spotlight_resolved_artwork.h"

#include "core/providers/provider_container.h"
#include "core/providers/value_holder.h"
#include "features/home/providers/home_resolved_artwork_providers.h"
#include "features/profile/providers/profile_providers.h"

namespace {

// Blank text becomes none; other text is returned as it is, untrimmed.
std::optional<QString> textOf(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
}

// Release date and genres are not kept: the cards take them from their rows.
HomeCardArtwork learnedArtwork(const HomeSpotlightDetails &details)
{
    // A rating of zero or less is stored as none, so it does not pass for a real score.
    return {.backdropPath = details.backdropUrl,
            .posterPath = details.posterUrl,
            .logoPath = details.logoUrl,
            .tmdbTitle = details.tmdbTitle,
            .overview = details.overview,
            .rating = details.rating && *details.rating > 0 ? details.rating : std::nullopt};
}

HomeCardArtwork drawnArtwork(const HomeSpotlightCard &card)
{
    return {.backdropPath = textOf(card.backdropUrl), .posterPath = textOf(card.posterUrl), .logoPath = textOf(card.logoUrl)};
}

} // namespace

void rememberSpotlightArtwork(ProviderContainer &container, qint64 profileId, const HomeSpotlightCard &card,
                              const HomeSpotlightDetails &details)
{
    // Learned artwork goes before drawn artwork. Both have the same type, so swapping them would
    // still compile.
    if (const std::optional<qint64> movieId = card.movieId())
        rememberResolvedMovieArtwork(container, profileId, *movieId, learnedArtwork(details), drawnArtwork(card));
    else if (const std::optional<qint64> seriesId = card.seriesRowId())
        rememberResolvedSeriesArtwork(container, profileId, *seriesId, learnedArtwork(details), drawnArtwork(card));
}

HomeSpotlightArtworkMemory activeProfileSpotlightArtworkMemory()
{
    ProviderContainer &container = providerContainer();
    // Read once and captured by value: a profile switch during a lookup does not move its result
    // to the other profile. The container is captured by reference and must outlive the callback.
    const qint64 profileId = container.read(activeProfileIdIntProvider)->value().toLongLong();
    return [&container, profileId](const HomeSpotlightCard &card, const HomeSpotlightDetails &details) {
        rememberSpotlightArtwork(container, profileId, card, details);
    };
}
