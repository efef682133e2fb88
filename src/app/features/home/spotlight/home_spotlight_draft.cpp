/*
 * Merges a card with the details found for it into one draft and keeps nothing between calls, so
 * the same card can be drafted again when details arrive. Absent details become an empty record,
 * which lets each field fall through to the card's own value. The labels are filled before the
 * facts, because the facts are assembled from them together with the running time and the rating.
 */
#include "features/home/spotlight/home_spotlight_draft.h"

#include "features/home/domain/home_card_artwork.h"
#include "features/home/domain/home_card_presentation_rules.h"
#include "features/home/spotlight/home_spotlight_texts.h"
#include "shared/utils/display_formatters.h"

namespace {

// Zero and below count as unknown: 0 gives none, 7.5 passes through. Presence is tested first, so
// an empty value is not dereferenced.
std::optional<double> positive(std::optional<double> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<TrailerTarget> trailerTarget(const HomeSpotlightCard &card,
                                           const std::optional<HomeSpotlightDetails> &details)
{
    if (const auto id = card.movieId())
        return MovieTrailerTarget{*id};
    if (const auto id = card.seriesRowId()) {
        // A series gets a target even when no details are there; only its key is then none.
        const auto key = details ? firstNonEmpty({details->trailerKey}) : std::nullopt;
        return SeriesTrailerTarget{*id, key};
    }
    return std::nullopt;
}

} // namespace

HomeSpotlightDraft buildHomeSpotlightDraft(const HomeSpotlightCard &card,
                                           const std::optional<HomeSpotlightDetails> &details,
                                           const AppLocalizations &texts, const QLocale &locale)
{
    const HomeSpotlightDetails known = details.value_or(HomeSpotlightDetails{});
    const bool isTitle = card.isMovie() || card.isSeries();
    // A duration of exactly -1 makes a card live whatever its kind says; a duration of 0 does not.
    const bool isLive = card.kind == QLatin1String("channel") || card.durationSeconds == -1;

    HomeSpotlightDraft draft;
    draft.key = homeSpotlightKey(card);
    draft.title = firstNonEmpty({known.title}).value_or(card.title);
    // A live card's logo is the last candidate here and is left out as title logo below, so the
    // draft does not offer one image for both places.
    draft.backdropCandidates =
        homeSpotlightBackdropCandidates({known.backdropUrl, card.backdropUrl, known.posterUrl, card.posterUrl,
                                         isLive ? std::optional(card.logoUrl) : std::nullopt});
    if (!isLive)
        draft.titleLogoUrl = firstNonEmpty({card.logoUrl, known.logoUrl});
    draft.overview = firstNonEmpty({known.overview, card.plot});
    // Films and series without any overview stay without one; the fallback text is for the other
    // cards.
    if (!draft.overview && !isTitle)
        draft.overview = homeSpotlightChannelFallbackDescription(texts, card.category, card.durationSeconds);
    draft.trailerTarget = trailerTarget(card, details);

    draft.labels.kind =
        homeHeroKindLabel(texts, card.isSeries() ? QStringLiteral("series") : card.kind, card.durationSeconds);
    draft.labels.releaseDate = homeHeroReleaseDateLabel(locale, {known.releaseDate, card.year});
    draft.labels.genres = homeHeroGenresLabel({parseHomeGenreList(known.genres), card.genres});

    std::optional<QString> runningTime;
    // A series gets no running time among its facts.
    if (!card.isSeries()) {
        // The film's row tells what its page tells, whichever rail's card shows it and whether its details
        // are looked up or not; the card's own length stands in until the row is read.
        std::optional<std::chrono::milliseconds> time = known.runningTime ? known.runningTime : card.rowRunningTime;
        if (!time)
            time = versionRunningTime(card.durationSeconds, std::nullopt);
        runningTime = formatRunningTime(texts, time);
    }
    // Each source must be above zero to count, so a rating of 0 in the details does not hide a
    // positive one on the card.
    const auto rating = positive(known.rating) ? positive(known.rating) : card.positiveRating();
    draft.facts =
        homeHeroFacts(draft.labels, runningTime, rating ? std::optional(formatRating(locale, *rating)) : std::nullopt);
    return draft;
}
