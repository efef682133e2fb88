/*
 * Layers two sets of card artwork field by field, preferring the first set's values. The free
 * functions wrap mergeFallback to cope with absent artwork, and mergeHomeStableLogoArtwork then
 * lays the stable logo back on top. Text is judged by isPresent throughout, so white space from
 * one source does not hide a usable value from the other.
 */
#include "features/home/domain/home_card_artwork.h"

namespace {

bool isPresent(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

bool ratingCounts(const std::optional<double> &rating)
{
    return rating && *rating > 0;
}

} // namespace

std::optional<QString> firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts)
        if (isPresent(text))
            return text->trimmed();
    return std::nullopt;
}

bool HomeCardArtwork::hasAny() const
{
    return isPresent(backdropPath) || isPresent(posterPath) || isPresent(logoPath) || isPresent(tmdbTitle) || isPresent(overview)
        || isPresent(releaseDate) || isPresent(genres) || ratingCounts(rating);
}

HomeCardArtwork HomeCardArtwork::mergeFallback(const std::optional<HomeCardArtwork> &fallback) const
{
    const HomeCardArtwork other = fallback.value_or(HomeCardArtwork{});
    // The result starts empty instead of as a copy, so a field added to the struct must be merged
    // here too or each merge loses it. hasAny needs the same addition.
    HomeCardArtwork merged;
    merged.backdropPath = firstNonEmpty({backdropPath, other.backdropPath});
    merged.posterPath = firstNonEmpty({posterPath, other.posterPath});
    merged.logoPath = firstNonEmpty({logoPath, other.logoPath});
    merged.tmdbTitle = firstNonEmpty({tmdbTitle, other.tmdbTitle});
    merged.overview = firstNonEmpty({overview, other.overview});
    merged.releaseDate = firstNonEmpty({releaseDate, other.releaseDate});
    merged.genres = firstNonEmpty({genres, other.genres});
    // An own rating of 0 with a fallback of 7.5 gives 7.5. When both are 0 the result is 0, which
    // hasAny does not count.
    merged.rating = ratingCounts(rating) ? rating : other.rating;
    return merged;
}

std::optional<HomeCardArtwork> mergeHomeCardArtwork(const std::optional<HomeCardArtwork> &artwork,
                                                    const std::optional<HomeCardArtwork> &fallback)
{
    if (!artwork)
        return fallback;
    HomeCardArtwork merged = artwork->mergeFallback(fallback);
    // Only a merge is tested for being empty; the early return above passes the fallback on
    // untested.
    if (!merged.hasAny())
        return std::nullopt;
    return merged;
}

std::optional<HomeCardArtwork> mergeHomeStableLogoArtwork(const std::optional<HomeCardArtwork> &artwork,
                                                          const std::optional<HomeCardArtwork> &stable)
{
    std::optional<HomeCardArtwork> merged = mergeHomeCardArtwork(artwork, stable);
    if (!merged)
        return std::nullopt;
    // The merge prefers the newer logo, so the stable one has to be put back afterwards: with "b"
    // in the artwork and "a" in the stable one, the merge gives "b" and this step restores "a". A
    // blank stable logo counts as absent and leaves the merged logo alone.
    const std::optional<QString> stableLogo = stable ? firstNonEmpty({stable->logoPath}) : std::nullopt;
    if (stableLogo && stableLogo != merged->logoPath)
        merged->logoPath = stableLogo;
    return merged;
}

bool artworkHasRichMetadata(const std::optional<HomeCardArtwork> &artwork)
{
    if (!artwork)
        return false;
    return isPresent(artwork->overview) || isPresent(artwork->backdropPath) || isPresent(artwork->logoPath)
        || isPresent(artwork->genres) || isPresent(artwork->releaseDate) || ratingCounts(artwork->rating);
}
